/*
 * Builds the SQL for the sales record window over the table 商品销售记录. One where helper turns a
 * Filter into SqlConditions, and both list and profit use it, so the profit always covers the same
 * lines the list shows. The column list renames the 备注 columns for display and hides 付款方式. The
 * payment condition matches the 会员 and 散客 texts that GoodsSale::apply writes into 付款方式.
 */
#include "goods/records/salesrecords.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/exactsum.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"

namespace {

// The column name is spliced into the SQL inside double quotes, so only fixed column names may be
// passed; both callers pass literals. Values come back as text in the SELECT's order.
QStringList distinctTexts(Connection& db, const QString& column) {
    QStringList out;
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT DISTINCT \"%1\" FROM \"商品销售记录\" ORDER BY \"%1\"").arg(column));
    while (query.next()) out << query.value(0).toString();
    return out;
}

SqlConditions where(const SalesRecords::Filter& filter) {
    SqlConditions w;
    // The period condition is always added; SqlConditions receives allDates, from and to together.
    w.period(QStringLiteral("\"日期\""), {filter.allDates, filter.from, filter.to});
    // Goods hands both 商品编号 and 商品名称 to either with the one text, so a barcode and a name typed in
    // the box are both looked up.
    if (filter.goods)
        w.either(QStringLiteral("\"商品编号\""), QStringLiteral("\"商品名称\""), *filter.goods);
    if (filter.customer)
        w.either(QStringLiteral("\"会员卡号\""), QStringLiteral("\"会员姓名\""), *filter.customer);
    // Payment::All adds no condition; Cash matches 散客 and Card matches 会员, the texts
    // GoodsSale::apply stores.
    if (filter.payment == SalesRecords::Payment::Cash)
        w.equals(QStringLiteral("\"付款方式\""), QStringLiteral("散客"));
    else if (filter.payment == SalesRecords::Payment::Card)
        w.equals(QStringLiteral("\"付款方式\""), QStringLiteral("会员"));
    return w;
}

}  // namespace

QList<GridColumn> SalesRecords::columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The goods name column's footer shows the fixed text 合计 instead of a sum.
    GridColumn name = GridColumn::centredColumn("商品名称", nullptr, K::Text, F::Text);
    name.footerText = QStringLiteral("合计");
    name.freeText = true;
    GridColumn payment = GridColumn::centredColumn("付款方式");
    // 付款方式 is loaded with the rows but not shown.
    payment.hidden = true;
    return {GridColumn::centredColumn("会员卡号"),
            GridColumn::centredColumn("会员姓名", "顾客姓名"),
            GridColumn::centredColumn("备注2", "联系电话"),
            GridColumn::centredColumn("商品编号", "商品编号(条形码)"),
            name,
            GridColumn::centredColumn("单位"),
            GridColumn::centredColumn("进价", nullptr, K::Number),
            GridColumn::centredColumn("售价", nullptr, K::Number),
            GridColumn::centredColumn("数量", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("总进价", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("总售价", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("折扣"),
            GridColumn::centredColumn("折后金额", nullptr, K::Number, F::Sum),
            GridColumn::centredColumn("业务员"),
            GridColumn::centredColumn("日期"),
            GridColumn::centredColumn("时间"),
            GridColumn::centredColumn("经手人"),
            payment,
            GridColumn::centredColumn("备注1", "积分"),
            GridColumn::centredColumn("备注3", "录入时间")};
}

SqlStatement SalesRecords::list(const Filter& filter) {
    return where(filter).on(QStringLiteral("SELECT * FROM \"商品销售记录\""));
}

double SalesRecords::profit(Connection& db, const Filter& filter) {
    const SqlConditions w = where(filter);
    // Both sums are taken in millionths by ExactSum and subtracted as millionths before being
    // turned back into an amount. Example: sums of 18.7 总售价 and 12.3 总进价 give 6.4.
    QSqlQuery query = db.exec(QStringLiteral("SELECT %1, %2 FROM \"商品销售记录\"")
                                      .arg(ExactSum::millionths(QStringLiteral("\"总售价\"")),
                                           ExactSum::millionths(QStringLiteral("\"总进价\""))) +
                                  w.where(),
                              w.values());
    // A query that yields no row gives a profit of 0.
    if (!query.next()) return 0;
    return ExactSum::toAmount(ExactSum::subtract(ExactSum::toMillionths(query.value(0)),
                                                 ExactSum::toMillionths(query.value(1))));
}

QStringList SalesRecords::goodsNames(Connection& db) {
    return distinctTexts(db, QStringLiteral("商品名称"));
}

QStringList SalesRecords::customerNames(Connection& db) {
    return distinctTexts(db, QStringLiteral("会员姓名"));
}
