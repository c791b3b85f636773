/*
 * Reads the cash book back. It builds the filtered SELECT that the report dialog lists, gives the
 * choice lists with the no-condition item first, and deletes an entry. It also builds the A4 print
 * document over the rows as listed. Deletion goes through CommandRunner::conclude into the private
 * prepare, apply and finish. prepare holds the administrator check and the question. apply, in one
 * Tx, adds a reversing row to 收款记录 and removes the entry, and finish reports success.
 */
#include "reports/cashbook/incomeexpensereport.h"

#include <QSqlQuery>

#include "platform/db/exactsum.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/tx.h"
#include "platform/print/printbackend.h"
#include "platform/print/printerror.h"
#include "platform/sys/decimaltext.h"
#include "reports/cashbook/cashbook.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/settings/appearancesettings.h"

// The first item of both choice lists; a filter holding this text adds no condition on that
// column.
const QString IncomeExpenseReport::kEverything = QStringLiteral("查询全部");

SqlStatement IncomeExpenseReport::statement(const Filter& filter) {
    SqlConditions where;
    where.period(QStringLiteral("\"日期\""), filter.period);
    // A column takes an equality condition only when its filter text differs from kEverything. For
    // example, payer kEverything with description "房租" gives the period condition plus 支出说明 = the
    // bound "房租".
    if (filter.description != kEverything)
        where.equals(QStringLiteral("\"支出说明\""), filter.description);
    if (filter.payer != kEverything) where.equals(QStringLiteral("\"提款人\""), filter.payer);
    return where.on(QStringLiteral("SELECT * FROM \"日常支出记录\""));
}

QStringList IncomeExpenseReport::payerChoices() const {
    // kEverything comes first, so index 0 of each box always means no condition.
    return QStringList{kEverything} + CashBook(context_).payers();
}

QStringList IncomeExpenseReport::descriptionChoices() const {
    return QStringList{kEverything} + CashBook(context_).descriptions();
}

Outcome IncomeExpenseReport::remove(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

std::variant<IncomeExpenseReport::RemovePlan, Outcome> IncomeExpenseReport::prepare(
    std::optional<qint64> id) const {
    // No entry listed: nothing to delete, and nothing to say. The boxes below are
    // shown here already.
    if (!id) return Outcome::cancelled();
    Prompt& prompt = context_.prompt;
    // requireAdministrator is given the prompt and the message, so the refusal comes back as
    // shownAlready and no second box is raised.
    if (!context_.session.requireAdministrator(
            prompt, kNoticeCaption, QStringLiteral("对不起，只有系统管理员有删除的权限！")))
        return Outcome::shownAlready({});
    // Answering Cancel ends as cancelled, and nothing is written.
    if (!prompt.okCancel(kNoticeCaption,
                         QStringLiteral("确实删除日常收入支出历史记录？该操作不可恢复！"),
                         Prompt::Icon::Question))
        return Outcome::cancelled();
    // The operator code is taken here, before the transaction, and becomes the reversal's 经手人.
    return RemovePlan{*id, context_.session.operatorCode()};
}

// The reversal carries the entry's own date and time, so the journal nets it out on the
// day the entry was made.
std::optional<Refusal> IncomeExpenseReport::apply(Tx& tx, const RemovePlan& plan) {
    // The entry is read inside the same transaction that deletes it, so the reversal uses the
    // amount as stored.
    QSqlQuery entry = tx.exec(
        QStringLiteral("SELECT \"支出金额\", \"日期\", \"时间\" FROM \"日常支出记录\" WHERE "
                       "\"id\" = ?"),
        {plan.id});
    // The id may no longer exist, for example when the entry was deleted from another window after
    // the list was loaded. In that case this refuses before anything is written.
    if (!entry.next())
        return Refusal{kNoticeCaption, QStringLiteral("该记录已不存在，没有删除任何记录！"),
                       Prompt::Icon::Error};
    // The reversal negates the stored amount. For example, an expense of -50 gives a +50 row in
    // 收款记录 under 收入/支出记录删除. The original journal row stays, and the two rows cancel out on the
    // entry's date.
    tx.insert(QStringLiteral("收款记录"),
              {{QStringLiteral("金额"), DecimalText::round6(-entry.value(0).toDouble())},
               {QStringLiteral("日期"), entry.value(1)},
               {QStringLiteral("时间"), entry.value(2)},
               {QStringLiteral("类别"), QStringLiteral("收入/支出记录删除")},
               {QStringLiteral("经手人"), plan.operatorCode}});
    // Deletes only after the reversal is inserted; both happen in this Tx.
    tx.exec(QStringLiteral("DELETE FROM \"日常支出记录\" WHERE \"id\" = ?"), {plan.id});
    return std::nullopt;
}

void IncomeExpenseReport::finish(const RemovePlan&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("日常收入支出历史记录删除完毕！"),
                            Prompt::Icon::Information);
}

PrintDocument IncomeExpenseReport::document(const QList<Line>& lines,
                                            const ReportPeriod& period) const {
    PrintDocument doc(QStringLiteral("日常收入/支出报表"), PageGeometry::a4Portrait());
    doc.setPrintedAt(context_.clock.now());
    QList<PrintRow> rows;
    // The total is kept in ExactSum's integer units, not by adding doubles, and is turned back
    // into an amount only for display.
    qint64 sum = 0;
    for (const Line& line : lines) {
        rows.append({{QStringLiteral("日期"), line.date},
                     {QStringLiteral("时间"), line.time},
                     {QStringLiteral("金额"), DecimalText::format(line.amount)},
                     {QStringLiteral("提款人"), line.payer},
                     {QStringLiteral("经手人"), line.handler},
                     {QStringLiteral("说明"), line.description}});
        sum = ExactSum::add(sum, ExactSum::fromAmount(line.amount));
    }
    // The rows are stored under 明细, the key that the Rows band below reads. start, end and sum are
    // values that the PrintCell::value cells name.
    doc.setRows(QStringLiteral("明细"), rows);
    doc.setValue(QStringLiteral("start"), period.startText());
    doc.setValue(QStringLiteral("end"), period.endText());
    doc.setValue(QStringLiteral("sum"), DecimalText::format(ExactSum::toAmount(sum)));

    const QString title =
        context_.settings.text(AppearanceSettings::kShopName) + QStringLiteral("收入/支出报表");
    // The title is the shop name from the appearance settings followed by 收入/支出报表.
    doc.addBand(BandKind::Title).add(PrintLine::of({PrintCell::text(title).centred()}, 16, true));
    doc.addBand(BandKind::PageHeader)
        .add(PrintLine::of({PrintCell::value(QStringLiteral("开始日期："), QStringLiteral("start")),
                            PrintCell::value(QStringLiteral("结束日期："), QStringLiteral("end"))},
                           10))
        .add(PrintLine::of(
            {PrintCell::text(QStringLiteral("序号"), 1), PrintCell::text(QStringLiteral("日期"), 2),
             PrintCell::text(QStringLiteral("时间"), 2),
             PrintCell::text(QStringLiteral("收入/支出金额"), 2),
             PrintCell::text(QStringLiteral("提款人/交款人"), 2),
             PrintCell::text(QStringLiteral("经手人"), 2),
             PrintCell::text(QStringLiteral("支出/收入说明"), 3)},
            10, true));
    doc.addBand(BandKind::Rows, QStringLiteral("明细"))
        .add(PrintLine::of(
            {PrintCell::lineNumber(1), PrintCell::field({}, QStringLiteral("日期"), 2),
             PrintCell::field({}, QStringLiteral("时间"), 2),
             PrintCell::field({}, QStringLiteral("金额"), 2),
             PrintCell::field({}, QStringLiteral("提款人"), 2),
             PrintCell::field({}, QStringLiteral("经手人"), 2),
             PrintCell::field({}, QStringLiteral("说明"), 3)},
            10));
    // The total stands under the amount column: its cells span the rows' columns.
    doc.addBand(BandKind::Totals)
        .add(PrintLine::rule())
        .add(PrintLine::of({PrintCell::text(QStringLiteral("合计："), 5),
                            PrintCell::value({}, QStringLiteral("sum"), 2), PrintCell::text({}, 7)},
                           10, true));
    // The footer has the print time on the left and "page of pages" on the right.
    doc.addBand(BandKind::PageFooter)
        .add(PrintLine::of(
            {PrintCell::printedAt(QStringLiteral("打印日期："), 4),
             PrintCell::pageNumber(1).right(), PrintCell::text(QStringLiteral("of"), 0.5).centred(),
             PrintCell::pageCount(1)},
            9));
    return doc;
}

void IncomeExpenseReport::preview(const QList<Line>& lines, const ReportPeriod& period) {
    // With no print backend this throws PrintError rather than returning; the report dialog calls
    // it through guardedSlot.
    if (!context_.print) throw PrintError(QStringLiteral("打印功能不可用！"));
    context_.print->preview(document(lines, period));
}
