#include "platform/db/connection.h"

#include <sqlite3.h>

#include <QDebug>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QTime>
#include <algorithm>
#include <utility>

#include "platform/db/backgroundread.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlitebinding.h"
#include "platform/db/sqlvalues.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/diskproblem.h"

namespace {

QString errorText(const QSqlError& error) {
    // SQLite's "database or disk is full" (its primary code within the extended one)
    // is told in the operator's words.
    if ((error.nativeErrorCode().toInt() & 0xff) == SQLITE_FULL) return DiskProblem::fullDisk();
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    return text;
}

sqlite3_stmt* statementOf(const QSqlQuery& query) {
    const QVariant v = query.result() ? query.result()->handle() : QVariant();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(v.data());
    return nullptr;
}

// SQLite counts the journal_mode pragma as a write even when it only reports the
// mode; the report alone reads.
bool reportsJournalMode(const QString& sql) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*PRAGMA\\s+journal_mode\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

// Transactions begin and end through Tx alone: a stray BEGIN would leave the
// connection inside a transaction that no Tx knows of, a stray COMMIT would end
// one that its Tx still thinks open.
bool controlsTransaction(const QString& sql) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

// SQLite compares names without regard to ASCII case, and only ASCII case.
QString foldedName(const QString& name) {
    QString folded = name;
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return folded;
}

const QString kNotOpen = QStringLiteral("数据库未打开！");

// Finalizes a statement prepared through SQLite's own API on every way out.
struct StatementHandle {
    sqlite3_stmt* stmt = nullptr;
    ~StatementHandle() { sqlite3_finalize(stmt); }
};

}  // namespace

Connection::Connection(const QString& name) : name_(name) {
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
}

Connection::~Connection() {
    close();
    resumeReaders();
    if (source_) source_->readers_.remove(this);
    for (Connection* reader : std::as_const(readers_)) reader->source_ = nullptr;
    QSqlDatabase::removeDatabase(name_);
}

void Connection::open(const QString& file) {
    // Reads held while the connection was closed go on with the file opened now.
    resumeReaders();
    forgetKeptStatements();
    QSqlDatabase db = database();
    db.close();
    columns_.clear();
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) throw DbError(QStringLiteral("无法打开数据库：") + errorText(db.lastError()));
}

void Connection::close() {
    // A writing connection closes every connection the program has to its file.
    if (!isReader_) endReaders();
    endRead();
    if (inTransaction_) rollbackTransaction();
    forgetKeptStatements();
    columns_.clear();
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

std::unique_ptr<Connection> Connection::openReader() const {
    const QString file = fileName();
    if (!isOpen() || file.isEmpty() || file == QLatin1String(":memory:")) return nullptr;
    QSqlQuery mode = run(QStringLiteral("PRAGMA journal_mode"), {}, false);
    if (!mode.next() ||
        mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return nullptr;
    static int readerCount = 0;
    auto reader =
        std::make_unique<Connection>(QStringLiteral("%1-reader%2").arg(name_).arg(++readerCount));
    QSqlDatabase db = reader->database();
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"));
    reader->isReader_ = true;
    reader->source_ = this;
    readers_.insert(reader.get());
    // While the readers are held it opens with its first statement after.
    if (!readersHeld_) reader->openAsReader();
    return reader;
}

void Connection::openAsReader() const {
    QSqlDatabase db = database();
    if (!db.open()) throw DbError(QStringLiteral("无法打开数据库：") + errorText(db.lastError()));
    // Each open list has a reader, and each reader a page cache of its own: a small one,
    // since a list reads its rows once, in one pass.
    run(QStringLiteral("PRAGMA cache_size = -512"), {}, false);
}

void Connection::readyForStatement() const {
    if (readsHeld()) throw DbError(kNotOpen);
    if (database().isOpen()) return;
    if (!isReader_) throw DbError(kNotOpen);
    openAsReader();
}

void Connection::beginRead() {
    endRead();
    readyForStatement();
    run(QStringLiteral("BEGIN"), {}, false);
    reading_ = true;
    // The read begins with the first page read, not with BEGIN.
    run(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, false);
}

void Connection::endRead() noexcept {
    if (!reading_) return;
    reading_ = false;
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("ROLLBACK")))
        qWarning("ending a read failed: %s", qUtf8Printable(query.lastError().text()));
}

QList<Connection::ColumnOrigin> Connection::columnOrigins(const QString& select) const {
    try {
        readyForStatement();
    } catch (const DbError&) {
        return {};
    }
    sqlite3* db = handle();
    if (!db) return {};
    StatementHandle statement;
    const QByteArray text = select.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement.stmt, nullptr) !=
            SQLITE_OK ||
        !statement.stmt)
        return {};
    QList<ColumnOrigin> origins;
    for (int i = 0; i < sqlite3_column_count(statement.stmt); ++i) {
        ColumnOrigin origin;
        origin.name = QString::fromUtf8(sqlite3_column_name(statement.stmt, i));
        const char* table = sqlite3_column_table_name(statement.stmt, i);
        const char* column = sqlite3_column_origin_name(statement.stmt, i);
        const char* database = sqlite3_column_database_name(statement.stmt, i);
        if (table && column) {
            origin.table = QString::fromUtf8(table);
            origin.column = QString::fromUtf8(column);
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(db, database, table, column, nullptr, &collation,
                                              nullptr, nullptr, nullptr) == SQLITE_OK &&
                collation)
                origin.collation = QString::fromUtf8(collation);
        }
        origins << origin;
    }
    return origins;
}

void Connection::endReaders() noexcept {
    ++readersEnded_;
    readersHeld_ = true;
    // The reads of a list's ids and footer run on connections of their own.
    const QString file = fileName();
    if (heldFile_.isEmpty() && !file.isEmpty() && file != QLatin1String(":memory:")) {
        heldFile_ = file;
        BackgroundRead::holdReads(file);
    }
    for (Connection* reader : std::as_const(readers_)) {
        reader->endRead();
        // Closing finishes the statements still stepping, which would hold the read.
        reader->forgetKeptStatements();
        reader->database().close();
    }
}

void Connection::resumeReaders() {
    readersHeld_ = false;
    if (!heldFile_.isEmpty()) BackgroundRead::resumeReads(std::exchange(heldFile_, QString()));
}

QSqlQuery Connection::prepareStatement(const QString& sql, bool checkReadOnly) const {
    readyForStatement();
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw DbError(errorText(query.lastError()));
    const StatementObserver& observer = source_ ? source_->observer_ : observer_;
    if (checkReadOnly && observer) observer(sql);
    if (checkReadOnly && controlsTransaction(sql))
        throw DbError(QStringLiteral("不能直接开始或结束事务！\n%1").arg(sql));
    if (checkReadOnly && !inTransaction_) {
        // A statement SQLite cannot vouch for counts as a write.
        sqlite3_stmt* stmt = statementOf(query);
        if (!(stmt && sqlite3_stmt_readonly(stmt)) && !reportsJournalMode(sql))
            throw DbError(QStringLiteral("不能在事务之外修改数据库！\n%1").arg(sql));
    }
    return query;
}

namespace {

QString cellText(sqlite3_stmt* stmt, int column, Connection::Cell cell) {
    const int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL) return {};
    if (cell == Connection::Cell::Number && type != SQLITE_TEXT)
        return DecimalText::format(sqlite3_column_double(stmt, column));
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    if (cell != Connection::Cell::Time) return text;
    const QTime time = SqlValues::toTime(text);
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : text;
}

}  // namespace

QList<QStringList> Connection::textRows(const QString& sql, const QVariantList& values,
                                        const QList<Cell>& cells) const {
    readyForStatement();
    sqlite3* db = handle();
    if (!db) throw DbError(kNotOpen);
    if (observer_) observer_(sql);
    if (controlsTransaction(sql))
        throw DbError(QStringLiteral("不能直接开始或结束事务！\n%1").arg(sql));
    StatementHandle statement;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement.stmt, nullptr) !=
            SQLITE_OK ||
        !statement.stmt)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    if (!sqlite3_stmt_readonly(statement.stmt))
        throw DbError(QStringLiteral("不能在事务之外修改数据库！\n%1").arg(sql));
    for (int i = 0; i < values.size(); ++i) bindSqliteValue(statement.stmt, i + 1, values.at(i));

    QList<QStringList> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(cells.size());
        for (int c = 0; c < cells.size(); ++c) row << cellText(statement.stmt, c, cells.at(c));
        rows << row;
    }
    if (step != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    return rows;
}

namespace {

void execBound(QSqlQuery& query, const QVariantList& values) {
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec()) throw DbError(errorText(query.lastError()));
}

// The types the saves bind, which bindLikeDriver() binds exactly as Qt's SQLite driver
// does; a value of any other type goes the driver's own way.
bool bindsLikeDriver(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::QString:
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return true;
        default:
            return false;
    }
}

int bindLikeDriver(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (value.isNull()) return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
        case QMetaType::QString: {
            // The driver binds a null text as NULL.
            const QString* text = static_cast<const QString*>(value.constData());
            if (text->isNull()) return sqlite3_bind_null(stmt, index);
            return sqlite3_bind_text16(stmt, index, text->utf16(),
                                       int(text->size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(stmt, index, value.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt, index, value.toDouble());
        default:
            return sqlite3_bind_int64(stmt, index, value.toLongLong());
    }
}

// Binds and steps a statement that returns no rows to read, with the driver's binding
// and its error texts; false when a value is of a type only the driver binds.
bool stepBound(sqlite3_stmt* stmt, const QVariantList& values) {
    if (!stmt || !std::all_of(values.cbegin(), values.cend(), bindsLikeDriver)) return false;
    sqlite3* db = sqlite3_db_handle(stmt);
    auto failure = [db](int code) {
        if ((code & 0xff) == SQLITE_FULL) return DiskProblem::fullDisk();
        return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(db)));
    };
    sqlite3_reset(stmt);
    for (int i = 0; i < values.size(); ++i)
        if (const int code = bindLikeDriver(stmt, i + 1, values.at(i)); code != SQLITE_OK) {
            const QString text = failure(code);
            sqlite3_reset(stmt);
            throw DbError(text);
        }
    const int code = sqlite3_step(stmt);
    const QString text = code == SQLITE_DONE || code == SQLITE_ROW ? QString() : failure(code);
    sqlite3_reset(stmt);
    if (!text.isNull()) throw DbError(text);
    return true;
}

// Enough for the statements of the largest save; statements built from an operator's
// choices cannot make the connection keep them without bound.
constexpr size_t kKeptStatements = 64;

}  // namespace

QSqlQuery Connection::run(const QString& sql, const QVariantList& values,
                          bool checkReadOnly) const {
    QSqlQuery query = prepareStatement(sql, checkReadOnly);
    execBound(query, values);
    return query;
}

void Connection::runKept(const QString& sql, const QVariantList& values,
                         const std::function<void(QSqlQuery&)>& read) const {
    // Values that do not fill the statement's places are refused by the driver; such a
    // run does not go through a kept statement, where the last run's values would stay.
    auto fits = [&values](const QSqlQuery& query) {
        sqlite3_stmt* stmt = statementOf(query);
        return stmt && sqlite3_bind_parameter_count(stmt) == int(values.size());
    };
    auto runOnce = [&](QSqlQuery& query) {
        execBound(query, values);
        if (read) read(query);
    };
    auto kept = kept_.find(sql);
    // A kept statement of a database closed since has been finalized.
    if (kept != kept_.end() && !statementOf(kept->second.query)) {
        kept_.erase(kept);
        kept = kept_.end();
    }
    if (kept == kept_.end()) {
        QSqlQuery query = prepareStatement(sql, true);
        // A full cache is emptied, unless a statement of it is being read (a statement
        // run from inside another's `read`): then this one runs unkept.
        if (kept_.size() >= kKeptStatements && !inUse_) kept_.clear();
        if (!fits(query) || kept_.size() >= kKeptStatements) return runOnce(query);
        sqlite3_stmt* stmt = statementOf(query);
        const bool writes = !sqlite3_stmt_readonly(stmt) && !reportsJournalMode(sql);
        kept = kept_.emplace(sql, KeptStatement{std::move(query), writes}).first;
    } else if (kept->second.inUse || !fits(kept->second.query)) {
        // Run from inside its own `read` (the kept query is the one being read), or with
        // values that do not fit it.
        QSqlQuery query = prepareStatement(sql, true);
        return runOnce(query);
    } else {
        // The checks prepareStatement() makes; the text was checked when it was kept.
        const StatementObserver& observer = source_ ? source_->observer_ : observer_;
        if (observer) observer(sql);
        if (kept->second.writes && !inTransaction_)
            throw DbError(QStringLiteral("不能在事务之外修改数据库！\n%1").arg(sql));
    }
    QSqlQuery& query = kept->second.query;
    try {
        // A write nobody reads rows of runs on the kept statement itself: the driver's
        // binding costs more than the statement.
        if (!read && stepBound(statementOf(query), values)) return;
        execBound(query, values);
    } catch (...) {
        kept_.erase(sql);
        throw;
    }
    struct Finish {
        KeptStatement& kept;
        int& inUse;
        ~Finish() {
            kept.query.finish();
            kept.inUse = false;
            --inUse;
        }
    } finish{kept->second, inUse_};
    kept->second.inUse = true;
    ++inUse_;
    if (read) read(query);
}

void Connection::execute(const QString& sql, const QVariantList& values) const {
    runKept(sql, values, {});
}

void Connection::forgetKeptStatements() const { kept_.clear(); }

QSqlQuery Connection::exec(const QString& sql, const QVariantList& values) const {
    return run(sql, values, true);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) const {
    QVariant value;
    runKept(sql, values, [&value](QSqlQuery& query) {
        if (query.next()) value = query.value(0);
    });
    return value;
}

QStringList Connection::texts(const QString& sql, const QVariantList& values) const {
    QStringList texts;
    runKept(sql, values, [&texts](QSqlQuery& query) {
        while (query.next()) texts << query.value(0).toString();
    });
    return texts;
}

QSqlQuery Connection::prepare(const QString& sql) const { return prepareStatement(sql, true); }

int Connection::changes() const {
    sqlite3* h = handle();
    return h ? sqlite3_changes(h) : 0;
}

QVariant Connection::pragma(const QString& sql) {
    if (!sql.startsWith(QLatin1String("PRAGMA "), Qt::CaseInsensitive))
        throw DbError(QStringLiteral("不能在事务之外修改数据库！\n%1").arg(sql));
    QSqlQuery query = run(sql, {}, false);
    return query.next() ? query.value(0) : QVariant();
}

void Connection::beginImmediate() {
    if (inTransaction_)
        throw DbError(QStringLiteral("已有一个数据库事务正在进行，不能再开始新的事务！"));
    run(QStringLiteral("BEGIN IMMEDIATE"), {}, false);
    inTransaction_ = true;
}

void Connection::commitTransaction() {
    run(QStringLiteral("COMMIT"), {}, false);
    inTransaction_ = false;
}

void Connection::rollbackTransaction() noexcept {
    if (!inTransaction_) return;
    inTransaction_ = false;
    // Called on the way out of a failed save, where nothing can be thrown: a failed
    // ROLLBACK leaves a trace in the log instead.
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("ROLLBACK")))
        qWarning("ROLLBACK failed: %s", qUtf8Printable(query.lastError().text()));
}

bool Connection::hasColumn(const QString& table, const QString& column) const {
    const QString key = foldedName(table);
    const QString wanted = foldedName(column);
    auto found = columns_.constFind(key);
    if (found != columns_.constEnd() && found->contains(wanted)) return true;

    QSet<QString> names;
    QSqlQuery query = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (query.next()) names.insert(foldedName(query.value(0).toString()));
    if (names.isEmpty()) throw DbError(QStringLiteral("数据表“%1”不存在！").arg(table));
    const bool known = names.contains(wanted);
    columns_.emplace(key, std::move(names));
    return known;
}
