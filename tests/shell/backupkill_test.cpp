#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/db/databasebackup.h"
#include "shell/maintenance/shopbackup.h"
#include "shopfixture.h"

namespace {

using Copy = std::function<void(const DatabaseBackup::Step&, const DatabaseBackup::Release&)>;

// Runs `copy` in a child process that is killed (SIGKILL, as by a power cut or a kill)
// at its `killAt`-th progress call, or with `killAt` 0 where the restore lets the
// program's connection go, just before it writes into the database. True when the kill
// came before the copy was done.
bool killedMidway(const Copy& copy, int killAt) {
    const pid_t child = ::fork();
    if (child == 0) {
        int calls = 0;
        try {
            copy(
                [&calls, killAt](qint64, qint64) {
                    if (++calls == killAt) ::raise(SIGKILL);
                },
                [killAt] {
                    if (killAt == 0) ::raise(SIGKILL);
                });
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Files named as a copy in the making.
QStringList partialCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.laundryshop-partial-??????")},
                                  QDir::Files | QDir::Hidden);
}

// Files of the user's whose names come close to a copy's: none of them may go.
const char* const kNotOurs[] = {"2026-12-11.bak.Ab12Cd", "notes.laundryshop-partial-",
                                "notes.laundryshop-partial-abcdefg", "notes.txt"};

void placeNotOurs(const QString& folder) {
    for (const char* name : kNotOurs)
        writeFile(folder + QLatin1Char('/') + QString::fromUtf8(name), "mine");
}

void expectNotOursKept(const QString& folder) {
    for (const char* name : kNotOurs)
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QString::fromUtf8(name))) << name;
}

}  // namespace

// The backup at close, a manual backup and a restore, each killed at a few points: the
// next start removes what they left in backup/ and database/, the next manual backup
// what a manual one left beside its target, and the shop opens whole with what it had.
TEST(BackupKilledMidway, TheNextStartOrBackupRemovesItsLeftoversAndTheShopIsWhole) {
    enum class Kind { AtClose, Manual, Restore };
    for (const Kind kind : {Kind::AtClose, Kind::Manual, Kind::Restore}) {
        for (const int killAt : {0, 1, 2, 3}) {
            if (kind != Kind::Restore && killAt == 0) continue;
            SCOPED_TRACE(testing::Message() << "copy " << int(kind) << ", kill at " << killAt);
            TempShop shop;
            execOrFail(shop.db(),
                       QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('王五')"));
            ShopBackup backup(*shop.context);
            backup.writeDailyBackup();
            const QStringList atBackup = dumpDatabase(shop.db());
            const QByteArray dailyBackup = [&] {
                QFile f(backup.dailyBackupFile());
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            execOrFail(shop.db(),
                       QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('李四')"));
            const QStringList before = dumpDatabase(shop.db());
            const QString live = shop.paths.databaseFile();
            const QString documents = shop.paths.documentsFolder();
            for (const QString& folder :
                 {shop.paths.backupFolder(), shop.paths.databaseFolder(), documents})
                placeNotOurs(folder);
            // The program ends (the backup at close runs as it closes): the copy is the
            // only one left working on the shop.
            shop.database.reset();

            const bool killed = killedMidway(
                [&](const DatabaseBackup::Step& step, const DatabaseBackup::Release& release) {
                    switch (kind) {
                        case Kind::AtClose:
                            DatabaseBackup::writeCopy(live, backup.dailyBackupFile(), step);
                            break;
                        case Kind::Manual:
                            DatabaseBackup::writeCopy(live, documents + QStringLiteral("/mine.bak"),
                                                      step);
                            break;
                        case Kind::Restore:
                            DatabaseBackup::restoreInto(live, backup.dailyBackupFile(), step,
                                                        release);
                            break;
                    }
                },
                killAt);
            const QString leftIn = kind == Kind::Manual    ? documents
                                   : kind == Kind::AtClose ? shop.paths.backupFolder()
                                                           : shop.paths.databaseFolder();
            // Every copy reports its first piece, and the restore lets the connection go.
            if (killAt <= 1) {
                EXPECT_TRUE(killed);
            }
            const qsizetype leftBehind = partialCopies(leftIn).size();

            // The next start.
            shop.open();
            ASSERT_TRUE(shop.db().isOpen());
            EXPECT_TRUE(partialCopies(shop.paths.backupFolder()).isEmpty());
            EXPECT_TRUE(partialCopies(shop.paths.databaseFolder()).isEmpty());
            EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                      QStringLiteral("ok"));
            if (killed) {
                // A restore killed once its pages were in (while it folds the log into
                // the file) has restored the backup whole; before, nothing of it.
                // The copy it was making is left behind until then.
                const QStringList now = dumpDatabase(shop.db());
                if (kind == Kind::Restore && now == atBackup) {
                    EXPECT_GE(killAt, 2);
                    EXPECT_EQ(leftBehind, 0);
                } else {
                    EXPECT_EQ(now, before);
                    EXPECT_EQ(leftBehind, 1);
                }
                QFile daily(backup.dailyBackupFile());
                ASSERT_TRUE(daily.open(QIODevice::ReadOnly));
                EXPECT_TRUE(daily.readAll() == dailyBackup) << "the backup of the day changed";
            }

            // The next manual backup beside the one killed.
            shop.prompt.answerFile(documents + QStringLiteral("/again"));
            backup.manualBackup(QDate(2026, 12, 12));
            EXPECT_TRUE(partialCopies(documents).isEmpty());
            EXPECT_TRUE(DatabaseBackup::isRestorable(documents + QStringLiteral("/again.bak")));
            for (const QString& folder :
                 {shop.paths.backupFolder(), shop.paths.databaseFolder(), documents})
                expectNotOursKept(folder);
        }
    }
}

// A copy still being made elsewhere keeps its file: only one whose maker is gone goes.
TEST(BackupKilledMidway, ACopyStillRunningKeepsItsFile) {
    TempShop shop;
    const QString folder = shop.paths.backupFolder();
    const QString running = folder + QStringLiteral("/2026-12-12.bak.laundryshop-partial-Ab12Cd");
    const QString left = folder + QStringLiteral("/2026-12-11.bak.laundryshop-partial-Zz99Yy");
    writeFile(running, "copying");
    writeFile(left, "killed");
    const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    EXPECT_EQ(DatabaseBackup::removeLeftovers(folder), 1);
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_FALSE(QFile::exists(left));
    ::close(fd);
    EXPECT_EQ(DatabaseBackup::removeLeftovers(folder), 1);
    EXPECT_FALSE(QFile::exists(running));
}
