/*
 * Reads one row of the 服装类型 table, either by quick code or by item name and service, and turns it
 * into an Item through one shared helper. When several rows match, both queries take the one with
 * the lowest id, so a duplicate code or name always resolves to the same row.
 */
#include "orders/receiving/itemlookups.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/sys/decimaltext.h"

namespace {
// Columns are read by position, so both SELECT lists must keep name, service, price and discount
// flag in this order.
std::optional<ItemLookups::Item> firstItem(QSqlQuery& query) {
    if (!query.next()) return std::nullopt;
    ItemLookups::Item item;
    item.name = query.value(0).toString();
    item.service = query.value(1).toString();
    const QVariant price = query.value(2);
    // A NULL price stays empty rather than becoming "0"; any nonzero 享受折扣 counts as discounted.
    item.price = price.isNull() ? QString() : DecimalText::format(price.toDouble());
    item.discounted = query.value(3).toInt() != 0;
    return item;
}
}  // namespace

std::optional<ItemLookups::Item> ItemLookups::byCode(const QString& code) const {
    QSqlQuery query =
        db_.exec(QStringLiteral(
                     "SELECT \"服装类型\", \"服务项目\", \"价格\", \"享受折扣\" FROM \"服装类型\" "
                     "WHERE \"编号\" = ? ORDER BY \"id\" LIMIT 1"),
                 {code});
    return firstItem(query);
}

std::optional<ItemLookups::Item> ItemLookups::find(const QString& name,
                                                   const QString& service) const {
    QSqlQuery query =
        db_.exec(QStringLiteral(
                     "SELECT \"服装类型\", \"服务项目\", \"价格\", \"享受折扣\" FROM \"服装类型\" "
                     "WHERE \"服装类型\" = ? AND \"服务项目\" = ? ORDER BY \"id\" LIMIT 1"),
                 {name, service});
    return firstItem(query);
}
