#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "members/cards/cardholder.h"
#include "members/cards/cardpayment.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class MemberWrites;
class Tx;

// Collecting the amount of ticked unpaid items, in cash or from a member card, as the
// return desk's payment panel and debt settlement do it: in one transaction the card
// rows (top-up, debit), the cash row and the items marked paid, then the voucher,
// which prints inside the transaction so that a print failure undoes the payment;
// the member's notice goes out after the commit.
class DebtPayment {
  public:
    enum class Mode { Cash, Card };

    // One ticked unpaid row of the desk's list, as the list shows it.
    struct Item {
        QString id;        // 编号
        double total = 0;  // 总价格
    };

    struct Request {
        QList<Item> items;  // at the moment of the save
        Mode mode = Mode::Card;
        QString card;  // the card field as typed
        QDate date;    // the form's date picker
    };

    struct Result {
        Outcome outcome;  // done, or why not and the object name of the field to focus
        QString card;     // the card field trimmed, as the form shows it now
        std::optional<CardHolder> member;  // the card's member once the lookup passed
        CardPayment::Clear clears = CardPayment::Clear::None;  // fields to clear after a stop
        QStringList paid;   // 编号 of the items now paid (after the commit)
        QString payerCard;  // 付款卡号 written: the card, or "现金"
        QString payerName;  // 付款姓名 written: the member's name, or empty
        double amount = 0;
    };

    // `caller` is CardPayment::Caller::ReturnDesk or CardPayment::Caller::DebtSettlement.
    DebtPayment(Context& context, CardPayment::Caller caller);

    // Refusals are shown through the prompt and write nothing. A database or print
    // error inside the transaction rolls it all back and is thrown to the form's guard.
    Result save(const Request& request);

    static QString nothingToCollectText();
    // The print question after the rows, inside the transaction.
    static QString printQuestion(CardPayment::Caller caller);
    // An item that is no longer unpaid (or no longer in the list's state) at the save.
    static QString changedText(const QString& id);

  private:
    friend class CommandRunner;

    struct Plan;

    // How a payment stopped, with what the panel shows after it.
    struct Stop : Outcome {
        Stop() = default;
        Stop(Outcome outcome, CardPayment::Clear clearing = CardPayment::Clear::None)
            : Outcome(std::move(outcome)), clears(clearing) {}
        // Refused while writing: the member the checks passed stays shown.
        Stop(const Plan& plan, const Refusal& refusal);

        std::optional<CardHolder> member;  // the card's member once its checks passed
        CardPayment::Clear clears = CardPayment::Clear::None;  // fields to clear
    };

    // Reads and asks (the card password, a top-up); writes nothing.
    std::variant<Plan, Stop> prepare(const Request& request) const;
    std::optional<Stop> takeCard(Plan& plan) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;
    // The voucher, inside the transaction (the runner's print stage).
    void printInTransaction(Tx& tx, const Plan& plan) const;
    std::optional<Refusal> markPaid(Tx& tx, const Plan& plan) const;
    void bookMoney(MemberWrites& writes, const Plan& plan) const;
    void finish(const Plan& plan);

    Context& context_;
    CardPayment::Caller caller_;
};
