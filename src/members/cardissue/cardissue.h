#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "members/cardissue/cardissueentry.h"
#include "platform/print/printdocument.h"
#include "shell/common/refusal.h"

class IntroducerPicker;
struct Context;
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

    // Trims the entry's texts in place, checks them, resolves the introducer, then
    // writes every row in one transaction, in which the voucher is offered and
    // printed (a print failure rolls the card issue back); the notice goes out after
    // the commit. Returns the refusal shown, or nothing; `saved` tells whether the
    // card was issued.
    std::optional<Refusal> save(CardIssueEntry& entry, bool* saved = nullptr);

    // The voucher "新增会员凭证" on one ticket layout.
    static PrintDocument voucher(const TicketTemplate& ticket, const CardIssueEntry& entry,
                                 const QString& shopName, const QString& footer);

  private:
    Context& context_;
    IntroducerPicker& picker_;
};
