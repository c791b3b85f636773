#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "members/cardissue/cardissueentry.h"
#include "members/sms/smsnotice.h"
#include "platform/print/printdocument.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

class IntroducerPicker;
struct Context;
class Tx;
struct TicketTemplate;

// The issue of a new card: the member with the first deposit, the cash booked as a
// recharge, the introducer's reward in points, the SMS notice and the voucher.
class CardIssue {
  public:
    // Object names of the form's fields a refusal focuses.
    static const QString kCardField;        // Edit6
    static const QString kDiscountField;    // Edit11
    static const QString kDepositField;     // Edit4
    static const QString kReceivedField;    // Edit5
    static const QString kPasswordField;    // Edit7
    static const QString kIntroducerField;  // Edit12
    static const QString kSaveQuestion;

    CardIssue(Context& context, IntroducerPicker& picker) : context_(context), picker_(picker) {}

    QStringList salespeople() const;

    // What a save came to, and the entry as its checks left it (texts trimmed, a
    // refused card, password pair or introducer emptied, the introducer resolved),
    // which the form shows.
    struct Result {
        Outcome outcome;
        CardIssueEntry entry;
    };

    // Trims the entry's texts, checks them, resolves the introducer, then writes every
    // row in one transaction, in which the voucher is offered and printed (a print
    // failure rolls the card issue back); the notice goes out after the commit.
    Result save(const CardIssueEntry& entry);

    // The voucher "新增会员凭证" on one ticket layout.
    static PrintDocument voucher(const TicketTemplate& ticket, const CardIssueEntry& entry,
                                 const QString& shopName, const QString& footer);

  private:
    friend class CommandRunner;

    struct Plan {
        CardIssueEntry entry;
        double discount = 0;
        double deposit = 0;
        double received = 0;
        double reward = 0;
        QString shopName;
        std::optional<SmsNotice> notice;  // read in the transaction, sent after it
    };

    // A refusal with the entry as the checks left it.
    struct Stop : Outcome {
        CardIssueEntry entry;
    };

    // Reads the entry and asks (the introducer picker); writes nothing.
    std::variant<Plan, Stop> prepare(const CardIssueEntry& entry);
    void apply(Tx& tx, Plan& plan);
    // The voucher, inside the transaction (the runner's print stage).
    void printInTransaction(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan);

    Context& context_;
    IntroducerPicker& picker_;
};
