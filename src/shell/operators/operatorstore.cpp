/*
 * Reads and writes the operator table through the connection and a transaction with bound values.
 * find reads every right column from 1 to Session::kRightCount, while insert and update write only
 * the columns OperatorRights lists, so right columns without a box keep what the table holds.
 * update, setPassword and remove return the changed row count, which lets callers tell a vanished
 * row from a write.
 */
#include "shell/operators/operatorstore.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/session.h"
#include "shell/operators/operatorrights.h"

namespace {

QString rightsColumnList() {
    QStringList columns;
    for (int column = 1; column <= Session::kRightCount; ++column)
        columns << quoteIdentifier(QString::number(column));
    return columns.join(QLatin1Char(','));
}

// The operator's row: code, name, password and a Yes/No for each right column.
Tx::ColumnValues operatorRow(const OperatorRecord& record) {
    Tx::ColumnValues row{{QStringLiteral("操作员"), record.code},
                         {QStringLiteral("姓名"), record.name},
                         {QStringLiteral("密码"), record.password}};
    for (int column : OperatorRights::columns())
        row.append({QString::number(column), SqlValues::yesNo(record.rights.contains(column))});
    return row;
}

}  // namespace

QList<OperatorRecord> OperatorStore::all() const {
    // Only code, name and password are read; the rights set stays empty for the list.
    QSqlQuery query = db_.exec(
        QStringLiteral("SELECT \"操作员\", \"姓名\", \"密码\" FROM \"操作员\" ORDER BY \"id\""));
    QList<OperatorRecord> result;
    while (query.next()) {
        result.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), {}});
    }
    return result;
}

std::optional<OperatorRecord> OperatorStore::find(const QString& code) const {
    // Only the first matching row by id is read, since next() is called once.
    QSqlQuery query = db_.exec(QStringLiteral("SELECT \"操作员\", \"姓名\", \"密码\", %1 FROM "
                                              "\"操作员\" WHERE \"操作员\" = ? ORDER BY \"id\"")
                                   .arg(rightsColumnList()),
                               {code});
    if (!query.next()) return std::nullopt;
    OperatorRecord record{
        query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), {}};
    for (int column = 1; column <= Session::kRightCount; ++column) {
        // Values 0 to 2 are code, name and password, so right column 1 sits at value 3 and column
        // c at 2 + c.
        if (SqlValues::toBool(query.value(2 + column))) record.rights.insert(column);
    }
    return record;
}

void OperatorStore::insert(Tx& tx, const OperatorRecord& record) {
    tx.insert(QStringLiteral("操作员"), operatorRow(record));
}

int OperatorStore::update(Tx& tx, const QString& editedCode, const OperatorRecord& record) {
    // The WHERE binds editedCode, not record.code, so the row is found by its old code even if the
    // record carries another.
    return tx.update(QStringLiteral("操作员"), operatorRow(record),
                     QStringLiteral("\"操作员\" = ?"), {editedCode});
}

int OperatorStore::setPassword(Tx& tx, const QString& code, const QString& password) {
    tx.exec(QStringLiteral("UPDATE \"操作员\" SET \"密码\" = ? WHERE \"操作员\" = ?"),
            {password, code});
    // changes() reports the rows touched by this statement; 0 means no row had that code.
    return tx.connection().changes();
}

int OperatorStore::remove(Tx& tx, const QString& code) {
    tx.exec(QStringLiteral("DELETE FROM \"操作员\" WHERE \"操作员\" = ?"), {code});
    return tx.connection().changes();
}
