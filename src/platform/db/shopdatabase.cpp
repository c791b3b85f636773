#include "platform/db/shopdatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/databasebackup.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/tx.h"
#include "platform/sys/diskproblem.h"
#include "platform/sys/shoppaths.h"

namespace {

// Calls `working` every so many of SQLite's instructions while it lives, within one
// long statement too; nothing when `working` is empty.
class WhileWorking {
  public:
    WhileWorking(sqlite3* handle, const std::function<void()>& working)
        : handle_(working ? handle : nullptr), working_(working) {
        if (handle_) sqlite3_progress_handler(handle_, kInstructions, &call, this);
    }
    ~WhileWorking() {
        if (handle_) sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
    }
    WhileWorking(const WhileWorking&) = delete;
    WhileWorking& operator=(const WhileWorking&) = delete;

  private:
    // A few milliseconds of work between calls.
    static constexpr int kInstructions = 100000;
    static int call(void* self) {
        static_cast<WhileWorking*>(self)->working_();
        return 0;  // go on
    }
    sqlite3* handle_;
    const std::function<void()>& working_;
};

// Why SQLite could not read `db` as a database, in the operator's words; SQLite's own
// text goes to the log.
QString unreadable(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    qWarning("SQLite: %s", sqlite3_errmsg(db));
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return SqliteFailure::sentence(code);
    return QStringLiteral("无法读取数据库文件：") + SqliteFailure::sentence(code);
}

// The first of `folders` that the program cannot write in, told why; empty when none.
QString folderProblem(const QStringList& folders) {
    for (const QString& folder : folders)
        if (const QString why = DiskProblem::ofFolder(folder); !why.isEmpty()) return why;
    return {};
}

// Why the program cannot write the database in `file` or the files SQLite keeps beside
// it (its log and the log's shared index), naming the file; empty when it can write
// them all. SQLite opens such a database for reading only, without a word, and the
// first save would fail.
QString unwritable(const QString& file) {
    for (const QString& name :
         {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(name)) continue;
        if (const QString why = DiskProblem::ofFile(name); !why.isEmpty()) return why;
    }
    return {};
}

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

// What identifies one state of the file: size, modification and change times to the
// nanosecond, device and inode. Empty when the file cannot be read.
QByteArray fileStamp(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return {};
    return QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_dev)) +
           ' ' + QByteArray::number(qint64(st.st_ino)) + ' ' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_ctim.tv_nsec));
}

}  // namespace

ShopDatabase::ShopDatabase(Connection& connection, const ShopPaths& paths)
    : connection_(connection), paths_(paths) {}

ShopDatabase::~ShopDatabase() { close(); }

void ShopDatabase::close() {
    if (!lock_) return;
    if (connection_.isOpen()) {
        connection_.close();
        writeSeal(paths_.databaseFile());
    }
    lock_.reset();
}

QString ShopDatabase::sealFile(const QString& databaseFile) {
    return databaseFile + QStringLiteral(".clean");
}

bool ShopDatabase::sealMatches(const QString& file) {
    // A log beside the file holds changes the seal never saw.
    const QFileInfo wal(file + QStringLiteral("-wal"));
    if (wal.exists() && wal.size() > 0) return false;
    QFile seal(sealFile(file));
    if (!seal.open(QIODevice::ReadOnly)) return false;
    const QByteArray sealed = seal.readAll().trimmed();
    return !sealed.isEmpty() && sealed == fileStamp(file);
}

void ShopDatabase::writeSeal(const QString& file) const {
    // A log left beside the database means the close did not fold it in: no seal.
    const QFileInfo wal(file + QStringLiteral("-wal"));
    if (wal.exists() && wal.size() > 0) return;
    const QByteArray stamp = fileStamp(file);
    if (stamp.isEmpty()) return;
    QFile seal(sealFile(file));
    if (seal.open(QIODevice::WriteOnly | QIODevice::Truncate)) seal.write(stamp + '\n');
}

void ShopDatabase::open(const Seeder& seedNewShop) {
    const QString file = paths_.databaseFile();
    // Copies a kill stopped midway left beside the database and among the backups
    // (a copy still running elsewhere keeps its file).
    DatabaseBackup::removeLeftovers(paths_.databaseFolder());
    DatabaseBackup::removeLeftovers(paths_.backupFolder());
    const bool exists = QFileInfo::exists(file);
    if (!exists && hasBackups(paths_))
        throw Refused{QStringLiteral("找不到数据库文件，但“backup”文件夹中有备份文件！")};
    if (!paths_.ensureFolders()) {
        const QString why =
            folderProblem({paths_.shopFolder(), paths_.databaseFolder(), paths_.backupFolder()});
        throw Refused{why.isEmpty() ? QStringLiteral("无法创建店铺的数据文件夹！")
                                    : QStringLiteral("无法创建店铺的数据文件夹：") + why};
    }

    lock_ = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        // Only a lock file held by a running program means the database is in use; one
        // that cannot be made (a full disk, no permission) is told as such.
        const bool held = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        if (held) throw Refused{QStringLiteral("数据库正在被另一个程序使用！")};
        const QString why = folderProblem({paths_.databaseFolder()});
        throw Refused{QStringLiteral("无法在数据库文件夹中创建锁文件：") +
                      (why.isEmpty() ? QStringLiteral("原因不明！") : why)};
    }

    if (exists)
        openExisting();
    else
        createNewShop(seedNewShop);
}

bool ShopDatabase::isShopDatabaseFile(const QString& file, QString* reason, Check check) {
    auto refuse = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    if (!QFileInfo(file).isFile()) return refuse(QStringLiteral("数据库文件不存在！"));
    sqlite3* db = nullptr;
    if (openReadOnly(file, &db) != SQLITE_OK) {
        const QString why = db ? unreadable(db) : QStringLiteral("无法打开数据库文件！");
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
        why = unreadable(db);
    } else if (applicationId != Schema::kApplicationId) {
        ok = false;
        why = QStringLiteral("不是本软件的数据库文件！");
    } else if (version < 1 || version > Schema::kCurrentVersion) {
        ok = false;
        why = version > Schema::kCurrentVersion
                  ? QStringLiteral("数据库版本（%1）比本软件新，请使用新版本的软件！").arg(version)
                  : QStringLiteral("数据库版本（%1）无法识别！").arg(version);
    } else if (check == Check::Full) {
        if (const std::optional<QString> damage = pageDamage(db)) {
            ok = false;
            why = *damage;
        }
    }
    sqlite3_close(db);
    return ok ? true : refuse(why);
}

std::optional<QString> ShopDatabase::pageDamage(sqlite3* db) {
    const QString failed = QStringLiteral("数据库文件已损坏：逐页检查未通过！");
    sqlite3_stmt* stmt = nullptr;
    std::optional<QString> damage;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const QByteArray first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (first != "ok") {
            // What the check found is SQLite's (a page number, a table's name): it goes
            // to the log, the operator reads which check failed.
            qWarning("SQLite quick_check: %s", first.constData());
            damage = failed;
        }
    } else if (sqlite3_errcode(db) == SQLITE_CORRUPT) {
        // The walk stopped at damage it could not step over.
        qWarning("SQLite: %s", sqlite3_errmsg(db));
        damage = failed;
    } else {
        damage = unreadable(db);
    }
    sqlite3_finalize(stmt);
    return damage;
}

int ShopDatabase::openReadOnly(const QString& file, sqlite3** db) {
    // Even a read-only connection makes the -shm and -wal files of a database in WAL
    // mode. Without a log to replay, the main file holds the whole database and is read
    // as immutable, which creates nothing; a log left behind by a crash has to be read
    // too, and then the files beside the database are there already.
    const QFileInfo wal(file + QStringLiteral("-wal"));
    QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    uri += wal.exists() && wal.size() > 0 ? "?mode=ro" : "?immutable=1";
    return sqlite3_open_v2(uri.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

void ShopDatabase::applyPragmas(Connection& connection) {
    // Session settings, outside any transaction (journal_mode cannot change in one).
    connection.pragma(QStringLiteral("PRAGMA journal_mode = WAL"));
    connection.pragma(QStringLiteral("PRAGMA synchronous = FULL"));
    connection.pragma(QStringLiteral("PRAGMA busy_timeout = 5000"));
    // A log that grew while a list read the ids of years of rows beside the saves goes
    // back to this size once its frames are folded into the file.
    connection.pragma(QStringLiteral("PRAGMA journal_size_limit = 4194304"));
    const QString mode = connection.pragma(QStringLiteral("PRAGMA journal_mode")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("数据库无法启用预写日志（WAL）！"));
}

void ShopDatabase::openExisting() {
    const QString file = paths_.databaseFile();
    QString reason;
    if (const QString why = unwritable(file); !why.isEmpty()) throw Refused{why};
    const Check check = sealMatches(file) ? Check::HeaderOnly : Check::Full;
    if (!isShopDatabaseFile(file, &reason, check)) throw Refused{reason};
    // Taken away before the database opens, so a run that never closes cleanly
    // leaves none; one left behind still matches only an unchanged file.
    QFile::remove(sealFile(file));
    try {
        connection_.open(file);
        // Whatever else keeps SQLite from writing the file.
        if (sqlite3_db_readonly(connection_.handle(), "main") == 1)
            throw DbError(QStringLiteral("数据库文件“%1”只能读取，无法写入！")
                              .arg(QDir::toNativeSeparators(file)));
        const int version = connection_.scalar(QStringLiteral("PRAGMA user_version")).toInt();
        applyPragmas(connection_);
        if (version < Schema::kCurrentVersion) {
            const WhileWorking calls(connection_.handle(), upgrading_);
            Schema::migrate(connection_, version);
        }
    } catch (const DbError& e) {
        connection_.close();
        throw Refused{writeProblemOr(e.text())};
    }
}

QString ShopDatabase::writeProblemOr(const QString& error) const {
    const QString why = folderProblem({paths_.databaseFolder()});
    return why.isEmpty() ? SqliteFailure::inWords(error) : why;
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
        throw Refused{writeProblemOr(e.text())};
    }
}
