#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The points given by hand: a gift to one member, a redemption, and the gift to all.
class PointsGift {
  public:
    enum class Kind {
        Gift,        // "赠送积分", the points added
        Redemption,  // "兑换积分", the points taken, at most those held
    };
    // The fields of the twin forms; a save trims the texts.
    struct Entry {
        QString card;
        QString name;
        QString amount;
        QString remark;
    };
    static const QString kCardField;    // "Edit1"
    static const QString kAmountField;  // "Edit5"

    explicit PointsGift(Context& context) : context_(context) {}

    // Checks the card again against the database (lost, no member), and for a
    // redemption the points held now; writes the member's points and the ledger row
    // in one transaction, then says so. The entry comes back trimmed, as the form
    // shows it.
    struct Result {
        Outcome outcome;
        Entry entry;
    };
    Result save(Kind kind, const Entry& entry);
    // Adds the amount (which may be negative) to every member's points, without a
    // ledger row. The amount comes back trimmed.
    struct AllResult {
        Outcome outcome;
        QString amount;
    };
    AllResult giveAll(const QString& amount);

  private:
    friend class CommandRunner;

    // One member's gift or redemption, with its ledger row.
    struct Plan {
        Kind kind = Kind::Gift;
        QString card;
        QString remark;
        double amount = 0;
    };
    // The gift to every member, without a ledger row.
    struct GiftToAll {
        double amount = 0;
    };

    std::variant<Plan, Outcome> prepare(Kind kind, const Entry& entry) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    std::variant<GiftToAll, Outcome> prepare(const QString& amount) const;
    void apply(Tx& tx, GiftToAll& plan) const;
    void finish(const GiftToAll& plan) const;

    Context& context_;
};
