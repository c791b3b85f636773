#pragma once

#include <QString>

#include "platform/print/printdocument.h"
#include "shell/common/tickettemplate.h"

class Tx;

// The goods sale ticket 商品销售单: the sale's rows as just written, the shop row, the
// member after the sale, and the counter's customer and totals. The goods sale
// prints it inside its transaction, so what it reads is the sale itself.
class SaleTicket {
  public:
    struct Data {
        QList<PrintRow> lines;  // 商品销售记录 of the sale, numbers as the shop shows them
        PrintRow shop;          // 小票
        PrintRow member;        // 会员信息 after the sale; empty for a walk-in customer
        QString card;
        QString name;
        QString phone;
        QString total;       // 合计金额
        QString discount;    // 折扣 as shown
        QString discounted;  // 折后金额
        QString points;      // the sale's points
        QString title120;    // 店铺 + "商品销售单"
    };

    // The rows of the sale number as the transaction sees them; the member row only
    // when `memberCard` is set.
    static Data load(Tx& tx, const QString& saleNumber, const std::optional<QString>& memberCard);

    // 58 and 76 mm stack the figures, 120 mm sets them side by side.
    static PrintDocument document(const TicketTemplate& ticket, const Data& data);
};
