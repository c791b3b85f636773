#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"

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
    // Done when the batch is stored (a count of 0 or less stores nothing); refused as
    // a whole otherwise, nothing written, the focus on startField() or countField()
    // when that number needs the operator's attention. The start number and the count
    // come back trimmed, as the dialog shows them.
    struct Result {
        Outcome outcome;
        QString start;
        QString count;
    };

    explicit TagBatch(Context& context) : context_(context) {}

    // Trims the start number and the count, checks them, writes the batch and reports
    // the outcome to the operator.
    Result run(const TagBatchRequest& request);

    // The object names of the dialog's start and count edits.
    static QString startField();
    static QString countField();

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

    // Reads nothing from the database: checks the trimmed numbers.
    static std::variant<Plan, Outcome> prepare(const TagBatchRequest& request);
    // Writes the batch; refuses it when a number is in the pool already.
    static std::optional<Refusal> apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan) const;

    Context& context_;
};
