#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// Deletes a member and the card's history (recharges, losses of the card as the
// old number, card payments, goods sales, received items) in one transaction. The
// points ledger, the cash journal, the order headers and losses that name the card
// as the new number stay. The tag of every deleted open item is freed once no open
// item remains on it.
class MemberDelete {
  public:
    // Where a balance other than 0 sends the operator: the main window's "会员充值".
    static QString rechargeItem();

    explicit MemberDelete(Context& context) : context_(context) {}

    // The whole command for the member file's current row (`card`, nothing for an
    // empty list): the administrator check, the balance check (which runs
    // `closeFile` and then presses the main window's "会员充值"), three questions,
    // the delete and its report. Done, stopped (refused, cancelled or no member), or
    // elsewhere, rechargeItem(), once the file is closed and the item pressed.
    Outcome run(const std::optional<QString>& card, const std::function<void()>& closeFile);

    // The writes alone, inside the caller's transaction; returns the tags freed.
    static QStringList deleteRows(Tx& tx, const QString& card);

  private:
    friend class CommandRunner;

    struct Plan {
        QString card;
    };

    std::variant<Plan, Outcome> prepare(const std::optional<QString>& card) const;
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
