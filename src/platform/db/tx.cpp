/*
 * Wraps one write transaction on a Connection: the constructor begins it, commit() ends it, and
 * the destructor rolls back any transaction that was not committed, so an exception anywhere in a
 * writer undoes its work. insert() and update() build their statements from column lists, quoting
 * every name and binding every value. They check the columns against the table only when the
 * connection does not already keep that statement.
 */
#include "platform/db/tx.h"

#include <sqlite3.h>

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
    // Set only after COMMIT returns, so a COMMIT that throws leaves committed() false.
    committed_ = true;
}

void Tx::checkColumns(const QString& table, const ColumnValues& values) const {
    // An empty list would otherwise build "INSERT INTO t () VALUES ()", which SQLite cannot parse.
    if (values.isEmpty())
        throw DbError(QStringLiteral("没有给出要写入数据表“%1”的列！").arg(table));
    for (const auto& [column, value] : values)
        if (!connection_.hasColumn(table, column))
            throw DbError(QStringLiteral("数据表“%1”中没有列“%2”！").arg(table, column));
}

qint64 Tx::insert(const QString& table, const ColumnValues& values) {
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" (");
    QVariantList bound;
    bound.reserve(values.size());
    for (const auto& [column, value] : values) {
        // `bound` serves as the first-column test here: it is empty only before the first column
        // has been written.
        if (!bound.isEmpty()) sql += QLatin1String(", ");
        sql += quoteIdentifier(column);
        bound << value;
    }
    sql += QStringLiteral(") VALUES (");
    // One placeholder per column, so three columns give "?, ?, ?".
    for (qsizetype i = 0; i < values.size(); ++i)
        sql += i == 0 ? QLatin1String("?") : QLatin1String(", ?");
    sql += QLatin1Char(')');
    // A statement kept from an earlier run had its columns found then.
    if (!connection_.keeps(sql)) checkColumns(table, values);
    connection_.execute(sql, bound);
    sqlite3* h = connection_.handle();
    // The rowid of the latest successful insert on this handle, which here is the row just
    // written.
    return h ? sqlite3_last_insert_rowid(h) : 0;
}

int Tx::update(const QString& table, const ColumnValues& values, const QString& whereSql,
               const QVariantList& whereValues) {
    QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ");
    QVariantList bound;
    bound.reserve(values.size() + whereValues.size());
    for (const auto& [column, value] : values) {
        if (!bound.isEmpty()) sql += QLatin1String(", ");
        sql += quoteIdentifier(column) + QLatin1String(" = ?");
        bound << value;
    }
    // The WHERE values follow the SET values because their placeholders come later in the text.
    bound << whereValues;
    if (!whereSql.isEmpty()) sql += QLatin1String(" WHERE ") + whereSql;
    if (!connection_.keeps(sql)) checkColumns(table, values);
    connection_.execute(sql, bound);
    // Counts only the rows this statement modified; it is zero when the WHERE matches nothing.
    return connection_.changes();
}

int Tx::write(const QString& sql, const QVariantList& values) {
    connection_.execute(sql, values);
    return connection_.changes();
}
