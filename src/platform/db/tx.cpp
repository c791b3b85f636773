#include "platform/db/tx.h"

#include <sqlite3.h>

#include <QStringList>

#include "platform/db/dberror.h"
#include "platform/db/sqlidentifier.h"

Tx::Tx(Connection& connection) : connection_(connection) { connection_.beginImmediate(); }

Tx::~Tx() {
    if (!committed_) connection_.rollbackTransaction();
}

void Tx::commit() {
    try {
        connection_.commitTransaction();
    } catch (...) {
        connection_.rollbackTransaction();
        throw;
    }
    committed_ = true;
}

void Tx::checkColumns(const QString& table, const ColumnValues& values) const {
    if (values.isEmpty())
        throw DbError(QStringLiteral("没有给出要写入数据表“%1”的列！").arg(table));
    for (const auto& [column, value] : values)
        if (!connection_.hasColumn(table, column))
            throw DbError(QStringLiteral("数据表“%1”中没有列“%2”！").arg(table, column));
}

qint64 Tx::insert(const QString& table, const ColumnValues& values) {
    checkColumns(table, values);
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    columns.reserve(values.size());
    marks.reserve(values.size());
    bound.reserve(values.size());
    for (const auto& [column, value] : values) {
        columns << quoteIdentifier(column);
        marks << QStringLiteral("?");
        bound << value;
    }
    connection_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoteIdentifier(table), columns.join(QLatin1String(", ")),
                                 marks.join(QLatin1String(", "))),
                        bound);
    sqlite3* h = connection_.handle();
    return h ? sqlite3_last_insert_rowid(h) : 0;
}

int Tx::update(const QString& table, const ColumnValues& values, const QString& whereSql,
               const QVariantList& whereValues) {
    checkColumns(table, values);
    QStringList sets;
    QVariantList bound;
    sets.reserve(values.size());
    bound.reserve(values.size() + whereValues.size());
    for (const auto& [column, value] : values) {
        sets << quoteIdentifier(column) + QLatin1String(" = ?");
        bound << value;
    }
    bound << whereValues;
    QString sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(quoteIdentifier(table), sets.join(QLatin1String(", ")));
    if (!whereSql.isEmpty()) sql += QLatin1String(" WHERE ") + whereSql;
    connection_.execute(sql, bound);
    return connection_.changes();
}
