#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/print/printdocument.h"
#include "shell/common/receiptprinter.h"
#include "shell/common/tickettemplate.h"

struct Context;
class Connection;

// The receipt ticket 收件单 of a stored order: its lines by 打印序号, the shop row, the
// member of the lines' card and the values the desk passes in (the pickup-mode line,
// the sum before discount, the 120 mm title). The receiving desk prints it after a
// save and reprints it; the return desk reprints it too.
class ReceiptTicket {
  public:
    struct Data {
        QList<PrintRow> lines;  // 收衣明细 as text, numbers as the shop shows them
        PrintRow shop;          // 小票
        PrintRow member;        // 会员信息 of the first line's card; empty for none
        QString pickupMode;     // "正常取件", "即时取件" or empty on a reprint
        QString listTotal;      // sum of 总折前价格, "0" when empty
        QString title120;       // 店铺 + "收件单"
        bool walkIn = false;    // a walk-in's order: no points to print
    };

    explicit ReceiptTicket(Context& context) : context_(context) {}

    // The order of a receipt number.
    static Data load(Connection& db, qint64 receiptNumber, const QString& pickupMode);
    // A reprint's answer: a whole number finds the receipt or the serial number, any
    // other text the serial only. Nullopt when no line matches.
    static std::optional<Data> find(Connection& db, const QString& answer);

    static PrintDocument document(const TicketTemplate& ticket, const Data& data);

    // Prints the order through ReceiptPrinter (the 80 mm pair included).
    void print(const Data& data, ReceiptPrinter::Copies copies);
    // BitBtn5 "补打小票": asks for the number, then prints the copies setting's count.
    void reprint();

  private:
    static Data read(Connection& db, const QString& condition, const QVariantList& values);

    Context& context_;
};
