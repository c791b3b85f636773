#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <limits>

#include "platform/db/backgroundread.h"
#include "platform/db/databasebackup.h"
#include "shell/maintenance/shopbackup.h"
#include "shopfixture.h"
#include "support/heldread.h"

namespace {

const QString kTable = QStringLiteral("业务员");
const QString kRestored = QStringLiteral("恢复数据成功！请您重新运行软件！");
constexpr qint64 kSmallLog = qint64(4) << 20;

// Some megabytes of rows, more than the log may keep once folded into the file.
void addManyRows(TempShop& shop) {
    Tx tx(shop.db());
    const QString padding(2000, QLatin1Char('x'));
    for (int i = 0; i < 4000; ++i)
        tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"),
                {QString::number(i) + padding});
    tx.commit();
}

qint64 logSize(const QString& file) { return QFileInfo(file + QStringLiteral("-wal")).size(); }

// The rows of the database file alone, without its log (compared whole: its megabytes
// of rows are not printed).
QStringList rowsOfTheFileAlone(TempShop& shop) {
    const QString alone = shop.dir.path() + QStringLiteral("/alone.db");
    QFile::remove(alone);
    if (!QFile::copy(shop.paths.databaseFile(), alone)) return {QStringLiteral("no copy")};
    QStringList rows;
    {
        Connection db(QStringLiteral("alone"));
        db.open(alone);
        rows = dumpDatabase(db);
    }
    return rows;
}

// The shop's rows at its backup, with rows added since.
struct BackedUp {
    QStringList rows;
    QString file;
};
BackedUp backUpAndChange(TempShop& shop) {
    addManyRows(shop);
    ShopBackup backup(*shop.context);
    backup.writeDailyBackup();
    BackedUp backedUp{dumpDatabase(shop.db()), backup.dailyBackupFile()};
    execOrFail(shop.db(), QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('李四')"));
    return backedUp;
}

}  // namespace

// A list's read of the live database, running when the restore begins or started at any
// step of it, is stopped before the restored pages go in (or ends at once): its owner
// sees it end, the log is folded into the file, and the file alone holds the restored
// rows. Once the connection opens again the reads read the restored database.
TEST(RestoreWithReadsRunning, EveryReadEndsAndTheFileHoldsTheRestoredRows) {
    enum class Start { Before, WhileTheFileIsChecked, WhileThePagesGoIn };
    for (const Start start :
         {Start::Before, Start::WhileTheFileIsChecked, Start::WhileThePagesGoIn}) {
        SCOPED_TRACE(int(start));
        TempShop shop;
        const BackedUp backedUp = backUpAndChange(shop);
        const QString live = shop.paths.databaseFile();
        BackgroundRead read(live, 1);
        bool started = false;
        bool released = false;
        auto startRead = [&] {
            started = true;
            read.start(endlessRead(kTable), {}, -1, {});
            // The read holds the database once its first row is there.
            if (!released) {
                ASSERT_TRUE(read.waitFor(1, INT_MAX));
            }
        };
        if (start == Start::Before) startRead();
        DatabaseBackup::restoreInto(
            live, backedUp.file,
            [&](qint64, qint64) {
                if (!started && released == (start == Start::WhileThePagesGoIn)) startRead();
            },
            [&] {
                shop.db().close();
                released = true;
            });
        ASSERT_TRUE(started);
        const BackgroundRead::Batch batch = read.take();
        EXPECT_TRUE(batch.finished);
        EXPECT_TRUE(batch.stopped);
        EXPECT_LE(logSize(live), kSmallLog);
        EXPECT_TRUE(rowsOfTheFileAlone(shop) == backedUp.rows);

        shop.db().open(live);
        read.start(QStringLiteral("SELECT count(*) FROM \"业务员\""), {}, -1, {});
        read.waitFor(std::numeric_limits<std::size_t>::max(), INT_MAX);
        EXPECT_EQ(
            read.take().values,
            std::vector<qint64>{
                shop.db().scalar(QStringLiteral("SELECT count(*) FROM \"业务员\"")).toLongLong()});
    }
}

// Through the program's restore: when the success box shows, the file holds the
// restored rows and the log is small, with a list's read running from before.
TEST(RestoreWithReadsRunning, TheSuccessBoxShowsOverTheRestoredFile) {
    TempShop shop;
    const BackedUp backedUp = backUpAndChange(shop);
    const QString live = shop.paths.databaseFile();
    BackgroundRead read(live, 1);
    read.start(endlessRead(kTable), {}, -1, {});
    ASSERT_TRUE(read.waitFor(1, INT_MAX));

    qint64 logAtTheBox = -1;
    QStringList fileAtTheBox;
    shop.prompt.whenShown = [&](const ScriptedPrompt::Shown& shown) {
        if (shown.text != kRestored) return;
        logAtTheBox = logSize(live);
        fileAtTheBox = rowsOfTheFileAlone(shop);
    };
    shop.prompt.answerOk();
    shop.prompt.answerOk();
    shop.prompt.answerOk();
    shop.prompt.answerFile(backedUp.file);
    EXPECT_TRUE(ShopBackup(*shop.context).restore());
    EXPECT_EQ(shop.prompt.shown.last().text, kRestored);
    EXPECT_TRUE(read.take().stopped);
    EXPECT_GE(logAtTheBox, 0);
    EXPECT_LE(logAtTheBox, kSmallLog);
    EXPECT_TRUE(fileAtTheBox == backedUp.rows);
}

// The backup at close stops a list's read while it copies the database, and lets the
// reads go on after.
TEST(RestoreWithReadsRunning, TheBackupAtCloseStopsTheReadsWhileItCopies) {
    TempShop shop;
    const QString live = shop.paths.databaseFile();
    BackgroundRead read(live, 1);
    read.start(endlessRead(kTable), {}, -1, {});
    ASSERT_TRUE(read.waitFor(1, INT_MAX));
    ShopBackup backup(*shop.context);
    backup.atClose({});
    EXPECT_TRUE(QFileInfo::exists(backup.dailyBackupFile()));
    EXPECT_TRUE(read.take().stopped);
    read.start(QStringLiteral("SELECT 7"), {}, -1, {});
    read.waitFor(std::numeric_limits<std::size_t>::max(), INT_MAX);
    EXPECT_EQ(read.take().values, std::vector<qint64>{7});
}
