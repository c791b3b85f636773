#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>

#include "app/shopprogram.h"
#include "platform/sys/diskproblem.h"
#include "platform/ui/guard.h"
#include "shell/maintenance/shopbackup.h"
#include "support/qtprinters.h"
#include "support/tempshop.h"

// A real full disk: the shop lives on a small tmpfs, mounted in a user and mount
// namespace of the test's own, and filled up.

namespace {

const char kInside[] = "LAUNDRYSHOP_TEST_FULL_DISK";
const QString kFull = QStringLiteral("磁盘已满，请清理出空间后再试！");

bool insideTheNamespace() { return qEnvironmentVariableIsSet(kInside); }

// Runs the current test again inside a namespace and takes its result, or skips when
// the system allows no such namespace.
void runInsideTheNamespace() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInside), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QStringLiteral("unshare"),
        {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
         QCoreApplication::applicationFilePath(),
         QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    const bool ran = child.waitForStarted() && child.waitForFinished(100000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (!ran || !output.contains(QStringLiteral("[ RUN      ]")))
        GTEST_SKIP() << "no user and mount namespace here (unshare): " << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}

// Mounts a tmpfs of a few megabytes over the shop folder while it lives.
class SmallDisk {
  public:
    explicit SmallDisk(const QString& folder, const char* options = "size=4m")
        : folder_(QFile::encodeName(folder)) {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options) == 0;
        EXPECT_TRUE(mounted_) << std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

    // Fills the disk until it takes no more bytes.
    void fillUp() {
        QFile filler(QFile::decodeName(folder_) + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        for (const int size : {64 * 1024, 4096, 1}) {
            const QByteArray block(size, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }

    // Fills the disk until `bytes` are left free, to the block.
    void leaveFree(qint64 bytes) {
        const QString folder = QFile::decodeName(folder_);
        const qint64 filling = DiskProblem::freeBytes(folder) - bytes;
        ASSERT_GT(filling, 0);
        QFile filler(folder + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        ASSERT_EQ(filler.write(QByteArray(filling, 'x')), filling);
        ASSERT_TRUE(filler.flush());
    }

  private:
    QByteArray folder_;
    bool mounted_ = false;
};

constexpr qint64 kMegabyte = qint64(1) << 20;

// A database of `rows` long salespeople's names, about 1.5 kB each, closed: a file to
// restore whose size the test chooses.
void fillWithLongNames(TempShop& shop, int rows) {
    {
        Tx tx(shop.db());
        for (int i = 0; i < rows; ++i)
            tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"),
                    {QString(500, QChar(u'大')) + QString::number(i)});
        tx.commit();
    }
    shop.database.reset();
    shop.db().close();
}

// The files beside the shop's database, each named with a digest of its bytes.
QStringList filesBeside(const TempShop& shop) {
    QStringList files;
    const QDir folder(shop.paths.databaseFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        QCryptographicHash digest(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly)) digest.addData(&file);
        files << name + QLatin1Char(' ') + QString::fromLatin1(digest.result().toHex().left(16));
    }
    return files;
}

// Restores `file` over the shop's database and expects the refusal for want of room,
// with nothing beside the database written and its rows as they were.
void expectRefusedForWantOfRoom(TempShop& shop, const QString& file) {
    const int salespeople = shop.count(QStringLiteral("业务员"));
    const QStringList before = filesBeside(shop);
    shop.prompt.clear();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    shop.prompt.answerFile(file);
    EXPECT_TRUE(ShopBackup(*shop.context).restore());
    ASSERT_FALSE(shop.prompt.shown.isEmpty());
    const QStringList lines = shop.prompt.shown.last().text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("恢复数据失败，请重新打开软件再次恢复！"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("恢复数据库时出错：磁盘空间不足！恢复需要")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("请清理出空间后再试！")));
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), salespeople);
    EXPECT_EQ(filesBeside(shop), before);
}

}  // namespace

// The start is refused, and the refusal names the full disk on its second line.
TEST(FullDisk, AStartIsRefusedNamingTheFullDisk) {
    if (!insideTheNamespace()) return runInsideTheNamespace();
    TempShop shop(false);
    SmallDisk disk(shop.paths.shopFolder());
    ASSERT_TRUE(disk.mounted());
    ASSERT_TRUE(shop.settings->save());
    {
        const auto program =
            ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop, {});
        ASSERT_NE(program, nullptr);
    }
    disk.fillUp();

    const auto program = ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop, {});
    EXPECT_EQ(program, nullptr);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("无法连接到指定的数据库！请重试！\n无法在数据库文件夹中创建锁文件：") +
                  kFull);
    // Nothing of the failed lock is left behind.
    EXPECT_FALSE(QFile::exists(shop.paths.databaseFile() + QStringLiteral(".lock")));
}

// With the program running: a save writes nothing and names the full disk, and so does
// a restore under its refusal.
TEST(FullDisk, ASaveAndARestoreNameTheFullDisk) {
    if (!insideTheNamespace()) return runInsideTheNamespace();
    TempShop source;  // outside the small disk
    source.write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('王五')"));
    TempShop shop(false);
    SmallDisk disk(shop.paths.shopFolder());
    ASSERT_TRUE(disk.mounted());
    shop.open();
    const int salespeople = shop.count(QStringLiteral("业务员"));
    disk.fillUp();

    EXPECT_FALSE(guarded(shop.prompt, [&] {
        Tx tx(shop.db());
        for (int i = 0; i < 100; ++i)
            tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"),
                    {QString(20000, QChar(u'满')) + QString::number(i)});
        tx.commit();
    }));
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text, kFull);
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), salespeople);

    shop.prompt.clear();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    shop.prompt.answerFile(source.paths.databaseFile());
    EXPECT_TRUE(ShopBackup(*shop.context).restore());
    ASSERT_FALSE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.last().text.startsWith(
        QStringLiteral("恢复数据失败，请重新打开软件再次恢复！\n恢复数据库时出错：磁盘空间不足！")))
        << shop.prompt.shown.last().text.toStdString();
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), salespeople);
}

// A restore needs room for the chosen file's checked copy and for its pages in the
// log: on a disk with less it is refused with that cause before anything is written;
// a smaller file restores on the same disk.
TEST(FullDisk, ARestoreOnADiskTooShortForItIsRefusedBeforeAnythingIsWritten) {
    if (!insideTheNamespace()) return runInsideTheNamespace();
    TempShop large;  // outside the small disk
    fillWithLongNames(large, 1000);
    TempShop shop(false);
    SmallDisk disk(shop.paths.shopFolder());
    ASSERT_TRUE(disk.mounted());
    shop.open();
    shop.write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('王五')"));
    ShopBackup backup(*shop.context);
    backup.writeDailyBackup();
    shop.write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('李四')"));
    const int salespeople = shop.count(QStringLiteral("业务员"));

    expectRefusedForWantOfRoom(shop, large.paths.databaseFile());

    shop.prompt.clear();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    shop.prompt.answerFile(backup.dailyBackupFile());
    EXPECT_TRUE(ShopBackup(*shop.context).restore());
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("恢复数据成功！请您重新运行软件！"));
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), salespeople - 1);
}

// The room asked for is the file twice over, not once: a file of 2.08 MB, which a disk
// with 3.70 MB free holds once but not once more for the log its pages go through, is
// refused before anything is written.
TEST(FullDisk, ARestoreThatFitsOnceButNotWithItsLogIsRefusedBeforeAnythingIsWritten) {
    if (!insideTheNamespace()) return runInsideTheNamespace();
    TempShop large;  // outside the small disk
    fillWithLongNames(large, 800);
    const qint64 size = QFileInfo(large.paths.databaseFile()).size();
    TempShop shop(false);
    SmallDisk disk(shop.paths.shopFolder(), "size=8m");
    ASSERT_TRUE(disk.mounted());
    shop.open();
    shop.write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('王五')"));
    disk.leaveFree(3'700'000);
    const qint64 free = DiskProblem::freeBytes(shop.paths.databaseFolder());
    ASSERT_TRUE(size + kMegabyte < free && free < 2 * size)
        << size << " bytes to restore, " << free << " free";

    expectRefusedForWantOfRoom(shop, large.paths.databaseFile());
}
