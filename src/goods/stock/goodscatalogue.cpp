/*
 * Builds the stock list's search statement and reads the goods table: what a search's rows are
 * worth, one row by its code, and the distinct units and intake remarks for the combo boxes. The
 * statement is built without a connection, so the grid that lists it and totals() run the same
 * text with the same values and so see the same rows.
 */
#include "goods/stock/goodscatalogue.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"

namespace {

// find() reads these columns back by position 0 to 6, so their order here and in find() must
// change together.
const QString kColumns =
    QStringLiteral("\"id\", \"商品编号\", \"商品名称\", \"单位\", \"进价\", \"售价\", \"数量\"");

}  // namespace

GoodsCatalogue::Search GoodsCatalogue::search(const QString& text) {
    const QString t = text.trimmed();
    const QString select =
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM \"商品管理\"");
    // An empty or all-space text gives the bare SELECT with no bound values, listing every row.
    if (t.isEmpty()) return {select, {}};
    // One pattern is bound three times, with backslash as the LIKE escape, so a match in code,
    // name or unit is enough.
    const QString pattern = SqlValues::containsPattern(t);
    return {select + QStringLiteral(" WHERE \"商品编号\" LIKE ? ESCAPE '\\' OR \"商品名称\" LIKE ? "
                                    "ESCAPE '\\' OR \"单位\" LIKE ? ESCAPE '\\'"),
            {pattern, pattern, pattern}};
}

GoodsCatalogue::Totals GoodsCatalogue::totals(Connection& db, const Search& search) {
    // A product with a missing factor is null, which SUM leaves out: it counts as 0.
    QSqlQuery query = db.exec(QStringLiteral("SELECT COALESCE(SUM(\"进价\" * \"数量\"), 0), "
                                             "COALESCE(SUM(\"售价\" * \"数量\"), 0) FROM (") +
                                  search.sql + QStringLiteral(")"),
                              search.values);
    Totals totals;
    if (query.next()) {
        totals.cost = query.value(0).toDouble();
        totals.sale = query.value(1).toDouble();
    }
    return totals;
}

std::optional<GoodsRow> GoodsCatalogue::find(Connection& db, const QString& code) {
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT ") + kColumns +
            QStringLiteral(" FROM \"商品管理\" WHERE \"商品编号\" = ? ORDER BY \"id\" LIMIT 1"),
        {code});
    // No row with the code gives nothing. With several rows, ORDER BY id takes the lowest id.
    if (!query.next()) return std::nullopt;
    GoodsRow row;
    row.id = query.value(0).toLongLong();
    row.code = query.value(1).toString();
    row.name = query.value(2).toString();
    row.unit = query.value(3).toString();
    row.costPrice = query.value(4).toDouble();
    row.salePrice = query.value(5).toDouble();
    row.quantity = query.value(6).toDouble();
    return row;
}

QStringList GoodsCatalogue::units(Connection& db) {
    return db.texts(QStringLiteral("SELECT DISTINCT \"单位\" FROM \"商品管理\" ORDER BY \"单位\""));
}

QStringList GoodsCatalogue::intakeRemarks(Connection& db) {
    return db.texts(
        QStringLiteral("SELECT DISTINCT \"备注\" FROM \"商品入库记录\" ORDER BY \"备注\""));
}
