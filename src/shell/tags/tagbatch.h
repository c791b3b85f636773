#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/refusal.h"

struct Context;
class Tx;

// What the batch dialog hands over: prefix, suffix, start number and count as typed.
struct TagBatchRequest {
    QString prefix;
    QString suffix;
    QString start;
    QString count;
};

// Creates a numbered batch of free tags: every tag of the batch is written in one
// transaction, or none is (bad numbers, a number past 2147483647, a tag number the
// pool already holds, a database error).
class TagBatch {
  public:
    enum class Result {
        Created,     // the batch is stored (a count of 0 or less stores nothing)
        FocusStart,  // refused: the start number needs the operator's attention
        FocusCount,  // refused: the count needs the operator's attention
        Failed,      // refused or failed as a whole; nothing was written
    };

    explicit TagBatch(Context& context) : context_(context) {}

    // Trims the start number and the count in `request` (the dialog shows them so),
    // checks them, writes the batch and reports the outcome to the operator.
    Result run(TagBatchRequest& request);

    // The tag number for running number k: prefix, k with at least `width` digits,
    // suffix.
    static QString tagNumber(const QString& prefix, qint64 k, int width, const QString& suffix);

  private:
    friend class CommandRunner;

    struct Plan {
        QString prefix;
        QString suffix;
        int width = 0;
        qint64 first = 0;
        qint64 count = 0;
    };

    // Reads nothing from the database: trims and checks the numbers.
    static std::variant<Plan, Refusal> prepare(TagBatchRequest& request);
    // Writes the batch; refuses it when a number is in the pool already.
    static std::optional<Refusal> apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan) const;

    Context& context_;
};
