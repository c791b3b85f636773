/*
 * Describes the intake-history grid and builds its filtered query through SqlConditions. A date
 * period is always passed to period, and a code-or-name match is added only when a goods filter is
 * given. goodsNames lists the distinct goods names stored in intakes, sorted.
 */
#include "goods/records/intakerecords.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"

QList<GridColumn> IntakeRecords::columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    GridColumn name = GridColumn::centredColumn("商品名称", nullptr, K::Text, F::Text);
    name.footerText = QStringLiteral("合计");
    // The name and remark columns are the only ones marked freeText.
    name.freeText = true;
    GridColumn remark = GridColumn::centredColumn("备注");
    remark.freeText = true;
    return {GridColumn::centredColumn("商品编号", "商品编号(条形码)"),
            name,
            GridColumn::centredColumn("单位"),
            GridColumn::centredColumn("数量", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("进价", nullptr, K::Number),
            GridColumn::centredColumn("总进价", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("售价", nullptr, K::Number),
            GridColumn::centredColumn("总售价", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("日期"),
            GridColumn::centredColumn("经手人"),
            remark};
}

SqlStatement IntakeRecords::list(const Filter& filter) {
    SqlConditions where;
    where.period(QStringLiteral("\"日期\""), {filter.allDates, filter.from, filter.to});
    // With no goods filter, no code-or-name condition is added and every goods is listed.
    if (filter.goods)
        where.either(QStringLiteral("\"商品编号\""), QStringLiteral("\"商品名称\""), *filter.goods);
    return where.on(QStringLiteral("SELECT * FROM \"商品入库记录\""));
}

QStringList IntakeRecords::goodsNames(Connection& db) {
    QStringList out;
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT DISTINCT \"商品名称\" FROM \"商品入库记录\" ORDER BY \"商品名称\""));
    while (query.next()) out << query.value(0).toString();
    return out;
}
