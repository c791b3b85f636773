#include "platform/db/databasebackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>

#include "platform/db/dberror.h"
#include "platform/db/shopdatabase.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;

struct HandleCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

QString errorOf(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

Handle openHandle(const QString& file, int flags) {
    // An empty name would open a private temporary database instead of failing.
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("The database file %1 does not exist.")
                          .arg(QDir::toNativeSeparators(file)));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, flags, nullptr);
    Handle db(raw);
    if (rc != SQLITE_OK) throw DbError(errorOf(raw));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

// Runs a statement with one bound text, stepping it to the end.
void runWithText(sqlite3* db, const char* sql, const QString& text) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw DbError(errorOf(db));
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw DbError(errorOf(db));
}

// A file's contents reach the disk before it is renamed into place, so a crash
// never leaves a complete-looking name over an incomplete file.
bool syncFile(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace DatabaseBackup {

void writeCopy(const QString& liveFile, const QString& target) {
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DbError(
            QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));

    // VACUUM INTO wants a missing or empty file: the temporary file is created empty
    // beside the target, so the final rename stays within one file system.
    QTemporaryFile temp(folder + QLatin1Char('/') + targetInfo.fileName() +
                        QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open()) throw DbError(temp.errorString());
    const QString tempName = temp.fileName();
    temp.close();

    {
        Handle source = openHandle(liveFile, SQLITE_OPEN_READWRITE);
        runWithText(source.get(), "VACUUM INTO ?", tempName);
    }
    if (!syncFile(tempName))
        throw DbError(QStringLiteral("The backup could not be written to disk."));
    if (std::rename(QFile::encodeName(tempName).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw DbError(QStringLiteral("The backup could not be renamed to %1.")
                          .arg(QDir::toNativeSeparators(target)));
    temp.setAutoRemove(false);
    syncFolder(folder);
}

bool isRestorable(const QString& source, QString* reason) {
    if (!ShopDatabase::isShopDatabaseFile(source, reason)) return false;
    try {
        Handle db = openHandle(source, SQLITE_OPEN_READONLY);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check(1)", -1, &stmt, nullptr) !=
            SQLITE_OK)
            throw DbError(errorOf(db.get()));
        const bool ok =
            sqlite3_step(stmt) == SQLITE_ROW &&
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
        if (!ok) {
            if (reason) *reason = QStringLiteral("damaged");
            return false;
        }
    } catch (const DbError& e) {
        if (reason) *reason = e.text();
        return false;
    }
    return true;
}

void restoreInto(const QString& liveFile, const QString& source) {
    QString reason;
    if (!isRestorable(source, &reason)) throw DbError(reason);

    Handle from = openHandle(source, SQLITE_OPEN_READONLY);
    Handle to = openHandle(liveFile, SQLITE_OPEN_READWRITE);
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) throw DbError(errorOf(to.get()));
    // One step over all pages: the destination is written in a single transaction,
    // so an interruption leaves the live database as it was.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errstr(rc)));
}

}  // namespace DatabaseBackup
