#include "platform/db/connection.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>

#include "platform/db/dberror.h"

namespace {
QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    return text;
}
}  // namespace

Connection::Connection(const QString& name) : name_(name) {
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
}

Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(name_);
}

void Connection::open(const QString& file) {
    QSqlDatabase db = database();
    db.close();
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) throw DbError(QStringLiteral("无法打开数据库：") + errorText(db.lastError()));
}

void Connection::close() {
    if (inTransaction_) rollbackTransaction();
    if (QSqlDatabase::contains(name_)) QSqlDatabase::database(name_, false).close();
}

bool Connection::isOpen() const { return database().isOpen(); }

QString Connection::fileName() const { return database().databaseName(); }

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

sqlite3* Connection::handle() const {
    const QVariant v = database().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw DbError(errorText(query.lastError()));
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec()) throw DbError(errorText(query.lastError()));
    return query;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) const {
    QSqlQuery query = exec(sql, values);
    if (!query.next()) return {};
    return query.value(0);
}

int Connection::changes() const {
    sqlite3* h = handle();
    return h ? sqlite3_changes(h) : 0;
}

void Connection::beginImmediate() {
    if (inTransaction_)
        throw DbError(QStringLiteral("已有一个数据库事务正在进行，不能再开始新的事务！"));
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
}

void Connection::commitTransaction() {
    exec(QStringLiteral("COMMIT"));
    inTransaction_ = false;
}

void Connection::rollbackTransaction() noexcept {
    if (!inTransaction_) return;
    inTransaction_ = false;
    QSqlQuery query(database());
    query.exec(QStringLiteral("ROLLBACK"));
}
