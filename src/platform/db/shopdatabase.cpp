#include "platform/db/shopdatabase.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/tx.h"
#include "platform/sys/shoppaths.h"

namespace {

QString sqliteError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

bool hasBackups(const ShopPaths& paths) {
    const QDir dir(paths.backupFolder());
    return dir.exists() && !dir.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

// Reads one integer pragma through a read-only handle.
bool readIntPragma(sqlite3* db, const char* sql, int* out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) *out = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

ShopDatabase::ShopDatabase(Connection& connection, const ShopPaths& paths)
    : connection_(connection), paths_(paths) {}

ShopDatabase::~ShopDatabase() = default;

void ShopDatabase::open(const Seeder& seedNewShop) {
    const QString file = paths_.databaseFile();
    const bool exists = QFileInfo::exists(file);
    if (!exists && hasBackups(paths_))
        throw Refused{QStringLiteral("The database is missing although backups exist.")};
    if (!paths_.ensureFolders())
        throw Refused{QStringLiteral("The shop folder cannot be created.")};

    lock_ = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) throw Refused{QStringLiteral("Another program holds the database.")};

    if (exists)
        openExisting();
    else
        createNewShop(seedNewShop);
}

bool ShopDatabase::isShopDatabaseFile(const QString& file, QString* reason) {
    auto refuse = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    if (!QFileInfo(file).isFile()) return refuse(QStringLiteral("no such file"));
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString why = db ? sqliteError(db) : QStringLiteral("cannot open");
        sqlite3_close(db);
        return refuse(why);
    }
    sqlite3_busy_timeout(db, 2000);
    int applicationId = 0;
    int version = 0;
    bool ok = readIntPragma(db, "PRAGMA application_id", &applicationId) &&
              readIntPragma(db, "PRAGMA user_version", &version);
    QString why;
    if (!ok) {
        why = sqliteError(db);
    } else if (applicationId != Schema::kApplicationId) {
        ok = false;
        why = QStringLiteral("not a database of this program");
    } else if (version < 1 || version > Schema::kCurrentVersion) {
        ok = false;
        why = QStringLiteral("unknown schema version %1").arg(version);
    } else {
        sqlite3_stmt* stmt = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
             sqlite3_step(stmt) == SQLITE_ROW &&
             qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        if (!ok) why = stmt ? sqliteError(db) : QStringLiteral("damaged");
        if (why.isEmpty() || why == QLatin1String("not an error")) why = QStringLiteral("damaged");
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok ? true : refuse(why);
}

void ShopDatabase::applyPragmas(Connection& connection) {
    // Session settings, outside any transaction (journal_mode cannot change in one).
    connection.pragma(QStringLiteral("PRAGMA journal_mode = WAL"));
    connection.pragma(QStringLiteral("PRAGMA synchronous = FULL"));
    connection.pragma(QStringLiteral("PRAGMA busy_timeout = 5000"));
    const QString mode = connection.pragma(QStringLiteral("PRAGMA journal_mode")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("The database cannot use its write-ahead log."));
}

void ShopDatabase::openExisting() {
    const QString file = paths_.databaseFile();
    QString reason;
    if (!isShopDatabaseFile(file, &reason)) throw Refused{reason};
    try {
        connection_.open(file);
        const int version = connection_.scalar(QStringLiteral("PRAGMA user_version")).toInt();
        applyPragmas(connection_);
        if (version < Schema::kCurrentVersion) Schema::migrate(connection_, version);
    } catch (const DbError& e) {
        connection_.close();
        throw Refused{e.text()};
    }
}

void ShopDatabase::createNewShop(const Seeder& seed) {
    const QString file = paths_.databaseFile();
    try {
        connection_.open(file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        applyPragmas(connection_);
        Tx tx(connection_);
        Schema::create(tx);
        if (seed) seed(tx);
        tx.commit();
        created_ = true;
    } catch (const DbError& e) {
        connection_.close();
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        throw Refused{e.text()};
    }
}
