/*
 * Describes the stock-intake history grid and builds its query. It gives the column list, a SELECT
 * on the intake table filtered by date range and by goods code or name through RecordCriteria, and
 * the distinct goods names stored there, sorted.
 */
#include "goods/intakerecords.h"

#include <QSqlQuery>

#include "goods/recordcriteria.h"
#include "platform/db/connection.h"

namespace {

// Every column comes out centred. The title falls back to the field name when none is given, so
// column("单位") is titled 单位.
GridColumn column(const char* field, const char* title = nullptr,
                  GridColumn::Kind kind = GridColumn::Kind::Text,
                  GridColumn::Footer footer = GridColumn::Footer::None) {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.title = title ? QString::fromUtf8(title) : c.field;
    c.kind = kind;
    c.footer = footer;
    c.centred = true;
    return c;
}

}  // namespace

QList<GridColumn> IntakeRecords::columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The name column's footer shows the fixed text 合计, while the quantity and both total columns
    // show sums.
    GridColumn name = column("商品名称", nullptr, K::Text, F::Text);
    name.footerText = QStringLiteral("合计");
    return {column("商品编号", "商品编号(条形码)"),
            name,
            column("单位"),
            column("数量", nullptr, K::Number, F::Sum),
            column("进价", nullptr, K::Number),
            column("总进价", nullptr, K::Number, F::Sum),
            column("售价", nullptr, K::Number),
            column("总售价", nullptr, K::Number, F::Sum),
            column("日期"),
            column("经手人"),
            column("备注")};
}

IntakeRecords::Statement IntakeRecords::list(const Filter& filter) {
    RecordCriteria::Where w;
    w.dates(filter.allDates, filter.from, filter.to);
    w.either(QStringLiteral("商品编号"), QStringLiteral("商品名称"), filter.goods);
    // The SQL text and its values are returned separately so that the values are bound, not
    // spliced into the text.
    return {QStringLiteral("SELECT * FROM \"商品入库记录\"") + w.sql(), w.values};
}

QStringList IntakeRecords::goodsNames(Connection& db) {
    QStringList out;
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT DISTINCT \"商品名称\" FROM \"商品入库记录\" ORDER BY \"商品名称\""));
    while (query.next()) out << query.value(0).toString();
    return out;
}
