/*
 * Helpers for the goods tests on top of TempShop. The constructor empties the goods, intake and
 * sale tables so each test starts with no rows. The helpers insert goods with bound values and
 * read single columns back.
 */
#include "goods/goodsfixture.h"

GoodsShop::GoodsShop() {
    emptyTables({QStringLiteral("商品管理"), QStringLiteral("商品入库记录"),
                 QStringLiteral("商品销售记录")});
}

void GoodsShop::addGoods(const QString& code, const QString& name, const QString& unit, double cost,
                         double sale, double quantity) {
    write(
        QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", \"进价\", "
                       "\"售价\", \"数量\") VALUES (?, ?, ?, ?, ?, ?)"),
        {code, name, unit, cost, sale, quantity});
}

// The column name is put into the SQL text as a quoted identifier, while the code is bound.
// COLLATE BINARY makes "abc" and "ABC" different codes.
QVariant GoodsShop::goods(const QString& code, const QString& column) {
    return db().scalar(QStringLiteral("SELECT \"%1\" FROM \"商品管理\" WHERE \"商品编号\" = ? "
                                      "COLLATE BINARY")
                           .arg(column),
                       {code});
}

// "Last" means the intake row with the highest id.
QVariant GoodsShop::lastIntake(const QString& column) {
    return db().scalar(
        QStringLiteral("SELECT \"%1\" FROM \"商品入库记录\" ORDER BY \"id\" DESC LIMIT 1")
            .arg(column));
}

QString GoodsShop::integrityCheck() {
    return db().scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

// Unit and remark are fixed values, and the date is today on the shop's clock.
IntakeEntry GoodsShop::entry(const QString& code, const QString& name, const QString& cost,
                             const QString& sale, const QString& quantity) const {
    return {code, name,     QStringLiteral("个"),   cost,
            sale, quantity, QStringLiteral("进货"), clock.today()};
}
