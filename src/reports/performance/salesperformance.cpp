/*
 * Turns a performance filter into SQL for each kind's summary and detail, and lists both grids'
 * columns. sourceOf fixes each kind's table, date column, amount column and optional fixed
 * condition. conditionsOf combines that with the filter into one SqlConditions. summary and detail
 * both build on conditionsOf, so a summary total and its detail window cover the same rows. filter
 * turns the dialog's boxes into a Filter and trims the typed name in place.
 */
#include "reports/performance/salesperformance.h"

#include "platform/db/exactsum.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlidentifier.h"
#include "reports/records/itemrows.h"

namespace {

// fixedCondition is literal SQL with its value written inline, so it adds no bound values.
struct Source {
    QString table;
    QString dateColumn;
    QString amountColumn;
    QString fixedCondition;  // empty for none
};

// Receiving skips cancelled items, the two credit kinds split 充值记录 on 新卡 = 1 or 0, and goods sales
// have no fixed condition.
Source sourceOf(SalesPerformance::Kind kind) {
    using Kind = SalesPerformance::Kind;
    switch (kind) {
        case Kind::Receiving:
            return {QStringLiteral("收衣明细"), QStringLiteral("收衣日期"),
                    QStringLiteral("总价格"), QStringLiteral("(\"撤单标志\" = '否')")};
        case Kind::NewCard:
            return {QStringLiteral("充值记录"), QStringLiteral("日期"), QStringLiteral("充值金额"),
                    QStringLiteral("(\"新卡\" = 1)")};
        case Kind::OldCard:
            return {QStringLiteral("充值记录"), QStringLiteral("日期"), QStringLiteral("充值金额"),
                    QStringLiteral("(\"新卡\" = 0)")};
        case Kind::Goods:
            return {QStringLiteral("商品销售记录"), QStringLiteral("日期"),
                    QStringLiteral("折后金额"), QString()};
    }
    // Reached only for a value outside the enumerators, which leaves every field empty.
    return {};
}

// The fixed condition, the dates and the salesperson.
SqlConditions conditionsOf(const Source& source, const SalesPerformance::Filter& filter) {
    SqlConditions where;
    // The conditions are added in a fixed order: the fixed condition, then the period on the
    // quoted date column, then the salesperson. where.values() returns the bound values in that
    // same order.
    if (!source.fixedCondition.isEmpty()) where.add(source.fixedCondition);
    where.period(quoteIdentifier(source.dateColumn), filter.period);
    if (filter.salesperson) {
        // An empty name matches both NULL and '', the same rows summary merges into its empty-name
        // group. A filter with no salesperson at all adds nothing here.
        if (filter.salesperson->isEmpty())
            where.add(QStringLiteral("(\"业务员\" IS NULL OR \"业务员\" = '')"));
        else
            where.equals(QStringLiteral("\"业务员\""), *filter.salesperson);
    }
    return where;
}

// A cost column the goods detail reads but neither shows nor exports.
GridColumn hiddenColumn(const char* field, GridColumn::Footer footer) {
    // The field doubles as the title, since the column is never shown.
    GridColumn c = GridColumn::centredColumn(field, field, GridColumn::Kind::Number, footer);
    c.hidden = true;
    return c;
}

}  // namespace

SalesPerformance::Filter SalesPerformance::filter(bool allDates, const QDate& from, const QDate& to,
                                                  bool allSalespeople, QString& name) {
    // The caller's string is trimmed in place, so " A " filters on "A" and the box can show "A"
    // afterwards.
    name = name.trimmed();
    Filter f;
    // When allDates is set, from and to are ignored.
    f.period = allDates ? ReportPeriod::everyDate() : ReportPeriod::between(from, to);
    // When every salesperson is wanted, the name is ignored and salesperson stays empty.
    if (!allSalespeople) f.salesperson = name;
    return f;
}

SalesPerformance::Statement SalesPerformance::summary(Kind kind, const Filter& filter) {
    const Source source = sourceOf(kind);
    const SqlConditions where = conditionsOf(source, filter);
    Statement s;
    s.values = where.values();
    // Summed per stored name (the column compares without case), then NULL and the
    // empty name made one group. Over every date an index gives the names in order;
    // within dates the date's index reads far fewer entries and the names are grouped
    // after it ("+" keeps the names' index from being chosen for its order).
    const QString groupKey =
        filter.period.allDates ? QStringLiteral("\"业务员\"") : QStringLiteral("+\"业务员\"");
    // The outer query groups on the coalesced name without case, so NULL rows and '' rows, or
    // names differing only in case, add into one row. Dividing the summed millionths by 1000000.0
    // gives back units: 12500000 becomes 12.5.
    s.sql = QStringLiteral(
                "SELECT COALESCE(\"业务员\", '') AS \"业务员\", SUM(\"m\") / 1000000.0 AS "
                "\"总金额\" FROM (SELECT \"业务员\", %1 AS \"m\" FROM \"%2\"%3 GROUP BY "
                "%4) GROUP BY COALESCE(\"业务员\", '') COLLATE NOCASE")
                .arg(ExactSum::millionths(
                         QStringLiteral("COALESCE(\"%1\", 0)").arg(source.amountColumn)),
                     source.table, where.where(), groupKey);
    // The statement has no ORDER BY; the grid sorts by 业务员 instead.
    s.order = {QStringLiteral("业务员")};
    return s;
}

// The summary's conditions are applied to every column of the same table, ordered by date and then
// id.
SalesPerformance::Statement SalesPerformance::detail(Kind kind, const Filter& filter) {
    const Source source = sourceOf(kind);
    return {
        conditionsOf(source, filter).on(QStringLiteral("SELECT * FROM \"%1\"").arg(source.table)),
        {source.dateColumn, QStringLiteral("id")}};
}

QList<GridColumn> SalesPerformance::summaryColumns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    return {GridColumn::centredColumn("业务员", "业务员", K::Text, F::Text, "合计"),
            GridColumn::centredColumn("总金额", "金额", K::Number, F::Sum)};
}

// Receiving reuses ItemRows' columns and inserts the promised time under its own title before 备注1.
// Goods hides both cost columns, yet 总进价 keeps its sum footer.
QList<GridColumn> SalesPerformance::detailColumns(Kind kind) {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    switch (kind) {
        case Kind::Receiving:
            // This list alone titles the promised time a date.
            return ItemRows::columns({"业务员",   "收衣单号", "会员卡号", "顾客姓名",   "联系电话",
                                      "服装类型", "服务项目", "品牌",     "服装颜色",   "附件",
                                      "备注",     "折前价格", "折扣",     "价格",       "数量",
                                      "总价格",   "收衣日期", "收衣时间", "收衣经手人", "衣架"}) +
                   QList<GridColumn>{GridColumn::centredColumn("预计取衣时间", "预计取件日期")} +
                   ItemRows::columns({"备注1"});
        case Kind::NewCard:
        case Kind::OldCard:
            return {
                GridColumn::centredColumn("业务员", "业务员"),
                GridColumn::centredColumn("会员卡号", "会员卡号", K::Text, F::Text, "合计次数"),
                GridColumn::centredColumn("姓名", "姓名", K::Text, F::Count),
                GridColumn::centredColumn("日期", "日期"),
                GridColumn::centredColumn("时间", "时间", K::Text, F::Text, "合计金额"),
                GridColumn::centredColumn("充值金额", "充值金额", K::Number, F::Sum),
                GridColumn::centredColumn("实收金额", "实收金额", K::Number, F::Sum),
                GridColumn::centredColumn("备注", "备注"),
                GridColumn::centredColumn("经手人", "经手人"),
            };
        case Kind::Goods:
            return {
                GridColumn::centredColumn("业务员", "业务员"),
                GridColumn::centredColumn("会员卡号", "会员卡号"),
                GridColumn::centredColumn("会员姓名", "顾客姓名"),
                GridColumn::centredColumn("商品名称", "商品名称", K::Text, F::Text,
                                          "合计数量/金额"),
                GridColumn::centredColumn("单位", "单位"),
                hiddenColumn("进价", F::None),
                GridColumn::centredColumn("售价", "售价", K::Number),
                GridColumn::centredColumn("数量", "数量", K::Number, F::Sum),
                hiddenColumn("总进价", F::Sum),
                GridColumn::centredColumn("总售价", "总售价", K::Number, F::Sum),
                GridColumn::centredColumn("折扣", "折扣"),
                GridColumn::centredColumn("折后金额", "折后金额", K::Number, F::Sum),
                GridColumn::centredColumn("日期", "日期"),
                GridColumn::centredColumn("经手人", "经手人"),
                GridColumn::centredColumn("备注3", "录入时间"),
            };
    }
    // Reached only for a value outside the enumerators; it yields no columns.
    return {};
}
