/*
 * Gathers a period's settlement figures from four tables and prints them as the 结账单 ticket.
 * figures() counts the members of each type who started in the period and sums the journal's
 * total, card and cash takings. It also sums the new-card deposits and the prices of unpaid and of
 * cancelled items, all as exact millionths that yuan() turns into text. document() lays those
 * texts out for one ticket template, and print() runs both steps through the receipt printer and
 * returns the figures it printed.
 */
#include "reports/collection/settlementbill.h"

#include <QSqlQuery>

#include "platform/db/exactsum.h"
#include "platform/db/reportperiod.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "reports/collection/journalmoney.h"
#include "shell/common/context.h"
#include "shell/common/receiptprinter.h"
#include "shell/common/tickettemplate.h"
#include "shell/settings/appearancesettings.h"

namespace {

// Formats whole millionths as an amount followed by the 元 unit, e.g. 2500000 millionths give the
// amount 2.5 and then 元.
QString yuan(qint64 millionths) {
    return DecimalText::format(ExactSum::toAmount(millionths)) + QStringLiteral(" 元");
}

}  // namespace

SettlementFigures SettlementBill::figures(const QDate& start, const QDate& end) const {
    SettlementFigures f;
    f.shopName = context_.settings.text(AppearanceSettings::kShopName);
    f.start = start;
    f.end = end;
    const ReportPeriod period = ReportPeriod::between(start, end);
    Connection& db = context_.db;

    QSqlQuery types =
        db.exec(QStringLiteral("SELECT \"会员类型\", COUNT(*) FROM \"会员信息\" WHERE %1 "
                               "GROUP BY \"会员类型\" ORDER BY \"会员类型\"")
                    .arg(period.condition(QStringLiteral("\"起用日期\""))),
                period.values());
    // cards adds up every type's count, e.g. 3 of one type and 2 of another give 5 张.
    int cards = 0;
    while (types.next()) {
        f.memberTypes.append({types.value(0).toString(), types.value(1).toInt()});
        cards += types.value(1).toInt();
    }
    f.newCards = QString::number(cards) + QStringLiteral(" 张");

    const QString sum = ExactSum::millionths(QStringLiteral("\"金额\""));
    // One aggregate row holds the total, card and cash sums; a row whose 类别 is NULL matches
    // neither CASE and counts in the total only.
    QSqlQuery journal = db.exec(QStringLiteral("SELECT %1, %2, %3 FROM \"收款记录\" WHERE %4")
                                    .arg(sum, ExactSum::millionths(JournalMoney::cardAmount()),
                                         ExactSum::millionths(JournalMoney::cashAmount()),
                                         period.condition(QStringLiteral("\"日期\""))),
                                period.values());
    qint64 total = 0, card = 0, cash = 0;
    // If no row comes back, all three sums stay 0.
    if (journal.next()) {
        total = ExactSum::toMillionths(journal.value(0));
        card = ExactSum::toMillionths(journal.value(1));
        cash = ExactSum::toMillionths(journal.value(2));
    }
    // Deposits count only 充值记录 rows in the period that are marked 新卡 = 1.
    const qint64 deposits = ExactSum::toMillionths(
        db.scalar(QStringLiteral("SELECT %1 FROM \"充值记录\" WHERE %2 AND \"新卡\" = 1")
                      .arg(ExactSum::millionths(QStringLiteral("\"实收金额\"")),
                           period.condition(QStringLiteral("\"日期\""))),
                  period.values()));
    const QString itemSum = ExactSum::millionths(QStringLiteral("\"总价格\""));
    const QString received = period.condition(QStringLiteral("\"收衣日期\""));
    // Unpaid counts only items received in the period that are not cancelled; the next query sums
    // cancelled items whatever their payment state.
    const qint64 unpaid = ExactSum::toMillionths(
        db.scalar(QStringLiteral("SELECT %1 FROM \"收衣明细\" WHERE \"付款情况\" = '未付款' AND "
                                 "\"撤单标志\" = '否' AND %2")
                      .arg(itemSum, received),
                  period.values()));
    const qint64 cancelled = ExactSum::toMillionths(
        db.scalar(QStringLiteral("SELECT %1 FROM \"收衣明细\" WHERE \"撤单标志\" = '是' AND %2")
                      .arg(itemSum, received),
                  period.values()));

    f.total = yuan(total);
    f.card = yuan(card);
    f.newCardDeposits = yuan(deposits);
    // Renewals are the card takings less the new-card deposits, e.g. 300 taken on card with 100 of
    // new-card deposits leaves 200.
    f.renewals = yuan(ExactSum::subtract(card, deposits));
    f.cash = yuan(cash);
    f.unpaid = yuan(unpaid);
    f.cancelled = yuan(cancelled);
    return f;
}

PrintDocument SettlementBill::document(const TicketTemplate& ticket, const SettlementFigures& f) {
    // A 120 mm template places two or three figures on each line; any other width puts each figure
    // on its own line, with rules between the groups.
    const bool wide = ticket.widthMm == 120;
    PrintDocument doc(QStringLiteral("结账单"), ticket.page());
    QList<PrintRow> types;
    for (const auto& [type, count] : f.memberTypes)
        types.append(
            {{QStringLiteral("会员类型"), type}, {QStringLiteral("数量"), QString::number(count)}});
    doc.setRows(QStringLiteral("会员类型"), types);
    // Joins label and value into one cell, so each figure prints as a single text such as 总收入：
    // followed by the total.
    auto text = [](const QString& label, const QString& value, qreal stretch = 1) {
        return PrintCell::text(label + value, stretch);
    };

    PrintBand& title = doc.addBand(BandKind::Title);
    title.add(PrintLine::of({PrintCell::text(f.shopName).centred()}, 11, true))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("结账单")).centred()}, 11, true));
    const PrintCell start = text(QStringLiteral("开始日期："), DateTexts::shortDate(f.start));
    const PrintCell end = text(QStringLiteral("结束日期："), DateTexts::shortDate(f.end));
    if (wide)
        title.add(PrintLine::of({start, end}));
    else
        title.add(PrintLine::of({start})).add(PrintLine::of({end}));

    PrintBand& header = doc.addBand(BandKind::PageHeader);
    const PrintCell total = text(QStringLiteral("总收入："), f.total);
    const PrintCell cards = text(QStringLiteral("办新卡："), f.newCards);
    if (wide) {
        header.add(PrintLine::of({total, cards}));
    } else {
        header.add(PrintLine::of({total})).add(PrintLine::of({cards})).add(PrintLine::rule());
    }
    header.add(PrintLine::of(
        {PrintCell::text(QStringLiteral("会员类型")), PrintCell::text(QStringLiteral("数量"))}, 9,
        true));
    doc.addBand(BandKind::Rows, QStringLiteral("会员类型"))
        .add(PrintLine::of({PrintCell::field({}, QStringLiteral("会员类型")),
                            PrintCell::field({}, QStringLiteral("数量"))}));

    PrintBand& summary = doc.addBand(BandKind::Totals);
    const PrintCell deposits = text(QStringLiteral("新卡充值："), f.newCardDeposits);
    const PrintCell renewals = text(QStringLiteral("续费充值："), f.renewals);
    const PrintCell cash = text(QStringLiteral("现金收入："), f.cash);
    const PrintCell unpaid = text(QStringLiteral("未付款："), f.unpaid);
    const PrintCell cancelled = text(QStringLiteral("撤单合计："), f.cancelled);
    const PrintCell sign = PrintCell::text(QStringLiteral("签字:"));
    // The wide sign line pairs each 签字 label with a blank cell to sign in.
    if (wide) {
        summary.add(PrintLine::of({deposits, renewals, text(QStringLiteral("合计充值："), f.card)}))
            .add(PrintLine::of({cash, unpaid, cancelled}))
            .add(PrintLine::of({sign, PrintCell::text({}), sign, PrintCell::text({})}))
            .add(PrintLine::of({PrintCell::text({})}));
    } else {
        summary.add(PrintLine::of({deposits}))
            .add(PrintLine::of({renewals}))
            .add(PrintLine::of({text(QStringLiteral("总充值收入："), f.card)}))
            .add(PrintLine::rule())
            .add(PrintLine::of({cash}))
            .add(PrintLine::rule())
            .add(PrintLine::of({unpaid}))
            .add(PrintLine::rule())
            .add(PrintLine::of({cancelled}))
            .add(PrintLine::of({sign}))
            // Two boxes to sign in.
            .add(PrintLine::rule())
            .add(PrintLine::of({PrintCell::text({})}))
            .add(PrintLine::rule())
            .add(PrintLine::of({PrintCell::text({})}))
            .add(PrintLine::rule());
    }
    return doc;
}

SettlementFigures SettlementBill::print(const QDate& start, const QDate& end) {
    SettlementFigures f = figures(start, end);
    TicketTemplateSet templates;
    templates.has80mm = false;
    // The builder captures f by value, and the same figures are returned for the dialog to keep.
    templates.build = [f](const TicketTemplate& ticket) { return document(ticket, f); };
    ReceiptPrinter(context_).print(templates, ReceiptPrinter::Copies::ReportPrompt);
    return f;
}
