#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "platform/db/databasebackup.h"
#include "shell/maintenance/shopbackup.h"
#include "shopfixture.h"

namespace {

// Another program's SQLite connection on the shop's database, in a process of its own
// (otherprogram.cpp): opened when made, asked one line at a time.
class OtherProgram {
  public:
    explicit OtherProgram(const QString& databaseFile) {
        process_.start(QStringLiteral(LAUNDRYSHOP_OTHER_PROGRAM), {databaseFile});
        EXPECT_EQ(answer(), QStringLiteral("open"));
    }
    ~OtherProgram() {
        process_.closeWriteChannel();
        process_.waitForFinished(30000);
    }

    void send(const QString& line) { process_.write((line + QLatin1Char('\n')).toUtf8()); }
    // The answer to the line sent last.
    QString answer() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000)) return QStringLiteral("no answer");
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QString ask(const QString& line) {
        send(line);
        return answer();
    }

  private:
    QProcess process_;
};

void addSalesperson(Connection& db, const QString& name) {
    execOrFail(db, QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {name});
}

}  // namespace

// Another program opens the database before the restore and writes after it, in the
// ways a program may meet the restore: opened and not read yet, read once, holding a
// read across it, or writing while the restore runs (waiting on its busy timeout).
// Each time the restored database is whole, holds the restored rows and at most that
// program's committed rows, and the next start opens it.
TEST(RestoreBesideAnotherProgram, TheRestoredDatabaseIsWholeAndTheNextStartTakesIt) {
    enum class Before { Opened, Read, HoldsARead, WritesMeanwhile };
    for (int round = 0; round < 3; ++round) {
        for (const Before before :
             {Before::Opened, Before::Read, Before::HoldsARead, Before::WritesMeanwhile}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", case " << int(before));
            TempShop shop;
            addSalesperson(shop.db(), QStringLiteral("王五"));
            ShopBackup backup(*shop.context);
            backup.writeDailyBackup();
            const QStringList restored = dumpDatabase(shop.db());
            addSalesperson(shop.db(), QStringLiteral("李四"));
            const QString live = shop.paths.databaseFile();

            QStringList written;  // the other program's rows it saw committed
            {
                OtherProgram other(live);
                if (before == Before::Read) {
                    EXPECT_NE(other.ask(QStringLiteral("read")).toInt(), 0);
                }
                if (before == Before::HoldsARead) {
                    EXPECT_NE(other.ask(QStringLiteral("begin")).toInt(), 0);
                }
                DatabaseBackup::restoreInto(live, backup.dailyBackupFile(), {}, [&] {
                    shop.db().close();
                    if (before == Before::WritesMeanwhile) other.send(QStringLiteral("write 钱八"));
                });
                if (before == Before::WritesMeanwhile && other.answer() == QStringLiteral("ok"))
                    written << QStringLiteral("钱八");
                if (before == Before::HoldsARead) {
                    EXPECT_EQ(other.ask(QStringLiteral("end")), QStringLiteral("ok"));
                }
                ASSERT_EQ(other.ask(QStringLiteral("write 孙七")), QStringLiteral("ok"));
                written << QStringLiteral("孙七");
            }

            // The next start.
            shop.database.reset();
            shop.open();
            ASSERT_TRUE(shop.db().isOpen());
            EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                      QStringLiteral("ok"));
            EXPECT_EQ(shop.db()
                          .scalar(QStringLiteral("SELECT count(*) FROM \"业务员\" WHERE \"业务员\" "
                                                 "= '孙七'"))
                          .toInt(),
                      1);
            // The other program's rows taken away, the rest is the restored database.
            for (const QString& name : written)
                shop.write(QStringLiteral("DELETE FROM \"业务员\" WHERE \"业务员\" = ?"), {name});
            EXPECT_EQ(dumpDatabase(shop.db(), {}), restored);
        }
    }
}
