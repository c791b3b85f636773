/*
 * Test helpers for comparing whole databases and writing set-up rows. dumpDatabase flattens every
 * table's rows into text lines. execOrFail runs one statement in its own committed transaction and
 * turns a refusal into a nonfatal test failure.
 */
#include "shopfixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/schema.h"
#include "platform/db/sqlidentifier.h"

// Each row becomes "table:col=value|col=value", with NULL for null cells. A skipColumns entry has
// the form "table.column", so "t.stamp" drops only the stamp column of t.
QStringList dumpDatabase(Connection& db, const QStringList& skipColumns) {
    QStringList rows;
    for (const QString& table : Schema::tableNames()) {
        QSqlQuery query =
            db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(quoteIdentifier(table)));
        while (query.next()) {
            QStringList cells;
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) {
                if (skipColumns.contains(table + QLatin1Char('.') + record.fieldName(i))) continue;
                const QVariant v = query.value(i);
                cells << record.fieldName(i) + QLatin1Char('=') +
                             (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            rows << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

void execOrFail(Connection& db, const QString& sql, const QVariantList& values) {
    try {
        Tx tx(db);
        tx.exec(sql, values);
        tx.commit();
    } catch (const DbError& e) {
        // The failure is nonfatal and the error is not rethrown, so the test keeps running after a
        // refused set-up statement.
        ADD_FAILURE() << sql.toStdString() << ": " << e.text().toStdString();
    }
}
