#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "members/recharge/rechargeentry.h"
#include "members/sms/smsnotice.h"
#include "platform/print/printdocument.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;
struct TicketTemplate;

// A recharge of an existing card: the amount credited and the cash taken booked
// apart, the member's type and discount as the operator left them, the voucher and
// the notice.
class Recharge {
  public:
    // Object names of the form's fields a refusal focuses.
    static const QString kCardField;      // Edit2
    static const QString kPhoneField;     // Edit11
    static const QString kTypeField;      // ComboBox2
    static const QString kDiscountField;  // ComboBox3
    static const QString kAmountField;    // Edit4
    static const QString kReceivedField;  // Edit5
    static const QString kSaveQuestion;

    // What the voucher shows besides the entry: the balance read in the transaction
    // before and after the update.
    struct Voucher {
        QString before;
        QString after;
        QString shopName;
        QString footer;
    };

    explicit Recharge(Context& context) : context_(context) {}

    QStringList salespeople() const;
    QStringList typeNames() const;
    // The card of the member with this phone (trimmed); with several, the first by
    // card number. An empty phone finds nobody.
    std::optional<QString> cardByPhone(const QString& phone) const;

    // What a save came to, and the entry with its texts trimmed, which the form shows.
    struct Result {
        Outcome outcome;
        RechargeEntry entry;
    };

    // Trims the entry's texts, checks them, then writes the balance, the 充值记录 and
    // 收款记录 rows in one transaction, in which the voucher is offered and printed (a
    // print failure rolls the recharge back); the notice goes out after the commit.
    Result save(const RechargeEntry& entry);

    // The voucher "会员卡充值凭证" on one ticket layout.
    static PrintDocument voucher(const TicketTemplate& ticket, const RechargeEntry& entry,
                                 const Voucher& figures);

  private:
    friend class CommandRunner;

    struct Plan {
        RechargeEntry entry;
        double amount = 0;
        double received = 0;
        std::optional<QString> type;     // written only when the operator changed it
        std::optional<double> discount;  // likewise
        Voucher figures;
        std::optional<SmsNotice> notice;  // read in the transaction, sent after it
    };

    // Reads the entry; writes nothing.
    std::variant<Plan, Outcome> prepare(const RechargeEntry& entry);
    std::optional<Refusal> apply(Tx& tx, Plan& plan);
    // The voucher, inside the transaction (the runner's print stage).
    void printInTransaction(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan);

    Context& context_;
};
