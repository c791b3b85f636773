#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "members/cards/cardholder.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// A lost card replaced by a new number: the check of the old card and its password,
// then the move of the member's records to the new number and the loss row, in one
// transaction. The old number stays blocked until its loss row is deleted.
class CardReplacement {
  public:
    explicit CardReplacement(Context& context) : context_(context) {}

    // 继续: the member of `card` when the card is not lost and `password` equals the
    // stored one exactly. Card and password come trimmed by the caller.
    std::variant<CardHolder, Refusal> confirm(const QString& card, const QString& password) const;

    // 保存: moves the member of `oldCard` (the card 继续 confirmed) to `newCard`
    // (trimmed by the caller) and logs the loss: done once the replacement was
    // committed and its message shown, or refused.
    Outcome replace(const QString& oldCard, const QString& newCard);

    // The tables whose 会员卡号 moves to the new number, in the order they are updated.
    static const QStringList& movedTables();

  private:
    friend class CommandRunner;

    struct Plan {
        QString oldCard;
        QString newCard;
    };

    std::variant<Plan, Outcome> prepare(const QString& oldCard, const QString& newCard) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
