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
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("内存不足！");
}

enum class Access { Read, Write };

// Reading creates nothing beside the file, so a checked file is left as it was.
Handle openHandle(const QString& file, Access access) {
    // An empty name would open a private temporary database instead of failing.
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("数据库文件“%1”不存在！").arg(QDir::toNativeSeparators(file)));
    sqlite3* raw = nullptr;
    const int rc = access == Access::Read ? ShopDatabase::openReadOnly(file, &raw)
                                          : sqlite3_open_v2(QFile::encodeName(file).constData(),
                                                            &raw, SQLITE_OPEN_READWRITE, nullptr);
    Handle db(raw);
    if (rc != SQLITE_OK) throw DbError(QStringLiteral("无法打开数据库文件：") + errorOf(raw));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

// Pages copied per step: a few megabytes, so the caller hears from the copy several
// times a second.
constexpr int kPagesPerStep = 2048;
// Virtual machine instructions between two calls while a file is checked.
constexpr int kInstructionsPerStep = 1000000;

// Copies every page of `from` into `to` with the online backup. The destination is
// written in one transaction that commits with the last page, so a copy that stops
// early leaves `to` as it was; a change to `from` in between starts the copy again.
void copyPages(sqlite3* from, sqlite3* to, const DatabaseBackup::Step& step,
               const QString& failed) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw DbError(failed + errorOf(to));
    int rc;
    while ((rc = sqlite3_backup_step(backup, kPagesPerStep)) == SQLITE_OK || rc == SQLITE_BUSY ||
           rc == SQLITE_LOCKED) {
        if (rc != SQLITE_OK) sqlite3_sleep(10);
        if (step) {
            const int total = sqlite3_backup_pagecount(backup);
            step(total - sqlite3_backup_remaining(backup), total);
        }
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw DbError(failed + QString::fromUtf8(sqlite3_errstr(rc)));
}

void execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("备份数据库时出错：") + errorOf(db));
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

void writeCopy(const QString& liveFile, const QString& target, const Step& step) {
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DbError(QStringLiteral("文件夹“%1”不存在！").arg(QDir::toNativeSeparators(folder)));

    // The temporary file is created empty beside the target, so the final rename stays
    // within one file system.
    QTemporaryFile temp(folder + QLatin1Char('/') + targetInfo.fileName() +
                        QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open()) throw DbError(QStringLiteral("无法创建备份文件：") + temp.errorString());
    const QString tempName = temp.fileName();
    temp.close();

    {
        Handle source = openHandle(liveFile, Access::Write);
        Handle copy = openHandle(tempName, Access::Write);
        // The copy is synced once and renamed into place when complete, so a journal
        // and syncs while it is written would only slow it down.
        execute(copy.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        copyPages(source.get(), copy.get(), step, QStringLiteral("备份数据库时出错："));
    }
    if (!syncFile(tempName)) throw DbError(QStringLiteral("备份文件无法写入磁盘！"));
    if (std::rename(QFile::encodeName(tempName).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw DbError(
            QStringLiteral("备份文件无法保存为“%1”！").arg(QDir::toNativeSeparators(target)));
    temp.setAutoRemove(false);
    syncFolder(folder);
}

bool isRestorable(const QString& source, QString* reason, const Step& step) {
    if (!ShopDatabase::isShopDatabaseFile(source, reason)) return false;
    try {
        Handle db = openHandle(source, Access::Read);
        // The check reads the whole file; the caller hears from it now and then. The
        // connection is this check's own, so whatever the caller does meanwhile
        // cannot disturb it.
        if (step)
            sqlite3_progress_handler(
                db.get(), kInstructionsPerStep,
                [](void* callback) {
                    (*static_cast<const Step*>(callback))(0, 0);
                    return 0;
                },
                const_cast<Step*>(&step));
        sqlite3_stmt* stmt = nullptr;
        // The quick check reads every page once and checks each b-tree and record; the
        // full check also looks every row up in each of its indexes, which over years
        // of rows reads the file many times over.
        if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("无法读取数据库文件：") + errorOf(db.get()));
        const bool ok =
            sqlite3_step(stmt) == SQLITE_ROW &&
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
        if (!ok) {
            if (reason) *reason = QStringLiteral("数据库文件已损坏！");
            return false;
        }
    } catch (const DbError& e) {
        if (reason) *reason = e.text();
        return false;
    }
    return true;
}

void restoreInto(const QString& liveFile, const QString& source, const Step& step) {
    QString reason;
    if (!isRestorable(source, &reason, step)) throw DbError(reason);

    Handle from = openHandle(source, Access::Read);
    Handle to = openHandle(liveFile, Access::Write);
    copyPages(from.get(), to.get(), step, QStringLiteral("恢复数据库时出错："));
}

}  // namespace DatabaseBackup
