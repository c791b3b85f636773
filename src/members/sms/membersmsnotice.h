#pragma once

#include <QString>
#include <optional>

#include "members/sms/smsnotice.h"

struct Context;
class Tx;

// The automatic notice after a recharge, a card issue or a card payment. The saving
// command reads it inside its transaction, after it has changed the balance and the
// points, and sends it in its finish, once the commit has succeeded:
//
//   std::optional<SmsNotice> notice = MemberSmsNotice(ctx).prepare(tx, Kind::Recharge, card,
//   amount);
//   ... tx.commit(); ...
//   MemberSmsNotice(ctx).send(notice);
class MemberSmsNotice {
  public:
    enum class Kind {
        Recharge,     // "充值", sent when 充值发 is on
        Consumption,  // "消费", sent when 消费发 is on
    };

    explicit MemberSmsNotice(Context& context) : context_(context) {}

    // The notice for the card's member, read from the row as the transaction sees it
    // now: nothing when the kind's switch is off, the card has no row or the row has
    // no phone (联系电话). `amountText` is shown as given (the amount as typed).
    std::optional<SmsNotice> prepare(Tx& tx, Kind kind, const QString& card,
                                     const QString& amountText) const;
    // The same with an amount in yuan, shown as the shop shows numbers.
    std::optional<SmsNotice> prepare(Tx& tx, Kind kind, const QString& card, double amount) const;

    // Sends the notice; a gateway that fails is not reported and changes nothing.
    void send(const std::optional<SmsNotice>& notice) const noexcept;

  private:
    Context& context_;
};
