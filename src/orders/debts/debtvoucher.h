#pragma once

#include <QDate>
#include <QString>

#include "platform/print/printdocument.h"

struct TicketTemplate;

// The payment voucher "补收款凭证" of the return desk's payment and of debt settlement:
// what was collected, from which card, and what the card holds afterwards.
class DebtVoucher {
  public:
    struct Data {
        QString shopName;  // 店铺名称
        QDate date;        // the form's date picker
        QString card;      // empty in cash mode, as are name, phone and balance
        QString name;
        QString phone;
        QString balance;       // the card's balance as looked up
        QString amount;        // collected
        QString balanceAfter;  // as stored after top-up and debit; "0" in cash mode
        QString footer;        // 小票.票尾
    };

    // The voucher on one layout; 120 mm sets the lines side by side in pairs.
    static PrintDocument document(const TicketTemplate& ticket, const Data& data);
};
