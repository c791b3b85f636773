/*
 * Changes a goods row's stock by its code as a relative update within a transaction, and checks
 * how many rows the last statement changed.
 */
#include "goods/stock/goodsstock.h"

#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "shell/common/shopevents.h"

void GoodsStock::add(Tx& tx, const QString& code, double quantity) {
    adjust(tx, code, quantity);
    // The check comes after the update, so its DbError rolls the update back with the rest of the
    // caller's transaction. For example, two rows with the code make changes() 2 and raise the
    // second message.
    requireOneRow(tx, code);
}

int GoodsStock::adjust(Tx& tx, const QString& code, double quantity) {
    ShopEvents::markGoods(tx);
    return tx.write(
        QStringLiteral("UPDATE \"商品管理\" SET \"数量\" = ROUND(COALESCE(\"数量\", 0) + ?, 6) "
                       "WHERE \"商品编号\" = ?"),
        {quantity, code});
}

void GoodsStock::requireOneRow(Tx& tx, const QString& code) {
    const int changed = tx.connection().changes();
    if (changed == 1) return;
    if (changed == 0)
        throw DbError(
            QStringLiteral("库存中没有商品编号(条形码)为“%1”的商品，本次操作没有保存！").arg(code));
    throw DbError(
        QStringLiteral(
            "库存中商品编号(条形码)为“%1”的商品有%2条，无法确定是哪一条，本次操作没有保存！")
            .arg(code)
            .arg(changed));
}
