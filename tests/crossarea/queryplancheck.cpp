#include "crossarea/queryplancheck.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantList>

#include "platform/db/connection.h"
#include "platform/db/tx.h"
#include "support/tempshop.h"

const QStringList kLargeTables = {"收衣明细",     "收衣单",      "会员信息", "充值记录",
                                  "会员刷卡记录", "流水记录",    "收款记录", "挂失记录",
                                  "商品入库记录", "商品销售记录"};

namespace {

// A scan of a partial index reads only the rows of its condition, however large the table.
bool readsPartialIndex(Tx& tx, const QString& table, const QString& detail) {
    static const QRegularExpression index(QStringLiteral(" USING (?:COVERING )?INDEX (\\S+)"));
    const QRegularExpressionMatch named = index.match(detail);
    return named.hasMatch() &&
           tx.connection()
               .scalar(QStringLiteral("SELECT \"partial\" FROM pragma_index_list(?) WHERE "
                                      "\"name\" = ?"),
                       {table, named.captured(1)})
               .toBool();
}

}  // namespace

QStringList fullScans(Connection& db, const QString& sql, const QStringList& allowed) {
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!where.match(sql).hasMatch()) return {};
    QStringList scanned;
    // Planning a write counts as one; the transaction is rolled back unused. The
    // plan does not depend on the values, so every placeholder gets a null.
    Tx tx(db);
    QSqlQuery plan = tx.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                             QVariantList(sql.count(QLatin1Char('?'))));
    while (plan.next()) {
        const QString detail = plan.value(3).toString();
        for (const QString& table : kLargeTables)
            if (!allowed.contains(table) &&
                (detail == QStringLiteral("SCAN ") + table ||
                 detail.startsWith(QStringLiteral("SCAN ") + table + QLatin1Char(' '))) &&
                !readsPartialIndex(tx, table, detail))
                scanned << table + QStringLiteral(": ") + detail;
    }
    return scanned;
}

QStringList statementsOf(TempShop& shop, const std::function<void(TempShop&)>& call) {
    QStringList seen;
    shop.db().setStatementObserver([&seen](const QString& sql) {
        if (!seen.contains(sql)) seen << sql;
    });
    call(shop);
    shop.db().setStatementObserver({});
    return seen;
}
