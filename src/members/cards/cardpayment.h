#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <variant>

#include "members/cards/cardholder.h"
#include "members/cards/lostcardcheck.h"
#include "members/cards/membercardlookup.h"
#include "shell/common/refusal.h"

struct Context;
class MemberWrites;

// Taking an amount from a member card, as every desk that sells on a card does it:
// the lost-card and empty-card checks, the card lookup, the card password (Tmima)
// and, when overdraft is off and the balance is short, a cash top-up (Tbuxianjin).
// The desks differ only in their texts and rows, one Profile each.
//
// Use: prepare() before the caller's transaction (it asks, never writes); inside the
// transaction applyTopUp() before the caller's own rows and applyDebit() after them;
// after a stop, show its refusal, clear the desk fields it names, then
// followUp() (the card-rule settings after "取消密码验证").
class CardPayment {
  public:
    enum class Caller {
        Receiving,       // the receiving save
        ReturnDesk,      // the return desk's payment
        DebtSettlement,  // settling all debts of a customer
        GoodsSale,       // the goods sale
    };

    enum class Check { LostCard, EmptyCard, Lookup };

    // What a caller's desk does with its member fields after a stop.
    enum class Clear {
        None,
        Card,                      // only the card field
        MemberFieldsKeepDiscount,  // card, name, balance, password, phone, address, type,
                                   // balance-after; the discount stays
        MemberFields,              // the same and the discount back to its first entry
    };

    struct Profile {
        Caller caller;
        MemberCardLookup::Form form;  // the desk's row of the card lookup
        QList<Check> order;           // the first checks, in the desk's order
        QString emptyCard;            // empty when the desk has no empty-card check
        LostCardCheck::Wording lost;
        QString missing;       // the card is not in 会员信息
        QString setup;         // after the administrator's "取消密码验证"
        QString shortBalance;  // the warning before the top-up; empty for none
        QString cashCategory;  // 收款记录.类别 when the desk takes cash instead of the card
        QString cardField;     // object name of the desk's card field
        Clear lostClears;      // the desk fields a lost card clears
        Clear missingClears;   // the desk fields an unknown card clears
        // 会员刷卡记录.说明 for `count` lines or goods.
        QString description(int count) const;
    };

    static const Profile& profile(Caller caller);
    static QList<Caller> callers();

    // What the desk hands over.
    struct Request {
        QString card;         // the card field as typed; trimmed here
        double amount = 0;    // the amount the card pays
        bool member = true;   // member mode: the empty-card check and the lookup
        bool paysNow = true;  // the card pays now: password and top-up
    };

    // Prepared payment: what the desk refreshes and what apply books.
    struct Plan {
        Caller caller = Caller::Receiving;
        QString card;       // trimmed
        double amount = 0;  // the request's amount rounded to six decimals
        bool paysNow = false;
        std::optional<CardHolder> member;  // set in member mode
        // Balance minus amount, for the desk's balance-after field (member mode).
        std::optional<double> balanceAfter;
        // The cash the customer gave to cover a short balance, booked onto the card
        // before the debit.
        std::optional<double> topUp;
        // True when applyDebit() writes: a member paying now.
        bool debits() const { return paysNow && member.has_value(); }
        // The card's balance once the top-up and the debit are booked (the balance as
        // read when nothing is debited); 0 without a member.
        double balanceAfterBooking() const;
    };

    struct Stop {
        Refusal refusal;  // caption "提示"; its focus is the field the desk focuses
        Clear clears = Clear::None;
        bool opensCardRules = false;  // followUp() shows the card-rule settings
        bool lostCard = false;        // the card is reported lost
    };

    // Date, time and operator of the caller's rows.
    struct Booking {
        QDate date;
        QTime time;
        QString operatorCode;
    };

    CardPayment(Context& context, Caller caller);

    // The checks and questions; reads only. Reads 需要密码 and 透支 each time.
    std::variant<Plan, Stop> prepare(const Request& request) const;
    // After the desk showed a stop: the settings dialog when the stop asks for it.
    void followUp(const Stop& stop) const;

    // Inside the caller's transaction, before its own rows: the credit of the top-up,
    // its 充值记录 and its 收款记录 '充值'. Writes nothing without a top-up or for one of 0.
    static void applyTopUp(MemberWrites& writes, const Plan& plan, const Booking& booking);
    // Inside the caller's transaction, after its own rows: the debit and the
    // 会员刷卡记录 row with the profile's description for `count` lines or goods, and
    // the receipt number when the receiving save gives one. Writes nothing unless
    // plan.debits().
    static void applyDebit(MemberWrites& writes, const Plan& plan, const Booking& booking,
                           int count, const std::optional<QString>& receiptNumber = {});

    // The fixed texts every desk shows.
    static QString passwordClosedText();
    static QString wrongPasswordText();
    static QString topUpClosedText();

  private:
    Context& context_;
    const Profile& profile_;
};
