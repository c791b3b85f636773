#include "platform/db/backgroundread.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QThread>
#include <QTime>
#include <QUuid>
#include <atomic>
#include <climits>
#include <limits>
#include <memory>

#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/rowscan.h"
#include "platform/db/steppedtotals.h"
#include "support/heldread.h"
#include "support/tempshop.h"

namespace {

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
const QString kTable = QStringLiteral("业务员");

void addSalespeople(TempShop& shop, int count) {
    shop.emptyTables({kTable});
    Tx tx(shop.db());
    for (int i = 0; i < count; ++i)
        tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"),
                {QStringLiteral("业务员%1").arg(i, 4, 10, QLatin1Char('0'))});
    tx.commit();
}

// Reads `select` to its end on a background read of its own.
BackgroundRead::Batch readWhole(const QString& file, const QString& select,
                                const QVariantList& values) {
    BackgroundRead read(file, 1);
    read.start(select, values, -1, {});
    read.waitFor(kAll, INT_MAX);
    return read.take();
}

// The warnings logged while it lives.
class WarningLog {
  public:
    WarningLog() {
        lines().clear();
        previous_ = qInstallMessageHandler(&WarningLog::record);
    }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList lines;
        return lines;
    }

  private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) {
        lines() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

// Each value reaches SQLite through the statements of SQLite's own API (the background
// reads, the text rows) as it does through Qt's driver: every kind of null as NULL.
TEST(SqliteBinding, BindsEachValueAsQtsDriverDoes) {
    TempShop shop;
    const struct {
        const char* name;
        QVariant value;
    } cases[] = {
        {"no value", QVariant()},
        {"a null text", QVariant(QString())},
        {"a null int", QVariant(QMetaType::fromType<int>())},
        {"a null double", QVariant(QMetaType::fromType<double>())},
        {"null bytes", QVariant(QByteArray())},
        {"a null date", QVariant(QDate())},
        {"a null time", QVariant(QTime())},
        {"a null date and time", QVariant(QDateTime())},
        {"a null id", QVariant(QUuid())},
        {"an empty text", QVariant(QStringLiteral(""))},
        {"a zero", QVariant(0)},
        {"a text", QVariant(QStringLiteral("王五"))},
        {"an unsigned 64-bit number", QVariant(quint64(5))},
        {"a float", QVariant(1.5f)},
        {"a date", QVariant(QDate(2026, 12, 14))},
        {"a time", QVariant(QTime(8, 5, 3, 4))},
    };
    const QString select = QStringLiteral("SELECT ? IS NULL, quote(?)");
    std::unique_ptr<Connection> reader = shop.db().openReader();
    ASSERT_NE(reader, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery driver = shop.db().exec(select, {c.value, c.value});
        ASSERT_TRUE(driver.next());
        const QList<QStringList> rows = reader->textRows(
            select, {c.value, c.value}, {Connection::Cell::Text, Connection::Cell::Text});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0], (QStringList{driver.value(0).toString(), driver.value(1).toString()}));
        const BackgroundRead::Batch batch =
            readWhole(shop.db().fileName(), QStringLiteral("SELECT ? IS NULL"), {c.value});
        EXPECT_TRUE(batch.error.isEmpty()) << batch.error.toStdString();
        EXPECT_EQ(batch.values, std::vector<qint64>{driver.value(0).toLongLong()});
    }
}

// Ending the readers stops every read of the file with the rows it had, closes its
// connection and tells its owner, and ends every read started until they resume; reads
// of another file go on.
TEST(BackgroundRead, EndingTheReadersStopsTheReadsOfTheFileUntilTheyResume) {
    TempShop shop;
    TempShop otherShop;
    // SQLite keeps a file a connection closed open for the next connection to it while
    // another connection of the process has it locked: the count is taken after a read.
    readWhole(shop.db().fileName(), QStringLiteral("SELECT count(*) FROM \"业务员\""), {});
    readWhole(otherShop.db().fileName(), QStringLiteral("SELECT count(*) FROM \"业务员\""), {});
    const int filesBefore = openFileCount();
    std::atomic<int> told{0};
    BackgroundRead running(shop.db().fileName(), 1);
    running.start(endlessRead(kTable), {}, -1, [&told] { ++told; });
    ASSERT_TRUE(running.waitFor(1, INT_MAX));
    EXPECT_EQ(running.take().values.size(), 1u);
    BackgroundRead elsewhere(otherShop.db().fileName(), 1);
    elsewhere.start(endlessRead(kTable), {}, -1, {});
    ASSERT_TRUE(elsewhere.waitFor(1, INT_MAX));
    const int toldBefore = told;

    shop.db().endReaders();
    BackgroundRead::Batch batch = running.take();
    EXPECT_TRUE(batch.finished);
    EXPECT_TRUE(batch.stopped);
    EXPECT_TRUE(batch.error.isEmpty()) << batch.error.toStdString();
    EXPECT_TRUE(batch.values.empty());
    EXPECT_EQ(told, toldBefore + 1);
    EXPECT_FALSE(elsewhere.take().finished);
    elsewhere.stop();
    EXPECT_EQ(openFileCount(), filesBefore);

    batch = readWhole(shop.db().fileName(), QStringLiteral("SELECT 1"), {});
    EXPECT_TRUE(batch.finished);
    EXPECT_TRUE(batch.stopped);
    EXPECT_TRUE(batch.values.empty());

    shop.db().resumeReaders();
    batch = readWhole(shop.db().fileName(), QStringLiteral("SELECT 1"), {});
    EXPECT_FALSE(batch.stopped);
    EXPECT_EQ(batch.values, std::vector<qint64>{1});
}

// A search through a list's rows keeps a connection of its own while it waits for the
// next rows to look through: ending the readers stops it too, and its owner is told.
TEST(BackgroundRead, EndingTheReadersStopsASearchOfTheFile) {
    TempShop shop;
    addSalespeople(shop, 10);
    readWhole(shop.db().fileName(), QStringLiteral("SELECT count(*) FROM \"业务员\""), {});
    const int filesBefore = openFileCount();
    std::atomic<int> told{0};
    std::atomic<int> looked{0};
    RowScan scan({shop.db().fileName(),
                  QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\""),
                  {},
                  QStringLiteral("id"),
                  {QStringLiteral("业务员")}},
                 {[](const QVariantList&) { return false; },
                  [&looked](const RawCell*) {
                      ++looked;
                      return false;
                  }},
                 [&told] { ++told; });
    RowScan::Run run;
    run.count = 10;
    for (qint64 id = 1; id <= 10; ++id) run.ids.push_back(id);
    scan.add(run);
    // Once the run is looked through the scan waits for more, its connection open.
    while (scan.state().runsWaiting > 0 || looked < 10) QThread::yieldCurrentThread();
    EXPECT_GT(openFileCount(), filesBefore);

    shop.db().endReaders();
    const RowScan::State state = scan.state();
    EXPECT_TRUE(state.finished);
    EXPECT_TRUE(state.stopped);
    EXPECT_EQ(state.found, -1);
    EXPECT_TRUE(state.error.isEmpty());
    EXPECT_GE(told, 1);
    EXPECT_EQ(openFileCount(), filesBefore);

    // One begun while they are held finds nothing and reads nothing.
    RowScan late({shop.db().fileName(),
                  QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\""),
                  {},
                  QStringLiteral("id"),
                  {QStringLiteral("业务员")}},
                 {[](const QVariantList&) { return true; }, [](const RawCell*) { return true; }},
                 {});
    late.add(run);
    late.end();
    while (!late.state().finished) QThread::yieldCurrentThread();
    EXPECT_TRUE(late.state().stopped);
    EXPECT_EQ(late.state().found, -1);
    shop.db().resumeReaders();
}

// A read closes its connection when it ends: the process's open files stay as they were
// over many reads and many new orders of a list.
TEST(BackgroundRead, LeavesNoFileOpenOnceItEnds) {
    TempShop shop;
    addSalespeople(shop, 2 * BoundQueryModel::kStep + 1);
    BoundQueryModel list(shop.db());
    list.setStatement(QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\""), {});
    list.fetchAll();
    const int filesBefore = openFileCount();
    for (int i = 0; i < 50; ++i) {
        const BackgroundRead::Batch batch =
            readWhole(shop.db().fileName(), QStringLiteral("SELECT \"id\" FROM \"业务员\""), {});
        ASSERT_EQ(batch.values.size(), std::size_t(2 * BoundQueryModel::kStep + 1));
        list.setOrder(i % 2 ? QStringLiteral("\"业务员\" DESC") : QStringLiteral("\"业务员\""));
        list.fetchAll();
    }
    EXPECT_EQ(list.rowCount(), 2 * BoundQueryModel::kStep + 1);
    EXPECT_EQ(openFileCount(), filesBefore);
}

// Once the readers are ended, a list's step to rows not read yet and a stepped footer's
// next span read nothing and log nothing; when the readers resume, the list reads the
// file again.
TEST(BackgroundRead, AListStepOrAFooterSpanOnEndedReadersReadsAndLogsNothing) {
    TempShop shop;
    addSalespeople(shop, 2 * BoundQueryModel::kStep);
    BoundQueryModel list(shop.db());
    list.setStatement(QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\""), {});
    const Connection& reader = list.reader();
    SteppedTotals footer(reader, nullptr, 10);
    footer.start(
        {QStringLiteral("SELECT * FROM \"业务员\" WHERE \"id\" BETWEEN ? AND ?"), {}, kTable, {}},
        {});
    ASSERT_TRUE(footer.step());
    const int beyondFirstPage = BoundQueryModel::kStep + 3;
    // Every id known, the rows past the first page not read yet.
    list.fetchAll();
    ASSERT_EQ(list.rowCount(), 2 * BoundQueryModel::kStep);

    shop.db().endReaders();
    QStringList statements;
    shop.db().setStatementObserver([&statements](const QString& sql) { statements << sql; });
    {
        WarningLog log;
        EXPECT_FALSE(list.data(list.index(beyondFirstPage, 1)).isValid());
        EXPECT_FALSE(footer.step());
        EXPECT_FALSE(footer.running());
        EXPECT_THROW(reader.exec(QStringLiteral("SELECT 1")), DbError);
        EXPECT_TRUE(WarningLog::lines().isEmpty())
            << WarningLog::lines().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(statements.isEmpty()) << statements.join(QLatin1Char('\n')).toStdString();

    shop.db().resumeReaders();
    EXPECT_EQ(list.data(list.index(beyondFirstPage, 1)).toString(),
              QStringLiteral("业务员%1").arg(beyondFirstPage, 4, 10, QLatin1Char('0')));
    EXPECT_FALSE(statements.isEmpty());
    shop.db().setStatementObserver({});
}

// A list whose ids are still being read when the readers end keeps the ids read until
// then: its read ends, a step to the end of the set waits for nothing more, and nothing
// is logged.
TEST(BackgroundRead, AListWhoseIdsAreStillReadKeepsThoseReadWhenTheReadersEnd) {
    TempShop shop;
    const int listed = BoundQueryModel::kStep;
    addSalespeople(shop, 2 * listed);
    BoundQueryModel list(shop.db());
    // The first page of ids comes; the read of the next waits on a subquery that never
    // ends.
    list.setStatement(QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\" WHERE \"id\" <= ? "
                                     "OR (SELECT count(*) FROM (%1)) < 0")
                          .arg(endlessRead(kTable)),
                      {listed});
    ASSERT_TRUE(list.canFetchMore({}));

    WarningLog log;
    shop.db().endReaders();
    list.fetchAll();
    EXPECT_EQ(list.rowCount(), listed);
    EXPECT_FALSE(list.canFetchMore({}));
    EXPECT_TRUE(WarningLog::lines().isEmpty())
        << WarningLog::lines().join(QLatin1Char('\n')).toStdString();
    shop.db().resumeReaders();
}
