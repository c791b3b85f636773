#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/print/printdocument.h"

struct Context;
struct TicketTemplate;
class Connection;

// The delivery note 物品转出单 that goes to the factory with a sending: the batch's
// items in batch order, each as its stored note line, the two sums, the shop and the
// printing date and time.
class FactoryNote {
  public:
    struct Data {
        QList<PrintRow> lines;  // 收衣明细 of the batch: 转出打印, 数量 and 总价格 as text
        PrintRow shop;          // 小票
        QString title120;       // 店铺 + "物品送厂单"
    };

    explicit FactoryNote(Context& context) : context_(context) {}

    // The sending save reads the batch on its own connection, inside its transaction.
    static Data load(Connection& db, const QString& batch);
    static PrintDocument document(const TicketTemplate& ticket, const Data& data,
                                  const QDateTime& printedAt);

    // Through ReceiptPrinter with the ticket copies prompt (the 80 mm pair included);
    // a print failure is thrown.
    void print(const Data& data);

  private:
    Context& context_;
};
