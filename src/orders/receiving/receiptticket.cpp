/*
 * Builds and prints the receiving receipt. read gathers the order lines from 收衣明细 under a given
 * SQL condition, the list-price sum, the shop row from 小票 and the member row for the first line's
 * card. load and find choose that condition by receipt number or by serial. document lays the data
 * out in bands for the ticket's width, and print and reprint pass it to ReceiptPrinter.
 */
#include "orders/receiving/receiptticket.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/connection.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/context.h"
#include "shell/printing/ticketrow.h"

namespace {

// These names tie the rows and values set on the document to the bands and cells that read them.
const QString kLines = QStringLiteral("明细");
const QString kShop = QStringLiteral("小票");
const QString kMember = QStringLiteral("会员信息");
const QString kPickupMode = QStringLiteral("取件方式");
const QString kTitle120 = QStringLiteral("标题");
// The receipt's dates and the member's start date print as the shop writes dates.
const QStringList kDateColumns = {QStringLiteral("收衣日期"), QStringLiteral("预计取衣时间"),
                                  QStringLiteral("取衣日期"), QStringLiteral("起用日期")};

// Every record becomes text, with the four date columns formatted the shop's way.
PrintRow rowText(const QSqlRecord& record) { return ticketRowText(record, kDateColumns); }

PrintCell field(const char* label, const char* column, qreal stretch = 1) {
    return PrintCell::field(QString::fromUtf8(label), QString::fromUtf8(column), stretch);
}

PrintCell text(const char* label, qreal stretch = 1) {
    return PrintCell::text(QString::fromUtf8(label), stretch);
}

}  // namespace

ReceiptTicket::Data ReceiptTicket::read(Connection& db, const QString& condition,
                                        const QVariantList& values) {
    Data data;
    // The condition goes in as SQL text and its "?" placeholders are bound to values in order. The
    // ordering keeps each receipt's lines together, in print sequence, when one serial matches
    // several receipts.
    QSqlQuery lines = db.exec(
        QStringLiteral("SELECT * FROM \"收衣明细\" WHERE %1 ORDER BY \"收衣单号\", \"打印序号\"")
            .arg(condition),
        values);
    data.lines = ticketRowsText(lines, kDateColumns);
    const QVariant sum = db.scalar(
        QStringLiteral("SELECT sum(\"总折前价格\") FROM \"收衣明细\" WHERE %1").arg(condition),
        values);
    // SUM over no rows gives NULL, which prints as "0".
    data.listTotal = sum.isNull() ? QStringLiteral("0") : DecimalText::format(sum.toDouble());

    QSqlQuery shop = db.exec(QStringLiteral("SELECT * FROM \"小票\" LIMIT 1"));
    if (shop.next()) data.shop = rowText(shop.record());
    // A shop named "A" gives the wide title "A收件单".
    data.title120 = data.shop.value(QStringLiteral("店铺")) + QStringLiteral("收件单");

    if (!data.lines.isEmpty()) {
        // Walk-in status comes from the first line's customer type. The member row is looked up by
        // that line's card number either way, and stays empty when no row matches.
        data.walkIn =
            data.lines.first().value(QStringLiteral("顾客类型")) == QStringLiteral("散客");
        QSqlQuery member =
            db.exec(QStringLiteral("SELECT * FROM \"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"),
                    {data.lines.first().value(QStringLiteral("会员卡号"))});
        if (member.next()) data.member = rowText(member.record());
    }
    return data;
}

ReceiptTicket::Data ReceiptTicket::load(Connection& db, qint64 receiptNumber,
                                        const QString& pickupMode) {
    Data data = read(db, QStringLiteral("\"收衣单号\" = ?"), {receiptNumber});
    data.pickupMode = pickupMode;
    return data;
}

std::optional<ReceiptTicket::Data> ReceiptTicket::find(Connection& db, const QString& answer) {
    bool whole = false;
    // An answer that parses as a whole number may be a serial or a receipt number, so both columns
    // are tried: "1024" matches 流水号 "1024" or 收衣单号 1024, while "A1024" is looked up only as a
    // serial. No lines means not found.
    const qint64 number = answer.toLongLong(&whole);
    const Data data =
        whole ? read(db, QStringLiteral("(\"流水号\" = ?) OR (\"收衣单号\" = ?)"), {answer, number})
              : read(db, QStringLiteral("\"流水号\" = ?"), {answer});
    if (data.lines.isEmpty()) return std::nullopt;
    return data;
}

PrintDocument ReceiptTicket::document(const TicketTemplate& ticket, const Data& data) {
    // 120 mm gets the wide layout and 58 mm the narrow one; any other width uses the middle
    // layout, which has full price headings only at 80 mm.
    const bool wide = ticket.widthMm == 120;
    PrintDocument doc(QStringLiteral("收件单"), ticket.page());
    doc.setRows(kLines, data.lines);
    doc.setRows(kShop, {data.shop});
    doc.setRows(kMember, {data.member});
    doc.setValue(kPickupMode, data.pickupMode);
    doc.setValue(kTitle120, data.title120);
    doc.setValue(QStringLiteral("合计总价格"), data.listTotal);

    PrintBand& title = doc.addBand(BandKind::Title, kShop);
    if (wide) {
        // The wide title prints the prepared title120 value, while the others print 收件单 and then
        // the shop name from the shop row.
        title.add(PrintLine::of({PrintCell::value({}, kTitle120).centred()}, 12, true));
    } else {
        title.add(PrintLine::of({text("收件单").centred()}, 12, true))
            .add(PrintLine::of({field("", "店铺").centred()}, 10));
    }

    // Each band is filled before the next is added: adding one moves the others.
    const bool w80 = ticket.widthMm == 80;
    PrintBand& head = doc.addBand(BandKind::Head, kLines);
    head.add(PrintLine::of({field("单号:", "收衣单号")}))
        .add(PrintLine::barcode(field("", "收衣单号")))
        .add(PrintLine::of({field("卡号:", "会员卡号")}))
        .add(PrintLine::of({field("姓名:", "顾客姓名")}))
        .add(PrintLine::of({field("电话:", "联系电话")}))
        .add(PrintLine::rule());
    // The amount columns hold a figure such as 12345.67 at every width: on 58 mm the
    // figures of a line go below its name.
    const bool narrow = ticket.widthMm == 58;
    // Each heading's stretch must match its cell in the rows band below so the columns line up. In
    // the wide layout, for example, both use 0.6, 1.8, 1.8, 0.7, 1.3, 1.3 and 0.9.
    if (wide)
        head.add(PrintLine::of({text("序号", 0.6), text("服务项目", 1.8), text("物品名称", 1.8),
                                text("数量", 0.7), text("折前价", 1.3).right(),
                                text("折后价", 1.3).right(), text("牌号", 0.9).centred()}));
    else if (narrow)
        head.add(PrintLine::of({text("物品名称")}))
            .add(PrintLine::of(
                {text("数量"), text("折前", 1.5).right(), text("折后", 1.5).right()}));
    else
        head.add(PrintLine::of({text("物品名称", 2.6), text("数量", 0.9),
                                text(w80 ? "折前价" : "折前", 1.75).right(),
                                text(w80 ? "折后价" : "折后", 1.75).right()}));

    PrintBand& rows = doc.addBand(BandKind::Rows, kLines);
    if (wide)
        rows.add(PrintLine::of(
            {PrintCell::lineNumber(0.6), field("", "服务项目", 1.8), field("", "服装类型", 1.8),
             field("", "数量", 0.7), field("", "总折前价格", 1.3).right(),
             field("", "总价格", 1.3).right(), field("", "衣架", 0.9).centred()}));
    else if (narrow)
        rows.add(PrintLine::of({field("", "服装类型")}))
            .add(PrintLine::of({field("", "数量"), field("", "总折前价格", 1.5).right(),
                                field("", "总价格", 1.5).right()}));
    else
        rows.add(PrintLine::of({field("", "服装类型", 2.6), field("", "数量", 0.9),
                                field("", "总折前价格", 1.75).right(),
                                field("", "总价格", 1.75).right()}));
    // In the wide layout the remark is one cell. Elsewhere a 0.6 line-number cell ahead of a
    // 6-stretch remark puts it under its line.
    rows.add(PrintLine::of(
        wide ? QList<PrintCell>{field("物品备注：", "打印")}
             : QList<PrintCell>{PrintCell::lineNumber(0.6), field("物品备注：", "打印", 6)},
        8));

    PrintBand& totals = doc.addBand(BandKind::Totals, kMember);
    // 合计总价格 prints the list-price sum worked out in read, while 合计折后价 is summed from the lines'
    // 总价格 by the document.
    totals.add(PrintLine::rule())
        .add(PrintLine::of(
            {PrintCell::value(QStringLiteral("合计总价格:"), QStringLiteral("合计总价格"))}))
        .add(PrintLine::of(
            {PrintCell::sum(QStringLiteral("合计折后价:"), kLines, QStringLiteral("总价格"))}))
        .add(PrintLine::of({field("卡内余额:", "卡内金额")}))
        .add(PrintLine::of({field("卡内积分:", "积分")}));
    // Only a member is credited points; a walk-in's ticket promises none.
    if (!data.walkIn)
        totals.add(PrintLine::of(
            {PrintCell::sum(QStringLiteral("本单增加积分:"), kLines, QStringLiteral("优惠"))}));

    // The foot closes the ticket with payment status, handler, dates, serial, the pickup mode
    // value and a signature line.
    doc.addBand(BandKind::Foot, kLines)
        .add(PrintLine::rule())
        .add(PrintLine::of({field("", "付款情况")}))
        .add(PrintLine::of({field("经手人:", "收衣经手人")}))
        .add(PrintLine::of({field("日期:", "收衣日期")}))
        .add(PrintLine::of({field("预计取件:", "预计取衣时间")}))
        .add(PrintLine::of({field("流水号:", "流水号")}))
        .add(PrintLine::of({PrintCell::value({}, kPickupMode)}))
        .add(PrintLine::of({text("顾客签字：")}));
    doc.addBand(BandKind::PageFooter, kShop).add(PrintLine::of({field("", "票尾")}));
    return doc;
}

void ReceiptTicket::print(const Data& data, ReceiptPrinter::Copies copies) {
    TicketTemplateSet templates;
    templates.has80mm = true;
    // data is captured by value, so the builder keeps its own copy, separate from the caller's
    // Data.
    templates.build = [data](const TicketTemplate& ticket) { return document(ticket, data); };
    ReceiptPrinter(context_).print(templates, copies);
}

void ReceiptTicket::reprint() {
    const QString answer =
        context_.prompt
            .input(QStringLiteral("请输入"), QStringLiteral("请输入收件单号(或流水号)          "),
                   QString())
            .trimmed();
    // A blank answer is refused before any query runs.
    if (answer.isEmpty()) {
        context_.prompt.message(QStringLiteral("提示"),
                                QStringLiteral("请输入需要补打印的小票的单号(或流水号)！"),
                                Prompt::Icon::Error);
        return;
    }
    const std::optional<Data> data = find(context_.db, answer);
    if (!data) {
        context_.prompt.message(QStringLiteral("提示"),
                                QStringLiteral("对不起,该单号(或流水号)不存在！"),
                                Prompt::Icon::Error);
        return;
    }
    // find never sets pickupMode, so a reprint carries Data's default there, and it prints without
    // asking for copies.
    print(*data, ReceiptPrinter::Copies::NoPrompt);
}
