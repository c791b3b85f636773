/*
 * Reads the money journal 收款记录 for a report period and builds a Listing plus the two papers
 * printed from it. listing() reads the journal's last id, then runs one grouped query for each
 * operator's sum and for the cash and card totals. The window keeps that Listing, and
 * detailReport, previewDetailReport, summaryTicket and printSummary all print from it instead of
 * summing the journal again. The A4 report's rows come either from rows(), which reads the
 * period's journal up to the listing's lastId, or from a caller's list built with journalRows().
 * Money travels as qint64 millionths and becomes text only through money() when a paper is built.
 */
#include "reports/collection/collectionreport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "platform/db/exactsum.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/print/printbackend.h"
#include "platform/print/printerror.h"
#include "platform/sys/decimaltext.h"
#include "reports/collection/journalmoney.h"
#include "shell/common/context.h"
#include "shell/common/tickettemplate.h"

namespace {

const QString kJournal = QStringLiteral("\"收款记录\"");
const QString kDateColumn = QStringLiteral("\"日期\"");

// Builds the WHERE clause from an optional extra condition followed by the period on 日期; callers
// that pass an extra condition bind its values ahead of period.values().
QString where(const ReportPeriod& period, const QString& more = {}) {
    SqlConditions conditions;
    if (!more.isEmpty()) conditions.add(more);
    return conditions.period(kDateColumn, period).where();
}

// Turns whole millionths back into an amount before formatting, e.g. 12345000 millionths are the
// amount 12.345.
QString money(qint64 millionths) { return DecimalText::format(ExactSum::toAmount(millionths)); }

// The operators' sums as both papers list them.
QList<PrintRow> operatorPrintRows(const QList<CollectionReport::OperatorSum>& operators) {
    // The keys 经手人 and 总金额 are the field names that the 汇总 rows bands of both papers look up, so
    // renaming a key here breaks the bands that use it.
    QList<PrintRow> rows;
    for (const CollectionReport::OperatorSum& row : operators)
        rows.append(
            {{QStringLiteral("经手人"), row.code}, {QStringLiteral("总金额"), money(row.amount)}});
    return rows;
}

}  // namespace

// Divides the exact millionths sum by 1000000.0 inside SQL, so 总金额 comes back as a currency amount
// rather than as millionths.
SqlStatement CollectionReport::operatorSums(const ReportPeriod& period) {
    return {QStringLiteral("SELECT \"经手人\", %1 / 1000000.0 AS \"总金额\" FROM %2%3 GROUP BY "
                           "\"经手人\"")
                .arg(ExactSum::millionths(QStringLiteral("\"金额\"")), kJournal, where(period)),
            period.values()};
}

// Unlike rows(), this selects every column and binds no id limit.
SqlStatement CollectionReport::details(const ReportPeriod& period) {
    return {QStringLiteral("SELECT * FROM %1%2").arg(kJournal, where(period)), period.values()};
}

QList<CollectionReport::JournalRow> CollectionReport::rows(const ReportPeriod& period,
                                                           qint64 lastId) const {
    // The bound values put lastId ahead of the period's values, which is the same order in which
    // where() adds the id condition and then the period.
    QSqlQuery query = context_.db.exec(
        QStringLiteral("SELECT \"金额\", \"经手人\", \"类别\", \"日期\", \"时间\" FROM %1%2 "
                       "ORDER BY \"id\"")
            .arg(kJournal, where(period, QStringLiteral("\"id\" <= ?"))),
        QVariantList{lastId} + period.values());
    return journalRows(std::move(query));
}

// Drains the query into records first, so that both overloads share one conversion.
QList<CollectionReport::JournalRow> CollectionReport::journalRows(QSqlQuery query) {
    QList<QSqlRecord> records;
    while (query.next()) records << query.record();
    return journalRows(records);
}

QList<CollectionReport::JournalRow> CollectionReport::journalRows(
    const QList<QSqlRecord>& records) {
    QList<JournalRow> rows;
    // Each column is looked up by name, so the query's column order and any extra columns, such as
    // those from details()' SELECT *, do not matter.
    for (const QSqlRecord& record : records)
        rows.append({record.value(QStringLiteral("金额")).toDouble(),
                     record.value(QStringLiteral("经手人")).toString(),
                     record.value(QStringLiteral("类别")).toString(),
                     record.value(QStringLiteral("日期")).toString(),
                     record.value(QStringLiteral("时间")).toString()});
    return rows;
}

// E.g. the sums A, B and C with codes C, X and A give C and A in that order, then B; the unknown
// code X is skipped.
QList<CollectionReport::OperatorSum> CollectionReport::inOrder(const QList<OperatorSum>& operators,
                                                               const QStringList& codes) {
    QList<OperatorSum> rest = operators;
    QList<OperatorSum> ordered;
    for (const QString& code : codes) {
        const auto found = std::find_if(
            rest.begin(), rest.end(), [&code](const OperatorSum& row) { return row.code == code; });
        if (found == rest.end()) continue;
        ordered.append(*found);
        // Erasing the match places an operator only once, even if its code repeats in codes, and
        // leaves rest in the sums' own order.
        rest.erase(found);
    }
    return ordered + rest;
}

CollectionReport::Listing CollectionReport::listing(const ReportPeriod& period) const {
    return listing(period, context_.db);
}

CollectionReport::Listing CollectionReport::listing(const ReportPeriod& period,
                                                    const Connection& reader) const {
    // On an empty journal, coalesce leaves lastId at 0, so a later rows() call finds nothing.
    Listing listing{period, {}, {}, 0};
    // The journal's last id: the printed rows are the ones these sums were read over.
    listing.lastId =
        reader.scalar(QStringLiteral("SELECT coalesce(max(\"id\"), 0) FROM %1").arg(kJournal))
            .toLongLong();
    // One pass over the period: each operator's takings with their cash and card parts,
    // whose sums are the totals (whole millionths, so exactly). Each row is turned into
    // millionths once, summed per operator and category in the operator index's order;
    // the few category sums are then split into cash and card. Plain comparisons: a NULL
    // category counts in the total only.
    QSqlQuery query = reader.exec(
        QStringLiteral("SELECT \"经手人\", SUM(\"m\"), SUM(%1), SUM(%2) FROM (SELECT \"经手人\", "
                       "\"类别\", %3 AS \"m\" FROM %4%5 GROUP BY \"经手人\", \"类别\") GROUP BY "
                       "\"经手人\" ORDER BY \"经手人\"")
            .arg(JournalMoney::cashAmount(QStringLiteral("\"m\"")),
                 JournalMoney::cardAmount(QStringLiteral("\"m\"")),
                 ExactSum::millionths(QStringLiteral("\"金额\"")), kJournal, where(period)),
        period.values());
    // E.g. operator A with 充值 10.00, 现金 5.00 and a NULL-category 2.00 forms inner groups of
    // 10000000, 5000000 and 2000000 millionths, so A's row reads 17000000 in all, 5000000 in cash
    // and 10000000 on card.
    while (query.next()) {
        const qint64 amount = ExactSum::toMillionths(query.value(1));
        listing.operators.append({query.value(0).toString(), amount});
        // The total takes every category, so a NULL-category row makes it exceed cash plus card.
        listing.totals.total += amount;
        listing.totals.cash += ExactSum::toMillionths(query.value(2));
        listing.totals.card += ExactSum::toMillionths(query.value(3));
    }
    return listing;
}

// Reads the rows at printing, but only up to the listing's lastId, so a payment taken after the
// window's query is left out.
PrintDocument CollectionReport::detailReport(const Listing& listing) const {
    return detailReport(listing, rows(listing.period, listing.lastId));
}

PrintDocument CollectionReport::detailReport(const Listing& listing,
                                             const QList<JournalRow>& rows) const {
    // Data sets and values are registered by name before the bands that refer to them: the 汇总 and
    // 明细 rows bands, and the jine, start and end values.
    PrintDocument doc(QStringLiteral("操作人员收款报表"), PageGeometry::a4Portrait());
    doc.setPrintedAt(context_.clock.now());
    doc.setRows(QStringLiteral("汇总"), operatorPrintRows(listing.operators));
    QList<PrintRow> details;
    for (const JournalRow& row : rows)
        details.append({{QStringLiteral("金额"), DecimalText::format(row.amount)},
                        {QStringLiteral("经手人"), row.operatorCode},
                        {QStringLiteral("类别"), row.category},
                        {QStringLiteral("日期"), row.date},
                        {QStringLiteral("时间"), row.time}});
    doc.setRows(QStringLiteral("明细"), details);
    doc.setValue(QStringLiteral("jine"), money(listing.totals.total));
    doc.setValue(QStringLiteral("start"), listing.period.startText());
    doc.setValue(QStringLiteral("end"), listing.period.endText());

    // A cell's second argument is its stretch across the line, e.g. 1, 3 and 3 for the summary's
    // 序号, 操作人员 and 金额 columns.
    doc.addBand(BandKind::Title)
        .add(PrintLine::of({PrintCell::text(QStringLiteral("操作人员收款报表")).centred()}, 16,
                           true));
    doc.addBand(BandKind::Head)
        .add(PrintLine::of({PrintCell::text(QStringLiteral("汇总报表"))}, 12, true))
        .add(PrintLine::of({PrintCell::value(QStringLiteral("开始日期："), QStringLiteral("start")),
                            PrintCell::value(QStringLiteral("结束日期："), QStringLiteral("end"))},
                           10))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("序号"), 1),
                            PrintCell::text(QStringLiteral("操作人员"), 3),
                            PrintCell::text(QStringLiteral("金额"), 3)},
                           10, true));
    doc.addBand(BandKind::Rows, QStringLiteral("汇总"))
        .add(PrintLine::of(
            {PrintCell::lineNumber(1), PrintCell::field({}, QStringLiteral("经手人"), 3),
             PrintCell::field({}, QStringLiteral("总金额"), 3)},
            10));
    // The detail section's heading and column titles sit in the Totals band after the grand total,
    // leading into the 明细 rows band that follows.
    doc.addBand(BandKind::Totals)
        .add(PrintLine::of({PrintCell::text(QStringLiteral("合计金额"), 4),
                            PrintCell::value({}, QStringLiteral("jine"), 3)},
                           10, true))
        .add(PrintLine::rule())
        .add(PrintLine::of({PrintCell::text(QStringLiteral("明细报表"))}, 12, true))
        .add(PrintLine::of(
            {PrintCell::text(QStringLiteral("序号"), 1),
             PrintCell::text(QStringLiteral("收款金额"), 2),
             PrintCell::text(QStringLiteral("操作人员"), 2),
             PrintCell::text(QStringLiteral("类别"), 3), PrintCell::text(QStringLiteral("日期"), 2),
             PrintCell::text(QStringLiteral("时间"), 2)},
            10, true));
    doc.addBand(BandKind::Rows, QStringLiteral("明细"))
        .add(PrintLine::of(
            {PrintCell::lineNumber(1), PrintCell::field({}, QStringLiteral("金额"), 2),
             PrintCell::field({}, QStringLiteral("经手人"), 2),
             PrintCell::field({}, QStringLiteral("类别"), 3),
             PrintCell::field({}, QStringLiteral("日期"), 2),
             PrintCell::field({}, QStringLiteral("时间"), 2)},
            10));
    // Prints the stamped time and a page count such as 2 of 5.
    doc.addBand(BandKind::PageFooter)
        .add(PrintLine::of(
            {PrintCell::printedAt({}, 4), PrintCell::pageNumber(1).right(),
             PrintCell::text(QStringLiteral("of"), 0.5).centred(), PrintCell::pageCount(1)},
            9));
    return doc;
}

void CollectionReport::previewDetailReport(const Listing& listing) {
    previewDetailReport(listing, rows(listing.period, listing.lastId));
}

void CollectionReport::previewDetailReport(const Listing& listing, const QList<JournalRow>& rows) {
    // Throws PrintError before building anything when no print backend is present.
    if (!context_.print) throw PrintError(QStringLiteral("打印功能不可用！"));
    context_.print->preview(detailReport(listing, rows));
}

PrintDocument CollectionReport::summaryTicket(const TicketTemplate& ticket,
                                              const Listing& listing) const {
    // Only a 120 mm template counts as wide: it puts both dates on one line and adds a 序号 column.
    // Any other width stacks the dates above a rule and drops the number column.
    const bool wide = ticket.widthMm == 120;
    // The standard 120 mm ticket keeps 5.5 mm on the left; the narrow set 2 mm.
    PrintDocument doc(QStringLiteral("收款报表"),
                      ticket.page(ticket.standard ? std::optional<qreal>(5.5) : std::nullopt));
    const QDateTime now = context_.clock.now();
    doc.setPrintedAt(now);
    // The shop name is the 店铺 of the first 小票 row by id, read again each time a ticket is built.
    const QString shop =
        context_.db.scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\" ORDER BY \"id\" LIMIT 1"))
            .toString();
    qint64 sum = 0;
    // The ticket's total is summed again from the listed operators with ExactSum::add instead of
    // being taken from listing.totals.
    for (const OperatorSum& row : listing.operators) sum = ExactSum::add(sum, row.amount);
    doc.setRows(QStringLiteral("汇总"), operatorPrintRows(listing.operators));

    doc.addBand(BandKind::Title)
        .add(PrintLine::of({PrintCell::text(shop).centred()}, 11, true))
        .add(PrintLine::of({PrintCell::text(QStringLiteral("收款报表")).centred()}, 11, true));
    PrintBand& header = doc.addBand(BandKind::PageHeader);
    const PrintCell start =
        PrintCell::text(QStringLiteral("开始日期:") + listing.period.startText());
    const PrintCell end = PrintCell::text(QStringLiteral("结束日期:") + listing.period.endText());
    if (wide) {
        header.add(PrintLine::of({start, end}));
    } else {
        header.add(PrintLine::of({start})).add(PrintLine::of({end})).add(PrintLine::rule());
    }
    QList<PrintCell> heads;
    if (wide) heads << PrintCell::text(QStringLiteral("序号"), 1);
    heads << PrintCell::text(QStringLiteral("收款员"), 2)
          << PrintCell::text(QStringLiteral("收款金额"), 2)
          << PrintCell::text(QStringLiteral("签字"), 2);
    header.add(PrintLine::of(heads, 9, true));

    // These cells must match the heads above one for one: the line number only when wide, then
    // 经手人, 总金额 and a blank 签字 cell for the operator to sign in.
    QList<PrintCell> cells;
    if (wide) cells << PrintCell::lineNumber(1);
    cells << PrintCell::field({}, QStringLiteral("经手人"), 2)
          << PrintCell::field({}, QStringLiteral("总金额"), 2) << PrintCell::text({}, 2);
    doc.addBand(BandKind::Rows, QStringLiteral("汇总")).add(PrintLine::of(cells));

    PrintBand& totals = doc.addBand(BandKind::Totals);
    totals.add(PrintLine::of({PrintCell::text(QStringLiteral("合计:") + money(sum))}, 9, true));
    // The printed date and time come from the same now passed to setPrintedAt, so the ticket's
    // stamps agree.
    const QString date = SqlValues::date(now.date());
    const QString time = SqlValues::time(now.time());
    if (wide) {
        totals.add(PrintLine::of(
            {PrintCell::text(QStringLiteral("打印日期时间:") + date + QLatin1Char(' ') + time)}));
    } else {
        totals.add(PrintLine::of({PrintCell::text(QStringLiteral("打印日期:") + date)}))
            .add(PrintLine::of({PrintCell::text(QStringLiteral("打印时间:") + time)}));
    }
    return doc;
}

void CollectionReport::printSummary(const Listing& listing) {
    TicketTemplateSet templates;
    // has80mm is cleared, so the set declares no 80 mm layout.
    templates.has80mm = false;
    // The builder captures listing by reference, so the listing must stay alive while print runs.
    templates.build = [this, &listing](const TicketTemplate& ticket) {
        return summaryTicket(ticket, listing);
    };
    ReceiptPrinter(context_).print(templates, ReceiptPrinter::Copies::ReportPrompt);
}
