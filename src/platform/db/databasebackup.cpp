#include "platform/db/databasebackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/shopdatabase.h"
#include "platform/db/sqlitefailure.h"
#include "platform/sys/diskproblem.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;

struct HandleCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

// The reason for a failed call with result `rc`, in the operator's words; SQLite's own
// text goes to the log.
QString reasonOf(int rc) {
    qWarning("SQLite: %s", sqlite3_errstr(rc));
    return SqliteFailure::sentence(rc);
}

QString errorOf(sqlite3* db) {
    if (!db) return SqliteFailure::sentence(SQLITE_NOMEM);
    qWarning("SQLite: %s", sqlite3_errmsg(db));
    return SqliteFailure::sentence(sqlite3_extended_errcode(db));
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

// Pages and bytes copied per step: a few megabytes, so the caller hears from the copy
// several times a second.
constexpr int kPagesPerStep = 2048;
constexpr qint64 kBytesPerStep = qint64(8) << 20;
// Virtual machine instructions between two calls while a file is checked.
constexpr int kInstructionsPerStep = 1000000;

// Copies every page of `from` into `to` with the online backup. The destination is
// written in one transaction that commits with the last page, so a copy that stops
// early leaves `to` as it was; a change to `from` in between starts the copy again.
void copyAllPages(sqlite3* from, sqlite3* to, const DatabaseBackup::Step& step,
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
    if (rc != SQLITE_DONE) throw DbError(failed + reasonOf(rc));
}

void execute(sqlite3* db, const char* sql, const QString& failed) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(failed + errorOf(db));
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

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// Copies the bytes of `from` over the empty file `to`, a few megabytes at a time and
// within the kernel where the two file systems allow it. 0, or the error that stopped
// the copy.
int copyFileBytes(const QString& from, const QString& to, const DatabaseBackup::Step& step) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    struct stat st {};
    int error = out < 0 || ::fstat(in, &st) != 0 ? errno : 0;
    const qint64 total = error ? 0 : qint64(st.st_size);
    qint64 done = 0;
    bool inKernel = true;
    QByteArray buffer;
    while (!error && done < total) {
        const qint64 piece = std::min(kBytesPerStep, total - done);
        ssize_t n;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, size_t(piece), 0);
            if (n < 0 &&
                (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                // Not between these files: the rest goes through a buffer.
                inKernel = false;
                continue;
            }
        } else {
            buffer.resize(piece);
            n = ::read(in, buffer.data(), size_t(piece));
            if (n > 0 && !writeAll(out, buffer.constData(), n)) n = -1;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A file that ends early has changed under the copy.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += n;
        if (step) step(done, total);
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0 && !error) error = errno;
    return error;
}

// True when nothing of the database in `file` waits in its log, so that the file alone
// holds the whole database.
bool logIsEmpty(const QString& file) {
    const QFileInfo log(file + QStringLiteral("-wal"));
    return !log.exists() || log.size() == 0;
}

// Begins a read transaction on `db` (the database in `file`) in which the file's bytes
// are a consistent snapshot, and says whether it could. What waits in the log is folded
// into the file first, without waiting for readers that hold it back. A transaction
// that begins with the log empty reads the file alone, and while it lasts no checkpoint
// writes into the file (nor, in rollback mode, any writer). Otherwise the transaction is
// ended again.
bool beginFileSnapshot(sqlite3* db, const QString& file, const QString& failed) {
    // The connection finds the log only once it has read the database.
    execute(db, "SELECT count(*) FROM sqlite_schema", failed);
    sqlite3_busy_timeout(db, 0);
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    execute(db, "BEGIN; SELECT count(*) FROM sqlite_schema", failed);
    if (logIsEmpty(file)) return true;
    execute(db, "COMMIT", failed);
    return false;
}

// What the operator reads when a copy fails, by the step that failed.
struct CopyTexts {
    QString cannotCreate;  // followed by the system's reason
    QString copyFailed;    // followed by SQLite's or the system's reason
    QString cannotSync;
    QString cannotRename;
};

// What marks a copy in the making: the name of the file it will replace, this, and six
// characters that make it unique. No other file gets such a name.
const QString kPartialMark = QStringLiteral(".laundryshop-partial-");

// A database file written under a temporary name beside the file it is to replace, so
// the rename that puts it in place stays within one file system. Removed again unless
// it was put in place; should the program be killed first, the name tells what it is
// and removeLeftovers() takes it away later. The file stays locked (flock) while it is
// being made, so that no one removes it from under a copy still running. The file is
// synced once when complete, so a journal and syncs while it is written would only
// slow it down.
class StagedCopy {
  public:
    StagedCopy(const QString& target, const CopyTexts& texts) : target_(target), texts_(texts) {
        // What earlier copies left here, killed before they could remove it.
        DatabaseBackup::removeLeftovers(QFileInfo(target).absolutePath());
        QTemporaryFile temp(target + kPartialMark + QStringLiteral("XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open()) throw DbError(texts_.cannotCreate + temp.errorString());
        name_ = temp.fileName();
        lock_ = ::open(QFile::encodeName(name_).constData(), O_RDONLY | O_CLOEXEC);
        if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            temp.remove();
            if (lock_ >= 0) ::close(lock_);
            throw DbError(texts_.cannotCreate + DiskProblem::ofError(error));
        }
    }
    ~StagedCopy() {
        if (!placed_) QFile::remove(name_);
        ::close(lock_);
    }
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    const QString& fileName() const { return name_; }

    // Fills the file with the bytes of the database file `source`.
    void copyBytes(const QString& source, const DatabaseBackup::Step& step) {
        if (const int error = copyFileBytes(source, name_, step))
            throw DbError(texts_.copyFailed + DiskProblem::ofError(error));
    }

    // Fills the file with the pages of the database open on `from`, read through its
    // log.
    void copyPages(sqlite3* from, const DatabaseBackup::Step& step) {
        Handle to = openHandle(name_, Access::Write);
        execute(to.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", texts_.copyFailed);
        copyAllPages(from, to.get(), step, texts_.copyFailed);
    }

    void putInPlace() {
        if (!syncFile(name_)) throw DbError(texts_.cannotSync);
        if (std::rename(QFile::encodeName(name_).constData(),
                        QFile::encodeName(target_).constData()) != 0)
            throw DbError(texts_.cannotRename);
        placed_ = true;
        syncFolder(QFileInfo(target_).absolutePath());
    }

  private:
    QString target_;
    CopyTexts texts_;
    QString name_;
    int lock_ = -1;
    bool placed_ = false;
};

// The page size of the database open on `db`.
int pageSizeOf(sqlite3* db, const QString& failed) {
    sqlite3_stmt* stmt = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        size = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (size <= 0) throw DbError(failed + errorOf(db));
    return size;
}

// Free space a restore of a database of `bytes` needs on the live database's disk: the
// checked copy beside it, and as much again for the log the copy's pages go through
// into the live database (a frame header of 24 bytes a page, its index, a little more).
qint64 roomForRestore(qint64 bytes) { return 2 * bytes + bytes / 128 + (qint64(1) << 20); }

// Refuses, before anything is written, a restore that the live database's disk has no
// room for.
void requireRoomForRestore(const QString& liveFile, const QString& source, const QString& failed) {
    qint64 bytes = QFileInfo(source).size();
    const QFileInfo log(source + QStringLiteral("-wal"));
    if (log.exists()) bytes += log.size();
    const qint64 needed = roomForRestore(bytes);
    const qint64 free = DiskProblem::freeBytes(QFileInfo(liveFile).absolutePath());
    if (free < 0 || free >= needed) return;
    const auto megabytes = [](qint64 n) { return (n + (qint64(1) << 20) - 1) >> 20; };
    throw DbError(failed + QStringLiteral("磁盘空间不足！恢复需要数据库所在的磁盘上有约 %1 MB "
                                          "可用空间（所选文件大小的两倍），现在只有 %2 MB。"
                                          "请清理出空间后再试！")
                               .arg(megabytes(needed))
                               .arg(free >> 20));
}

// Folds the log of the database open on `db` into its file, so that the file alone
// holds the database again, as a clean close leaves it. It takes as long as writing
// the pages did; the caller hears meanwhile that the work goes on. A reader of another
// program's that still needs older pages keeps what it needs in the log; that program
// folds the rest in later.
void foldLog(sqlite3* db, const DatabaseBackup::Step& step) {
    sqlite3_busy_timeout(db, 0);
    std::future<int> folded = std::async(std::launch::async, [db] {
        return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    });
    while (folded.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (step) step(0, 0);
    folded.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

}  // namespace

namespace DatabaseBackup {

int removeLeftovers(const QString& folder) {
    int removed = 0;
    const QFileInfoList candidates =
        QDir(folder).entryInfoList({QLatin1Char('*') + kPartialMark + QStringLiteral("??????")},
                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : candidates) {
        if (file.isSymLink()) continue;
        const QString name = file.absoluteFilePath();
        // A copy still being made holds its lock; one whose maker is gone does not.
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QFile::remove(name)) ++removed;
        ::close(fd);
    }
    return removed;
}

void writeCopy(const QString& liveFile, const QString& target, const Step& step) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DbError(QStringLiteral("文件夹“%1”不存在！").arg(QDir::toNativeSeparators(folder)));
    StagedCopy copy(
        target, {QStringLiteral("无法创建备份文件："), QStringLiteral("备份数据库时出错："),
                 QStringLiteral("备份文件无法写入磁盘！"),
                 QStringLiteral("备份文件无法保存为“%1”！").arg(QDir::toNativeSeparators(target))});
    {
        Handle live = openHandle(liveFile, Access::Write);
        // The file's bytes when it holds the whole database, which is how the program
        // leaves it; its pages through SQLite while a reader holds the log back.
        if (beginFileSnapshot(live.get(), liveFile, QStringLiteral("备份数据库时出错："))) {
            copy.copyBytes(liveFile, step);
            execute(live.get(), "COMMIT", QStringLiteral("备份数据库时出错："));
        } else {
            copy.copyPages(live.get(), step);
        }
    }
    copy.putInPlace();
}

bool isRestorable(const QString& source, QString* reason, const Step& step) {
    // The header first, so a file of another kind is refused at once; the check of the
    // pages below is the one full read of the file.
    if (!ShopDatabase::isShopDatabaseFile(source, reason, ShopDatabase::Check::HeaderOnly))
        return false;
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
        // The quick check reads every page once and checks each b-tree and record; the
        // full check also looks every row up in each of its indexes, which over years
        // of rows reads the file many times over.
        if (const std::optional<QString> damage = ShopDatabase::pageDamage(db.get())) {
            if (reason) *reason = *damage;
            return false;
        }
    } catch (const DbError& e) {
        if (reason) *reason = e.text();
        return false;
    }
    return true;
}

void restoreInto(const QString& liveFile, const QString& source, const Step& step,
                 const Release& release) {
    QString reason;
    // A file of another kind is refused before anything is copied.
    if (!ShopDatabase::isShopDatabaseFile(source, &reason, ShopDatabase::Check::HeaderOnly))
        throw DbError(reason);
    const QString failed = QStringLiteral("恢复数据库时出错：");
    requireRoomForRestore(liveFile, source, failed);

    Handle live;
    {
        // The chosen file is copied beside the live database and the copy is what is
        // checked and written into it, so what the live database receives is exactly
        // what passed the check, and the live database is not touched before.
        StagedCopy copy(liveFile, {failed, failed, failed, failed});
        if (logIsEmpty(source))
            copy.copyBytes(source, step);
        else
            copy.copyPages(openHandle(source, Access::Read).get(), step);
        if (!isRestorable(copy.fileName(), &reason, step)) throw DbError(reason);

        if (release) release();
        // The pages are written through SQLite into the open database, in one
        // transaction under its own locks: every connection, this program's or
        // another's, opened before or meanwhile, sees the old database or the restored
        // one whole, never a file swapped under it. The database file is never
        // renamed over, since no lock keeps a program that has it open already from
        // going on with the old file and the new file's log.
        Handle from = openHandle(copy.fileName(), Access::Read);
        live = openHandle(liveFile, Access::Write);
        if (pageSizeOf(from.get(), failed) != pageSizeOf(live.get(), failed))
            throw DbError(failed + QStringLiteral("所选文件的页面大小与数据库的不同，无法恢复！"));
        copyAllPages(from.get(), live.get(), step, failed);
    }
    // The checked copy is gone, so the log has room to be folded in.
    foldLog(live.get(), step);
}

}  // namespace DatabaseBackup
