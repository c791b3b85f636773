/*
 * Builds the sales-by-salesperson reports for four kinds of takings. sourceOf gives each kind its
 * table, date column, amount column and fixed condition. whereClause joins those with the period
 * and the salesperson into placeholders and values. summary() sums the amounts per salesperson,
 * and detail() lists the rows behind them. filter() normalises the operator's choices into the
 * Filter that both take, and the column functions describe the grids.
 */
#include "reports/salesperformance.h"

#include "platform/db/exactsum.h"

namespace {

struct Source {
    QString table;
    QString dateColumn;
    QString amountColumn;
    QString fixedCondition;  // empty for none
};

// NewCard and OldCard read the same table and are split by 新卡 1 or 0. Receiving keeps only rows
// whose 撤单标志 is '否', and Goods has no fixed condition.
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
    // A value outside the enum gives an empty Source, with an empty table name.
    return {};
}

// " WHERE …" of the fixed condition, the dates and the salesperson, with their values.
QString whereClause(const Source& source, const SalesPerformance::Filter& filter,
                    QVariantList& values) {
    QStringList conditions;
    if (!source.fixedCondition.isEmpty()) conditions << source.fixedCondition;
    // An empty period condition adds neither text nor values, which keeps the placeholders and
    // values aligned.
    const QString dates = filter.period.condition(QStringLiteral("\"%1\"").arg(source.dateColumn));
    if (!dates.isEmpty()) {
        conditions << dates;
        values << filter.period.values();
    }
    // No salesperson means no filter. An empty name matches rows whose 业务员 is NULL or ''. Any
    // other name is bound as a value.
    if (filter.salesperson) {
        if (filter.salesperson->isEmpty()) {
            conditions << QStringLiteral("(\"业务员\" IS NULL OR \"业务员\" = '')");
        } else {
            conditions << QStringLiteral("(\"业务员\" = ?)");
            values << *filter.salesperson;
        }
    }
    // With no conditions the caller appends nothing. For example, Goods over every date for all
    // salespeople gives SELECT * FROM "商品销售记录".
    if (conditions.isEmpty()) return {};
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

GridColumn column(const char* field, const char* title,
                  GridColumn::Kind kind = GridColumn::Kind::Text,
                  GridColumn::Footer footer = GridColumn::Footer::None, const char* footerText = "",
                  bool hidden = false) {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.title = QString::fromUtf8(title);
    c.kind = kind;
    c.footer = footer;
    c.footerText = QString::fromUtf8(footerText);
    c.hidden = hidden;
    // Every column is centred.
    c.centred = true;
    return c;
}

}  // namespace

// The name is trimmed in place, so the caller's text changes even when allSalespeople makes it
// unused. A blank name without allSalespeople becomes the empty-name filter.
SalesPerformance::Filter SalesPerformance::filter(bool allDates, const QDate& from, const QDate& to,
                                                  bool allSalespeople, QString& name) {
    name = name.trimmed();
    Filter f;
    f.period = allDates ? ReportPeriod::everyDate() : ReportPeriod::between(from, to);
    if (!allSalespeople) f.salesperson = name;
    return f;
}

SalesPerformance::Statement SalesPerformance::summary(Kind kind, const Filter& filter) {
    const Source source = sourceOf(kind);
    Statement s;
    // whereClause appends its values to s.values. Its placeholders all sit in the inner query, so
    // they come before any other value.
    const QString where = whereClause(source, filter, s.values);
    // Summed per stored name (the column compares without case) where an index can
    // give the names in order, then NULL and the empty name made one group.
    s.select = QStringLiteral(
                   "SELECT COALESCE(\"业务员\", '') AS \"业务员\", SUM(\"m\") / 1000000.0 AS "
                   "\"总金额\" FROM (SELECT \"业务员\", %1 AS \"m\" FROM \"%2\"%3 GROUP BY "
                   "\"业务员\") GROUP BY COALESCE(\"业务员\", '') COLLATE NOCASE")
                   .arg(ExactSum::millionths(
                            QStringLiteral("COALESCE(\"%1\", 0)").arg(source.amountColumn)),
                        source.table, where);
    s.order = {QStringLiteral("业务员")};
    return s;
}

SalesPerformance::Statement SalesPerformance::detail(Kind kind, const Filter& filter) {
    const Source source = sourceOf(kind);
    Statement s;
    const QString where = whereClause(source, filter, s.values);
    s.select = QStringLiteral("SELECT * FROM \"%1\"%2").arg(source.table, where);
    // Rows of one date keep id order.
    s.order = {source.dateColumn, QStringLiteral("id")};
    return s;
}

QList<GridColumn> SalesPerformance::summaryColumns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The name column's footer shows 合计 and the amount column's footer shows the sum.
    return {column("业务员", "业务员", K::Text, F::Text, "合计"),
            column("总金额", "金额", K::Number, F::Sum)};
}

QList<GridColumn> SalesPerformance::detailColumns(Kind kind) {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    switch (kind) {
        case Kind::Receiving:
            return {
                column("业务员", "业务员"),
                column("收衣单号", "收件单号"),
                column("会员卡号", "会员卡号"),
                column("顾客姓名", "顾客姓名"),
                column("联系电话", "联系电话"),
                column("服装类型", "物品名称"),
                column("服务项目", "服务项目"),
                column("品牌", "品牌"),
                column("服装颜色", "颜色"),
                column("附件", "附件"),
                column("备注", "备注(瑕疵)", K::Text, F::Text, "合计数量/价格"),
                column("折前价格", "折前价格", K::Number),
                column("折扣", "折扣", K::Number),
                column("价格", "折后价格", K::Number),
                column("数量", "数量", K::Number, F::Sum),
                column("总价格", "总价格", K::Number, F::Sum),
                column("收衣日期", "收件日期"),
                column("收衣时间", "收件时间"),
                column("收衣经手人", "收件经手人"),
                column("衣架", "牌号"),
                column("预计取衣时间", "预计取件日期"),
                column("备注1", "录入时间"),
            };
        case Kind::NewCard:
        case Kind::OldCard:
            return {
                column("业务员", "业务员"),
                column("会员卡号", "会员卡号", K::Text, F::Text, "合计次数"),
                column("姓名", "姓名", K::Text, F::Count),
                column("日期", "日期"),
                column("时间", "时间", K::Text, F::Text, "合计金额"),
                column("充值金额", "充值金额", K::Number, F::Sum),
                column("实收金额", "实收金额", K::Number, F::Sum),
                column("备注", "备注"),
                column("经手人", "经手人"),
            };
        case Kind::Goods:
            return {
                column("业务员", "业务员"),
                column("会员卡号", "会员卡号"),
                column("会员姓名", "顾客姓名"),
                column("商品名称", "商品名称", K::Text, F::Text, "合计数量/金额"),
                column("单位", "单位"),
                column("进价", "进价", K::Number, F::None, "", true),
                column("售价", "售价", K::Number),
                column("数量", "数量", K::Number, F::Sum),
                column("总进价", "总进价", K::Number, F::Sum, "", true),
                column("总售价", "总售价", K::Number, F::Sum),
                column("折扣", "折扣"),
                column("折后金额", "折后金额", K::Number, F::Sum),
                column("日期", "日期"),
                column("经手人", "经手人"),
                column("备注3", "录入时间"),
            };
    }
    return {};
}
