/*
 * Reads one sending batch's items and the shop name into plain text rows, then lays them out as a
 * printable ticket whose title, labels and foot depend on the ticket width. load runs on whatever
 * connection the caller passes, so it sees rows that transaction has written but not yet
 * committed. document depends only on the template, the data and the time given. print hands
 * document to ReceiptPrinter as the builder for each template the printer may use.
 */
#include "orders/factory/factorynote.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/connection.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/context.h"
#include "shell/common/receiptprinter.h"
#include "shell/common/tickettemplate.h"

namespace {

// The head, rows and sum cells all name the item rows by this key, and the title and foot name the
// one-row shop source by kShop, so the setRows keys and the band keys must stay equal.
const QString kLines = QStringLiteral("明细");
const QString kShop = QStringLiteral("小票");
const QString kTitle120 = QStringLiteral("标题");

PrintCell text(const char* label) { return PrintCell::text(QString::fromUtf8(label)); }

// A labelled total of one column over the item rows stored under kLines.
PrintCell sum(const char* label, const char* column) {
    return PrintCell::sum(QString::fromUtf8(label), kLines, QString::fromUtf8(column));
}

}  // namespace

FactoryNote::Data FactoryNote::load(Connection& db, const QString& batch) {
    Data data;
    QSqlQuery lines =
        db.exec(QStringLiteral("SELECT \"转出打印\", \"数量\", \"总价格\" FROM \"收衣明细\" "
                               "WHERE \"备注3\" = ? ORDER BY \"转出打印序号\""),
                {batch});
    while (lines.next()) {
        PrintRow row;
        row.insert(QStringLiteral("转出打印"), lines.value(0).toString());
        // Columns 1 and 2 are 数量 and 总价格. Each is keyed by the field name the query reports, which
        // is the name the foot's sums use. A NULL stays an empty text instead of being formatted
        // as a number.
        for (int c : {1, 2})
            row.insert(lines.record().fieldName(c),
                       lines.value(c).isNull() ? QString()
                                               : DecimalText::format(lines.value(c).toDouble()));
        data.lines << row;
    }
    // Only the first 小票 row is read. With none, 店铺 is absent and the 120 mm title reads just
    // "物品送厂单".
    QSqlQuery shop = db.exec(QStringLiteral("SELECT \"店铺\" FROM \"小票\" LIMIT 1"));
    if (shop.next()) data.shop.insert(QStringLiteral("店铺"), shop.value(0).toString());
    data.title120 = data.shop.value(QStringLiteral("店铺")) + QStringLiteral("物品送厂单");
    return data;
}

PrintDocument FactoryNote::document(const TicketTemplate& ticket, const Data& data,
                                    const QDateTime& printedAt) {
    // Only the exact widths 120 and 58 change the layout. Any other width, such as 80, gets the
    // fixed title, "物品信息：" and a date with no label.
    const bool wide = ticket.widthMm == 120;
    const bool narrow = ticket.widthMm == 58;
    PrintDocument doc(QStringLiteral("物品转出单"), ticket.page());
    doc.setRows(kLines, data.lines);
    doc.setRows(kShop, {data.shop});
    doc.setValue(kTitle120, data.title120);
    doc.setPrintedAt(printedAt);

    // Each band is filled before the next is added: adding one moves the others.
    doc.addBand(BandKind::Title, kShop)
        .add(PrintLine::of(
            {wide ? PrintCell::value({}, kTitle120).centred() : text("物品转出单").centred()}, 12,
            true));
    doc.addBand(BandKind::Head, kLines)
        .add(PrintLine::of({text(narrow ? "详细信息：" : "物品信息：")}))
        .add(PrintLine::rule());
    doc.addBand(BandKind::Rows, kLines)
        .add(PrintLine::of({PrintCell::field({}, QStringLiteral("转出打印"))}));

    PrintBand& foot = doc.addBand(BandKind::Foot, kShop);
    foot.add(PrintLine::rule())
        .add(PrintLine::of({sum("合计数量：", "数量")}))
        .add(PrintLine::of({sum("合计价格：", "总价格")}));
    // The 120 mm ticket already carries the shop name in its title, so the separate shop line is
    // left out there.
    if (!wide) foot.add(PrintLine::of({PrintCell::field({}, QStringLiteral("店铺"))}));
    foot.add(PrintLine::of(
                 {PrintCell::printedAt(narrow || wide ? QStringLiteral("日期:") : QString())}))
        .add(PrintLine::of({text("签字：")}));
    return doc;
}

void FactoryNote::print(const Data& data) {
    TicketTemplateSet templates;
    templates.has80mm = true;
    // data is captured by value, so every template build lays out the same rows. The time is read
    // when a build runs, not when print was called.
    templates.build = [data, this](const TicketTemplate& ticket) {
        return document(ticket, data, context_.clock.now());
    };
    ReceiptPrinter(context_).print(templates, ReceiptPrinter::Copies::TicketPrompt);
}
