#include "shell/operators/operatorstore.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/session.h"
#include "shell/operators/operatorrights.h"

namespace {

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

QString rightsColumnList() {
    QStringList columns;
    for (int column = 1; column <= Session::kRightCount; ++column)
        columns << quoted(QString::number(column));
    return columns.join(QLatin1Char(','));
}

}  // namespace

QList<OperatorRecord> OperatorStore::all() const {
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
    QSqlQuery query = db_.exec(QStringLiteral("SELECT \"操作员\", \"姓名\", \"密码\", %1 FROM "
                                              "\"操作员\" WHERE \"操作员\" = ? ORDER BY \"id\"")
                                   .arg(rightsColumnList()),
                               {code});
    if (!query.next()) return std::nullopt;
    OperatorRecord record{
        query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), {}};
    for (int column = 1; column <= Session::kRightCount; ++column) {
        if (SqlValues::toBool(query.value(2 + column))) record.rights.insert(column);
    }
    return record;
}

void OperatorStore::insert(Tx& tx, const OperatorRecord& record) {
    QStringList columns{quoted(QStringLiteral("操作员")), quoted(QStringLiteral("姓名")),
                        quoted(QStringLiteral("密码"))};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    QVariantList values{record.code, record.name, record.password};
    for (int column : OperatorRights::columns()) {
        columns << quoted(QString::number(column));
        marks << QStringLiteral("?");
        values << SqlValues::yesNo(record.rights.contains(column));
    }
    tx.exec(QStringLiteral("INSERT INTO \"操作员\" (%1) VALUES (%2)")
                .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
}

int OperatorStore::update(Tx& tx, const QString& editedCode, const OperatorRecord& record) {
    QStringList sets{QStringLiteral("\"操作员\" = ?"), QStringLiteral("\"姓名\" = ?"),
                     QStringLiteral("\"密码\" = ?")};
    QVariantList values{record.code, record.name, record.password};
    for (int column : OperatorRights::columns()) {
        sets << quoted(QString::number(column)) + QStringLiteral(" = ?");
        values << SqlValues::yesNo(record.rights.contains(column));
    }
    values << editedCode;
    tx.exec(QStringLiteral("UPDATE \"操作员\" SET %1 WHERE \"操作员\" = ?")
                .arg(sets.join(QLatin1Char(','))),
            values);
    return tx.connection().changes();
}

int OperatorStore::setPassword(Tx& tx, const QString& code, const QString& password) {
    tx.exec(QStringLiteral("UPDATE \"操作员\" SET \"密码\" = ? WHERE \"操作员\" = ?"),
            {password, code});
    return tx.connection().changes();
}

int OperatorStore::remove(Tx& tx, const QString& code) {
    tx.exec(QStringLiteral("DELETE FROM \"操作员\" WHERE \"操作员\" = ?"), {code});
    return tx.connection().changes();
}
