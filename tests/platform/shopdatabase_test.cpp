#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "app/shopprogram.h"
#include "app/startup.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "support/tempshop.h"

namespace {

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The bytes of a new shop's database (write-ahead log mode), closed.
QByteArray shopDatabaseBytes() {
    TempShop donor;
    donor.database.reset();
    donor.db().close();
    QFile src(donor.paths.databaseFile());
    if (!src.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read the donor database";
    return src.readAll();
}

// A small database of another program in write-ahead log mode.
void writeForeignWalDatabase(const QString& file, int applicationId) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    const QByteArray sql = QStringLiteral(
                               "PRAGMA journal_mode = WAL; PRAGMA application_id = %1; PRAGMA "
                               "user_version = 1; CREATE TABLE t(x); INSERT INTO t VALUES (1);")
                               .arg(applicationId)
                               .toUtf8();
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The first row the page check gives for a file, read on a handle of its own.
QString firstPageCheckRow(const QString& file) {
    sqlite3* db = nullptr;
    QString row;
    sqlite3_stmt* stmt = nullptr;
    if (ShopDatabase::openReadOnly(file, &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        row = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return row;
}

// Opens the shop as the program does at start-up; true when it may be used.
bool connects(TempShop& shop, std::unique_ptr<ShopDatabase>* keep = nullptr) {
    auto database = Startup::connectDatabase(*shop.dm, shop.paths);
    const bool ok = database != nullptr;
    if (keep) *keep = std::move(database);
    return ok;
}

// The reasons a start gives for a file that is not an intact database of the program.
const QStringList kChineseReasons = {QStringLiteral("不是本软件的数据库文件！"),
                                     QStringLiteral("数据库文件已损坏！请用备份恢复数据！"),
                                     QStringLiteral("数据库文件已损坏：逐页检查未通过！")};

// Keeps the program's user from writing `file` while it lives: its write permissions
// taken away and, for root, whom permissions do not stop, the file made immutable.
class Unwritable {
  public:
    explicit Unwritable(const QString& file) : name_(QFile::encodeName(file)) {
        ::chmod(name_.constData(), 0444);
        if (::access(name_.constData(), W_OK) == 0) setImmutable(true);
    }
    ~Unwritable() {
        setImmutable(false);
        ::chmod(name_.constData(), 0644);
    }
    // False where neither way works (a file system without the immutable flag).
    bool holds() const { return ::access(name_.constData(), W_OK) != 0; }

  private:
    void setImmutable(bool on) {
        const int fd = ::open(name_.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QByteArray name_;
};

}  // namespace

// A database, its log or the log's index that the program's user cannot write (a shop
// folder copied as another user, the database opened once as root): the start is
// refused naming the file and why, and nothing is changed; writable again, it opens.
TEST(ShopDatabase, ADatabaseFileTheUserCannotWriteIsRefusedNamingIt) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        TempShop shop;
        shop.database.reset();
        shop.db().close();
        const QString file = shop.paths.databaseFile() + QString::fromLatin1(suffix);
        // What a run that did not end cleanly leaves beside the database.
        if (!QFile::exists(file)) writeFile(file, QByteArray());
        const QByteArray before = fileHash(shop.paths.databaseFile());
        {
            const Unwritable unwritable(file);
            if (!unwritable.holds()) GTEST_SKIP() << "no way to keep the user from writing";
            const auto program =
                ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop, {});
            EXPECT_EQ(program, nullptr);
            ASSERT_EQ(shop.prompt.shown.size(), 1);
            EXPECT_EQ(shop.prompt.shown[0].text,
                      QStringLiteral("无法连接到指定的数据库！请重试！\n没有写入文件“%1”的权限！")
                          .arg(QDir::toNativeSeparators(file)));
            EXPECT_FALSE(shop.db().isOpen());
        }
        EXPECT_EQ(fileHash(shop.paths.databaseFile()), before);
        EXPECT_TRUE(connects(shop));
    }
}

TEST(ShopDatabase, NewShopGetsWhatItNeedsToLogInAndWork) {
    TempShop shop(false);
    std::unique_ptr<ShopDatabase> database;
    ASSERT_TRUE(connects(shop, &database));
    EXPECT_TRUE(database->createdNewShop());
    Connection& db = shop.db();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"操作员\"")).toInt(), 1);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT \"姓名\" FROM \"操作员\" WHERE \"操作员\" = ?"), {"0001"})
            .toString(),
        QStringLiteral("系统管理员"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COALESCE(\"密码\", '') FROM \"操作员\"")).toString(),
              QString());
    QString sum;
    for (int i = 1; i <= 40; ++i) sum += QStringLiteral("%1\"%2\"").arg(i > 1 ? "+" : "").arg(i);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM \"操作员\"").arg(sum)).toInt(), 40);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT \"店铺\" || '|' || \"票尾\" FROM \"小票\"")).toString(),
        QStringLiteral("洗衣店(皮具美容店)|谢谢惠顾！"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"短信设置\"")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"签名\" FROM \"短信设置\"")).toString(),
              QStringLiteral("您的签名"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT \"积分比例\" || '/' || \"贡献积分\" || '/' || \"方式\" "
                                 "FROM \"会员参数\""))
            .toString(),
        QStringLiteral("1.0/10.0/1"));
    // The database file is the user's alone.
    EXPECT_EQ(QFile::permissions(shop.paths.databaseFile()) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(ShopDatabase, ReopensItsOwnDatabase) {
    TempShop shop;
    {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {"王五"});
        tx.commit();
    }
    shop.database.reset();
    shop.db().close();
    TDM1 second(nullptr, QStringLiteral("reopen"));
    auto database = Startup::connectDatabase(second, shop.paths);
    ASSERT_TRUE(database);
    EXPECT_FALSE(database->createdNewShop());
    EXPECT_EQ(
        second.ADOConnection1().scalar(QStringLiteral("SELECT COUNT(*) FROM \"业务员\"")).toInt(),
        1);
}

TEST(ShopDatabase, ReopensItsDatabaseInAFolderWhoseNameLooksLikeAUri) {
    TempShop shop(false);
    const ShopPaths paths(shop.dir.path() + QStringLiteral("/洗衣 店#1?mode=rw%41"));
    {
        TDM1 first(nullptr, QStringLiteral("uriFirst"));
        auto database = Startup::connectDatabase(first, paths);
        ASSERT_TRUE(database);
        EXPECT_TRUE(database->createdNewShop());
    }
    TDM1 second(nullptr, QStringLiteral("uriSecond"));
    QString reason;
    auto database = Startup::connectDatabase(second, paths, &reason);
    ASSERT_TRUE(database) << reason.toStdString();
    EXPECT_FALSE(database->createdNewShop());
}

TEST(ShopDatabase, RefusesWhatIsNotAnIntactShopDatabaseAndLeavesItAlone) {
    struct Case {
        const char* what;
        std::function<void(const QString& dbFile)> make;
    };
    const Case cases[] = {
        {"garbage", [](const QString& f) { writeFile(f, QByteArray(8192, 'x')); }},
        {"empty file", [](const QString& f) { writeFile(f, QByteArray()); }},
        {"foreign sqlite database",
         [](const QString& f) {
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(f).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"foreign database in write-ahead log mode",
         [](const QString& f) { writeForeignWalDatabase(f, 0x47504B47); }},
        {"shop database with garbage in its header",
         [](const QString& f) {
             QByteArray bytes = shopDatabaseBytes();
             for (int i = 20; i < 60; ++i) bytes[i] = '\x5a';
             writeFile(f, bytes);
         }},
        {"shop database with a garbled first page",
         [](const QString& f) {
             QByteArray bytes = shopDatabaseBytes();
             for (int i = 100; i < 4096; ++i) bytes[i] = '\x5a';
             writeFile(f, bytes);
         }},
        {"truncated shop database",
         [](const QString& f) {
             QByteArray bytes = shopDatabaseBytes();
             bytes.truncate(bytes.size() / 2);
             for (qsizetype i = 4096; i < bytes.size(); i += 97) bytes[i] = '\x5a';
             writeFile(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        TempShop shop(false);
        ASSERT_TRUE(shop.paths.ensureFolders());
        c.make(shop.paths.databaseFile());
        const QDir folder(shop.paths.databaseFolder());
        const auto names = [&folder] {
            return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        };
        const QStringList namesBefore = names();
        const QByteArray before = fileHash(shop.paths.databaseFile());
        EXPECT_FALSE(connects(shop)) << c.what;
        EXPECT_FALSE(shop.db().isOpen()) << c.what;
        EXPECT_EQ(fileHash(shop.paths.databaseFile()), before) << c.what;
        // Nothing is left beside a refused file: no -shm, no -wal, no lock.
        EXPECT_EQ(names(), namesBefore) << c.what;
        // The reason in words a shop can act on, none of SQLite's English.
        QString reason;
        EXPECT_EQ(Startup::connectDatabase(*shop.dm, shop.paths, &reason), nullptr);
        EXPECT_TRUE(kChineseReasons.contains(reason)) << c.what << ": " << reason.toStdString();
    }
}

TEST(ShopDatabase, MissingDatabaseBesideBackupsIsRefused) {
    TempShop shop(false);
    ASSERT_TRUE(shop.paths.ensureFolders());
    writeFile(shop.paths.backupFolder() + QStringLiteral("/2026-12-11.bak"), "x");
    EXPECT_FALSE(connects(shop));
    EXPECT_FALSE(QFile::exists(shop.paths.databaseFile()));
}

TEST(ShopDatabase, ADatabaseHeldByAnotherProgramIsRefused) {
    TempShop shop;  // holds the database for the rest of the test
    TDM1 second(nullptr, QStringLiteral("second"));
    EXPECT_EQ(Startup::connectDatabase(second, shop.paths), nullptr);
    EXPECT_FALSE(second.ADOConnection1().isOpen());
}

// A page in the middle of the file overwritten behind an intact header: the header
// checks pass, only the page walk at start finds the damage. The walk runs when the
// last run did not close cleanly, and when the file changed after a clean close.
class DamagedPages : public ::testing::TestWithParam<bool> {};

TEST_P(DamagedPages, BehindAnIntactHeaderGiveTheConnectionError) {
    const bool closedCleanly = GetParam();
    TempShop shop;
    {
        Tx tx(shop.db());
        QSqlQuery insert = tx.prepare(QStringLiteral(
            "INSERT INTO \"收衣明细\" (\"收衣单号\", \"顾客姓名\", \"备注\") VALUES (?, ?, ?)"));
        for (int n = 0; n < 20000; ++n) {
            insert.addBindValue(n);
            insert.addBindValue(QStringLiteral("顾客%1").arg(n));
            insert.addBindValue(QStringLiteral("一件衬衫，领口有污渍").repeated(3));
            ASSERT_TRUE(insert.exec());
        }
        tx.commit();
    }
    shop.database.reset();
    shop.db().close();
    const QString file = shop.paths.databaseFile();
    ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    const QString seal = ShopDatabase::sealFile(file);
    ASSERT_TRUE(QFile::exists(seal));
    if (!closedCleanly) QFile::remove(seal);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(100);
    const int pageSize = (static_cast<uchar>(header[16]) << 8) | static_cast<uchar>(header[17]);
    const qint64 pages = f.size() / pageSize;
    ASSERT_GT(pages, 200);
    ASSERT_TRUE(f.seek((pages / 2) * pageSize));
    f.write(QByteArray(3 * pageSize, '\x5a'));
    // Damage comes after the close, whatever the clock's granularity.
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    const QByteArray damaged = fileHash(file);

    const auto program = ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop, {});
    EXPECT_EQ(program.get(), nullptr);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("错误"));
    EXPECT_TRUE(shop.prompt.shown[0].text.startsWith(
        QStringLiteral("无法连接到指定的数据库！请重试！\n数据库文件已损坏")));
    EXPECT_EQ(fileHash(file), damaged);

    // The refusal names the check that failed; what SQLite found is for the log.
    const QString found = firstPageCheckRow(file);
    ASSERT_FALSE(found.isEmpty());
    ASSERT_NE(found, QStringLiteral("ok"));
    QString reason;
    EXPECT_EQ(Startup::connectDatabase(*shop.dm, shop.paths, &reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("数据库文件已损坏：逐页检查未通过！"));
}

INSTANTIATE_TEST_SUITE_P(AfterACrashOrAChangeAfterACleanClose, DamagedPages, ::testing::Bool());

// A start brings an older database to the current version; an index built over many
// rows shows the progress window while SQLite works.
TEST(ShopDatabase, AnUpgradeAtStartShowsTheProgressWindow) {
    TempShop shop;
    {
        // The card-payment journal of version 13, with rows enough to take a while, and
        // the item table without the indexes of the later versions.
        Tx tx(shop.db());
        tx.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
            "INSERT INTO \"会员刷卡记录\" (\"会员卡号\", \"总金额\") SELECT 'A' || (i % 997), i "
            "FROM n"));
        tx.exec(QStringLiteral("DROP INDEX \"ix_cardpay_card\""));
        tx.exec(
            QStringLiteral("CREATE INDEX \"ix_cardpay_card\" ON \"会员刷卡记录\" (\"会员卡号\")"));
        for (const char* index : {"ix_line_open", "ix_line_debt"})
            tx.exec(QStringLiteral("DROP INDEX \"%1\"").arg(QString::fromUtf8(index)));
        tx.exec(QStringLiteral("PRAGMA user_version = 13"));
        tx.commit();
    }
    shop.database.reset();
    shop.db().close();

    const std::unique_ptr<ShopDatabase> reopened =
        Startup::connectDatabase(*shop.dm, shop.paths, nullptr, &shop.prompt);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA user_version")).toInt(),
              Schema::kCurrentVersion);
    EXPECT_EQ(shop.prompt.progressShown, QStringList{QStringLiteral("正在升级数据库，请稍候……")});
}

// A clean close seals the file; a start takes the seal away, so a run that ends in a
// crash leaves none and the next start walks every page.
TEST(ShopDatabase, ACleanCloseSealsTheFileAndAStartTakesTheSealAway) {
    TempShop shop;
    const QString seal = ShopDatabase::sealFile(shop.paths.databaseFile());
    EXPECT_FALSE(QFile::exists(seal));
    shop.database->close();
    EXPECT_TRUE(QFile::exists(seal));

    std::unique_ptr<ShopDatabase> reopened;
    ASSERT_TRUE(connects(shop, &reopened));
    EXPECT_FALSE(QFile::exists(seal));
}
