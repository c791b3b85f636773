/*
 * Writes and reads operator rows with plain SQL on the shop's database. `addOperator` inserts the
 * row and sets each right column to 1 inside one transaction. `storedRights` reads columns 1 to 40
 * one query each. `columns` builds inclusive ranges to compare those sets against.
 */
#include "operatorfixture.h"

#include <QSqlQuery>

#include "platform/db/sqlidentifier.h"

namespace OperatorFixture {

void addOperator(TempShop& shop, const QString& code, const QString& name, const QString& password,
                 const QSet<int>& rights) {
    Tx tx(shop.db());
    tx.exec(
        QStringLiteral("INSERT INTO \"操作员\" (\"操作员\", \"姓名\", \"密码\") VALUES (?, ?, ?)"),
        {code, name, password});
    for (int column : rights) {
        // The right columns are named by bare numbers, so each is quoted as an identifier;
        // unquoted, SQL would read it as a numeric literal.
        tx.exec(QStringLiteral("UPDATE \"操作员\" SET %1 = 1 WHERE \"操作员\" = ?")
                    .arg(quoteIdentifier(QString::number(column))),
                {code});
    }
    tx.commit();
}

QSet<int> storedRights(TempShop& shop, const QString& code) {
    QSet<int> result;
    for (int column = 1; column <= 40; ++column) {
        const QVariant v =
            shop.db().scalar(QStringLiteral("SELECT %1 FROM \"操作员\" WHERE \"操作员\" = ?")
                                 .arg(quoteIdentifier(QString::number(column))),
                             {code});
        // Any value reading as 0, as an empty `QVariant` does, counts as not set, so an unknown
        // code yields an empty set.
        if (v.toInt() != 0) result.insert(column);
    }
    return result;
}

QString storedPassword(TempShop& shop, const QString& code) {
    return shop.db()
        .scalar(QStringLiteral("SELECT \"密码\" FROM \"操作员\" WHERE \"操作员\" = ?"), {code})
        .toString();
}

QSet<int> columns(int from, int to) {
    QSet<int> result;
    // Inclusive at both ends, so `columns(1, 7)` holds 7 numbers; `from` above `to` gives an empty
    // set.
    for (int c = from; c <= to; ++c) result.insert(c);
    return result;
}

}  // namespace OperatorFixture
