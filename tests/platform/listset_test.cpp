// A list is one ordered set from its query (or title click) until it is queried again:
// every shape of statement the windows list, each title both ways, on rows with ties,
// NULLs and empty texts, with saves between the steps that move rows both ways across
// the rows already shown, delete rows and make them stop matching.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

#include "platform/db/boundquerymodel.h"
#include "platform/db/steppedtotals.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "support/gridfind.h"
#include "support/tempshop.h"

namespace {

constexpr int kRows = 700;

// A name with runs of ties, NULLs and empty texts; an amount with ties and NULLs.
QVariant nameOf(int i) {
    if (i % 7 == 0) return QVariant(QMetaType::fromType<QString>());
    if (i % 11 == 0) return QString();
    return QStringLiteral("n%1").arg(i % 13);
}
QVariant amountOf(int i) {
    if (i % 9 == 0) return QVariant(QMetaType::fromType<double>());
    return (i % 17) * 2.5;
}

struct Shape {
    const char* name;
    QString select;
    // The columns a title click sorts by.
    QStringList titles;
};

// The shapes of the windows' statements: a table's rows under a condition (the member
// file, the record lists), a text search, a join, and a UNION ALL of one table's parts.
const QList<Shape>& shapes() {
    static const QList<Shape> list = {
        {"rows under a condition",
         QStringLiteral("SELECT \"id\", \"name\", \"amount\", \"grp\" FROM \"items\" "
                        "WHERE \"open\" = 1"),
         {"name", "amount", "grp", "id"}},
        {"text search",
         QStringLiteral("SELECT \"id\", \"name\", \"amount\", \"grp\" FROM \"items\" "
                        "WHERE \"open\" = 1 AND ifnull(\"name\", '') LIKE '%' || ? || '%'"),
         {"name", "amount"}},
        {"join",
         QStringLiteral("SELECT i.\"id\", i.\"name\", i.\"amount\", g.\"label\" AS \"grp\" "
                        "FROM \"items\" i LEFT JOIN \"groups\" g ON g.\"id\" = i.\"grp\" "
                        "WHERE i.\"open\" = 1"),
         {"grp", "amount"}},
        {"UNION ALL of one table's parts",
         QStringLiteral("SELECT \"id\", \"name\", \"amount\", \"grp\" FROM \"items\" "
                        "WHERE \"open\" = 1 AND \"grp\" IS NULL UNION ALL "
                        "SELECT \"id\", \"name\", \"amount\", \"grp\" FROM \"items\" "
                        "WHERE \"open\" = 1 AND \"grp\" IS NOT NULL"),
         {"name", "grp"}},
    };
    return list;
}

QList<GridColumn> columns() {
    return {{QStringLiteral("name"),
             QStringLiteral("名称"),
             GridColumn::Kind::Text,
             GridColumn::Footer::Count,
             {}},
            {QStringLiteral("amount"),
             QStringLiteral("金额"),
             GridColumn::Kind::Number,
             GridColumn::Footer::Sum,
             {}},
            {QStringLiteral("grp"),
             QStringLiteral("组"),
             GridColumn::Kind::Text,
             GridColumn::Footer::None,
             {}},
            {QStringLiteral("id"),
             QStringLiteral("编号"),
             GridColumn::Kind::Text,
             GridColumn::Footer::None,
             {}}};
}

struct ListSetTest : ::testing::Test {
    TempShop shop;
    std::unique_ptr<FooterGrid> grid;

    void fill() {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("DROP TABLE IF EXISTS \"items\""));
        tx.exec(QStringLiteral("DROP TABLE IF EXISTS \"groups\""));
        tx.exec(
            QStringLiteral("CREATE TABLE \"items\" (\"id\" INTEGER PRIMARY KEY, "
                           "\"name\" TEXT, \"amount\" REAL, \"grp\" INTEGER, "
                           "\"open\" INTEGER)"));
        tx.exec(
            QStringLiteral("CREATE TABLE \"groups\" (\"id\" INTEGER PRIMARY KEY, "
                           "\"label\" TEXT)"));
        for (int g = 0; g < 5; ++g)
            tx.exec(QStringLiteral("INSERT INTO \"groups\" VALUES (?, ?)"),
                    {g, g == 3 ? QVariant(QString()) : QVariant(QStringLiteral("g%1").arg(g))});
        for (int i = 1; i <= kRows; ++i)
            tx.exec(QStringLiteral("INSERT INTO \"items\" VALUES (?, ?, ?, ?, 1)"),
                    {i, nameOf(i), amountOf(i),
                     i % 5 == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(i % 4)});
        tx.commit();
    }
    void save(const QString& sql, const QVariantList& values) {
        Tx tx(shop.db());
        tx.exec(sql, values);
        tx.commit();
    }
    QVariantList valuesOf(const Shape& shape) const {
        return shape.select.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("n")}
                                                       : QVariantList{};
    }
    // The set as SQLite orders it now: the ids of the statement in `order`, the id last.
    QList<qint64> setNow(const Shape& shape, const QString& order) {
        QSqlQuery query = shop.db().exec(
            QStringLiteral("SELECT \"id\" FROM (%1) ORDER BY %2, \"id\"").arg(shape.select, order),
            valuesOf(shape));
        QList<qint64> ids;
        while (query.next()) ids << query.value(0).toLongLong();
        return ids;
    }
    void open(const Shape& shape) {
        grid = std::make_unique<FooterGrid>(shop.db(), shop.prompt, columns());
        grid->resize(600, 400);
        grid->show();
        grid->setStatement(shape.select, valuesOf(shape), QStringLiteral("id"));
        QApplication::processEvents();
    }
    QTableView* view() const { return grid->view(); }
    // The ids the grid lists, every row read.
    QList<qint64> listedIds() {
        QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
        // Rows a page found gone leave when the event loop comes round.
        for (int pass = 0; pass < 3; ++pass) {
            for (int row = 0; row < grid->rowCount(); ++row) grid->value(row, QStringLiteral("id"));
            QApplication::processEvents();
        }
        QList<qint64> ids;
        for (int row = 0; row < grid->rowCount(); ++row)
            ids << grid->value(row, QStringLiteral("id")).toLongLong();
        return ids;
    }
    // Waits for the footer's figures: a read beside the window posts its end.
    void waitForFooter() {
        while (grid->footerPending()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
    int columnOf(const QString& field) const {
        int column = 0;
        while (columns().at(column).field != field) ++column;
        return column;
    }
    // The footer's count and sum of the rows of `ids` as they stand.
    QStringList footerOf(const QList<qint64>& ids) {
        QStringList listed;
        for (const qint64 id : ids) listed << QString::number(id);
        const BoundQueryModel::Totals totals =
            BoundQueryModel::sumOver(shop.db(),
                                     QStringLiteral("SELECT * FROM \"items\" WHERE \"id\" IN (%1)")
                                         .arg(listed.join(QLatin1Char(','))),
                                     {}, {QStringLiteral("amount")})
                .totals();
        return {QString::number(totals.count), DecimalText::format(totals.sums.value(0))};
    }
    QStringList footerShown() const { return {grid->footerText(0), grid->footerText(1)}; }
    QList<qint64> exportedIds() {
        QList<qint64> ids;
        for (const QVariantList& row : grid->snapshot().rows) ids << row.at(3).toLongLong();
        return ids;
    }
    // The cell texts the grid shows for a row, by the grid's columns.
    QStringList shownCells(int row) {
        QStringList cells;
        for (const GridColumn& c : columns()) {
            const int logical = grid->model()->record().indexOf(c.field);
            cells << view()->model()->index(row, logical).data().toString();
        }
        return cells;
    }
};

TEST_F(ListSetTest, SavesBetweenStepsMoveNoRowOfTheSetInAnyOrder) {
    for (const Shape& shape : shapes()) {
        for (const QString& title : shape.titles) {
            for (const bool descending : {false, true}) {
                SCOPED_TRACE(std::string(shape.name) + " by " + title.toStdString() +
                             (descending ? " DESC" : " ASC"));
                fill();
                open(shape);
                int column = 0;
                while (columns().at(column).field != title) ++column;
                grid->sortByColumn(column);
                if (descending) grid->sortByColumn(column);
                const QString order =
                    QStringLiteral("\"%1\"%2").arg(title, descending ? " DESC" : "");
                const QList<qint64> atQuery = setNow(shape, order);
                ASSERT_GT(atQuery.size(), 2 * BoundQueryModel::kStep);
                // The first page as the operator scrolls it.
                QTest::keyClick(view(), Qt::Key_PageDown);
                ASSERT_EQ(grid->value(10, QStringLiteral("id")).toLongLong(), atQuery.at(10));

                // A shown row goes to the end of the order and an unshown one to its start;
                // an unshown row is deleted, another stops matching, a new one is saved.
                const qint64 shown = atQuery.at(10);
                const qint64 unshown = atQuery.at(400);
                const qint64 deleted = atQuery.at(300);
                const qint64 closed = atQuery.at(500);
                for (const qint64 id : {shown, unshown}) {
                    const bool toEnd = (id == shown) != descending;
                    save(QStringLiteral("UPDATE \"items\" SET \"name\" = ?, \"amount\" = ?, "
                                        "\"grp\" = ? WHERE \"id\" = ?"),
                         {toEnd ? QStringLiteral("zz") : QString(), toEnd ? 1e6 : -1.0,
                          toEnd ? 4 : 0, id});
                }
                save(QStringLiteral("DELETE FROM \"items\" WHERE \"id\" = ?"), {deleted});
                save(QStringLiteral("UPDATE \"items\" SET \"open\" = 0 WHERE \"id\" = ?"),
                     {closed});
                save(QStringLiteral("INSERT INTO \"items\" VALUES (NULL, 'n1', 1, 1, 1)"), {});

                // Rows that a save made stop matching leave the list unless the grid
                // had read them.
                const QList<qint64> now = setNow(shape, order);
                ASSERT_FALSE(now.contains(deleted) || now.contains(closed));
                QList<qint64> expected;
                for (const qint64 id : atQuery)
                    if (id == shown || now.contains(id)) expected << id;
                // An export taken before scrolling on is the grid scrolled to its end.
                EXPECT_EQ(exportedIds(), expected);
                EXPECT_EQ(listedIds(), expected);
                // The footer counts the rows the list holds that match as they stand
                // (a row listed before it stopped matching stays listed, uncounted).
                waitForFooter();
                QList<qint64> counted;
                for (const qint64 id : expected)
                    if (now.contains(id)) counted << id;
                EXPECT_EQ(footerShown(), footerOf(counted));
            }
        }
    }
}

TEST_F(ListSetTest, FindSelectsOnlyRowsThatShowTheTextInTheGridsOrder) {
    fill();
    const Shape& shape = shapes().first();
    open(shape);
    grid->sortByColumn(0);  // by name: runs of ties
    save(QStringLiteral("UPDATE \"items\" SET \"name\" = 'n5' WHERE \"id\" IN (1, 2, 3)"), {});
    struct Case {
        QString text;
        int column;  // -1: any shown column
    };
    const Case cases[] = {{QStringLiteral("n5"), 0},
                          {QStringLiteral("N12"), -1},
                          {QStringLiteral("2.5"), 1},
                          {QStringLiteral("7.5"), -1},
                          {QStringLiteral("%"), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        grid->setCurrentRow(0);
        const int rows = grid->rowCount();
        QList<int> expected;
        for (int row = 1; row < rows; ++row) {
            const QStringList cells = shownCells(row);
            const bool holds =
                c.column >= 0 ? cells.at(c.column).contains(c.text, Qt::CaseInsensitive)
                              : std::any_of(cells.cbegin(), cells.cend(), [&](const QString& s) {
                                    return s.contains(c.text, Qt::CaseInsensitive);
                                });
            if (holds) expected << row;
        }
        grid->setCurrentRow(0);
        QList<int> found;
        while (findAndWait(*grid, c.text, c.column)) found << grid->currentRow();
        EXPECT_EQ(found, expected);
    }
}

// A summary is read whole and sorted as read: NULLs first ascending, ties in the order
// they were listed; find goes by that order.
TEST_F(ListSetTest, ASummarySortedByATitleIsOrderedAsSqliteOrdersItAndFoundThere) {
    fill();
    const QString summary = QStringLiteral(
        "SELECT ifnull(g.\"label\", '无') AS \"name\", "
        "CASE WHEN i.\"grp\" = 2 THEN NULL ELSE count(*) % 3 END AS \"amount\", "
        "i.\"grp\" AS \"grp\", min(i.\"id\") AS \"first\" FROM \"items\" i "
        "LEFT JOIN \"groups\" g ON g.\"id\" = i.\"grp\" GROUP BY i.\"grp\"");
    grid = std::make_unique<FooterGrid>(shop.db(), shop.prompt, columns());
    grid->setStatement(summary, {}, QStringLiteral("grp"));
    ASSERT_FALSE(grid->model()->steppedById());
    for (const bool descending : {false, true}) {
        grid->sortByColumn(1);  // ascending, then descending
        QSqlQuery expected = shop.db().exec(
            QStringLiteral("SELECT \"name\" FROM (%1) ORDER BY \"amount\"%2, \"grp\"")
                .arg(summary, descending ? QStringLiteral(" DESC") : QString()));
        QStringList sqlite;
        while (expected.next()) sqlite << expected.value(0).toString();
        QStringList listed;
        for (int row = 0; row < grid->rowCount(); ++row)
            listed << grid->value(row, QStringLiteral("name")).toString();
        EXPECT_EQ(listed, sqlite) << (descending ? "DESC" : "ASC");
        for (int row = 0; row < listed.size(); ++row) {
            if (listed.at(row).isEmpty()) continue;
            grid->view()->clearSelection();
            if (row > 0) grid->setCurrentRow(row - 1);
            ASSERT_TRUE(findAndWait(*grid, listed.at(row), 0)) << listed.at(row).toStdString();
            EXPECT_EQ(grid->currentRow(), row);
        }
    }
}

// The spans of a stepped footer add up to the aggregate, down to a last span of one id:
// the ids run 1 to 700, three spans of 233 end at 699.
TEST_F(ListSetTest, ASteppedFooterCountsALastSpanOfOneId) {
    fill();
    constexpr qint64 kSpan = (kRows - 1) / 3;
    static_assert((kRows - 1) % kSpan == 0);
    ASSERT_EQ(shop.db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"items\"")).toLongLong(),
              kRows);
    const QString slice =
        QStringLiteral("SELECT * FROM \"items\" WHERE \"open\" = 1 AND \"id\" BETWEEN ? AND ?");
    SteppedTotals totals(shop.db(), nullptr, kSpan);
    std::optional<BoundQueryModel::Totals> got;
    QObject::connect(&totals, &SteppedTotals::finished,
                     [&got](const BoundQueryModel::Totals& t) { got = t; });
    totals.start({slice, {}, QStringLiteral("items"), {}}, {QStringLiteral("amount")});
    totals.finish();
    ASSERT_TRUE(got);
    const BoundQueryModel::Totals whole =
        BoundQueryModel::sumOver(shop.db(), QStringLiteral("SELECT * FROM \"items\""), {},
                                 {QStringLiteral("amount")})
            .totals();
    EXPECT_EQ(got->count, whole.count);
    EXPECT_EQ(got->sums, whole.sums);
}

// Rows that leave the list as its pages are read leave its footer too: once every page
// is read, its count and its sum are those of the rows listed, as they stand then.
TEST_F(ListSetTest, TheFooterFollowsTheRowsThatLeaveTheList) {
    const QString slice =
        QStringLiteral("SELECT * FROM \"items\" WHERE \"open\" = 1 AND \"id\" BETWEEN ? AND ?");
    for (const Shape& shape : shapes()) {
        for (const bool stepped : {false, true}) {
            if (stepped && &shape != &shapes().first()) continue;
            SCOPED_TRACE(std::string(shape.name) + (stepped ? ", stepped footer" : ""));
            fill();
            grid = std::make_unique<FooterGrid>(shop.db(), shop.prompt, columns());
            grid->resize(600, 400);
            grid->show();
            if (stepped) grid->setSteppedFooter(slice, QStringLiteral("items"));
            grid->setStatement(shape.select, valuesOf(shape), QStringLiteral("id"));
            waitForFooter();
            const QList<qint64> atQuery = setNow(shape, QStringLiteral("\"id\""));
            ASSERT_EQ(footerShown(), footerOf(atQuery));

            // Past the first page: rows stop matching, one is deleted, one changes.
            save(QStringLiteral("UPDATE \"items\" SET \"open\" = 0 WHERE \"id\" IN (?, ?, ?)"),
                 {atQuery.at(300), atQuery.at(301), atQuery.at(480)});
            save(QStringLiteral("DELETE FROM \"items\" WHERE \"id\" = ?"), {atQuery.at(400)});
            save(QStringLiteral("UPDATE \"items\" SET \"amount\" = 1000.25 WHERE \"id\" = ?"),
                 {atQuery.at(450)});
            const QList<qint64> listed = listedIds();
            ASSERT_EQ(listed.size(), atQuery.size() - 4);
            waitForFooter();
            EXPECT_EQ(footerShown(), footerOf(listed));
        }
    }
}

// A title click orders the rows the set holds: a row that began to match since the query
// does not join it, one that stopped matching leaves it and its footer.
TEST_F(ListSetTest, ATitleClickOrdersTheSameSetWithoutRowsThatBeganToMatch) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        fill();
        save(QStringLiteral("UPDATE \"items\" SET \"open\" = 0 WHERE \"id\" % 10 = 3"), {});
        open(shape);
        waitForFooter();
        const QList<qint64> atQuery = setNow(shape, QStringLiteral("\"id\""));
        ASSERT_GT(atQuery.size(), BoundQueryModel::kStep);
        save(QStringLiteral("UPDATE \"items\" SET \"open\" = 1 WHERE \"id\" % 10 = 3"), {});
        save(QStringLiteral("UPDATE \"items\" SET \"open\" = 0 WHERE \"id\" IN (?, ?)"),
             {atQuery.at(5), atQuery.at(450)});

        grid->sortByColumn(columnOf(shape.titles.first()));
        QList<qint64> expected;
        for (const qint64 id : setNow(shape, QStringLiteral("\"%1\"").arg(shape.titles.first())))
            if (atQuery.contains(id)) expected << id;
        ASSERT_EQ(expected.size(), atQuery.size() - 2);
        EXPECT_EQ(listedIds(), expected);
        waitForFooter();
        EXPECT_EQ(footerShown(), footerOf(expected));
    }
}

// A set whose every row is read (and kept: up to 32 pages) is sorted as read, as SQLite
// orders it: ties by id ascending whatever the order before, a column of numbers and
// texts with its numbers first.
TEST_F(ListSetTest, ASetReadWholeIsSortedInPlaceAsSqliteOrdersIt) {
    const Shape& shape = shapes().first();
    struct Case {
        const char* title;
        bool descending;
    };
    const Case cases[] = {{"name", false}, {"name", true}, {"amount", false}, {"amount", true}};
    for (const Case& c : cases) {
        const QString title = QString::fromLatin1(c.title);
        SCOPED_TRACE(c.title + std::string(c.descending ? " DESC" : " ASC"));
        fill();
        save(QStringLiteral("UPDATE \"items\" SET \"amount\" = 'x' || (\"id\" % 4) "
                            "WHERE \"id\" % 6 = 1"),
             {});
        open(shape);
        listedIds();
        // Rows in another order first, so that ties stand out of id order.
        grid->sortByColumn(columnOf(QStringLiteral("grp")));
        grid->sortByColumn(columnOf(QStringLiteral("grp")));
        const QList<qint64> expected =
            setNow(shape, QStringLiteral("\"%1\"%2").arg(title, c.descending ? " DESC" : ""));
        // A save now changes no place: the rows are sorted as they were read.
        save(QStringLiteral("UPDATE \"items\" SET \"name\" = '0', \"amount\" = -5 "
                            "WHERE \"id\" = ?"),
             {expected.last()});
        grid->sortByColumn(columnOf(title));
        if (c.descending) grid->sortByColumn(columnOf(title));
        EXPECT_EQ(listedIds(), expected);
    }
}

// A summary of more rows than a sort does by insertion keeps its ties in the order they
// were listed, click after click.
TEST_F(ListSetTest, ASummaryKeepsItsTiesInOrderAfterTitleClicks) {
    fill();
    const QString summary = QStringLiteral(
        "SELECT 'n' || (\"id\" % 30 % 4) AS \"name\", \"id\" % 30 % 3 AS \"amount\", "
        "\"id\" % 30 AS \"grp\", min(\"id\") AS \"first\" FROM \"items\" GROUP BY \"id\" % 30");
    grid = std::make_unique<FooterGrid>(shop.db(), shop.prompt, columns());
    grid->setStatement(summary, {}, QStringLiteral("grp"));
    ASSERT_FALSE(grid->model()->steppedById());
    ASSERT_EQ(grid->rowCount(), 30);
    const struct {
        const char* title;
        const char* order;
    } clicks[] = {{"name", "\"name\", \"grp\""},
                  {"amount", "\"amount\", \"name\", \"grp\""},
                  {"amount", "\"amount\" DESC, \"name\", \"grp\""}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.order);
        grid->sortByColumn(columnOf(QString::fromLatin1(click.title)));
        QSqlQuery query = shop.db().exec(QStringLiteral("SELECT \"grp\" FROM (%1) ORDER BY %2")
                                             .arg(summary, QString::fromLatin1(click.order)));
        QList<int> sqlite, listed;
        while (query.next()) sqlite << query.value(0).toInt();
        for (int row = 0; row < grid->rowCount(); ++row)
            listed << grid->value(row, QStringLiteral("grp")).toInt();
        EXPECT_EQ(listed, sqlite);
    }
}

// Where a row stands is found while the ids of a million rows are still read.
TEST_F(ListSetTest, RowOfIdFindsItsRowWhileTheIdsOfAMillionRowsStillCome) {
    {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("CREATE TABLE \"big\" (\"id\" INTEGER PRIMARY KEY, \"v\" INTEGER)"));
        tx.exec(QStringLiteral(
            "WITH RECURSIVE \"n\"(\"x\") AS (SELECT 1 UNION ALL SELECT \"x\" + 1 FROM \"n\" "
            "WHERE \"x\" < 1000000) INSERT INTO \"big\" SELECT \"x\", \"x\" % 7 FROM \"n\""));
        tx.commit();
    }
    const qint64 total =
        shop.db()
            .scalar(QStringLiteral("SELECT count(*) FROM \"big\" WHERE \"v\" <> 3"))
            .toLongLong();
    const struct {
        qint64 id;
        bool listed;
    } cases[] = {{999999, true}, {500001, true}, {7, true}, {3, false}, {2000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BoundQueryModel model(shop.db());
        model.setStatement(QStringLiteral("SELECT \"id\", \"v\" FROM \"big\" WHERE \"v\" <> 3"), {},
                           QStringLiteral("\"id\" DESC"));
        ASSERT_LT(model.setSize(), total);
        const qint64 before =
            shop.db()
                .scalar(
                    QStringLiteral("SELECT count(*) FROM \"big\" WHERE \"v\" <> 3 AND \"id\" > ?"),
                    {c.id})
                .toLongLong();
        EXPECT_EQ(model.rowOfId(c.id), c.listed ? int(before) : -1);
    }
}

}  // namespace
