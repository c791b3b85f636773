/*
 * Drives a FooterGrid over a temporary shop database holding a 1003-row table, one more than a
 * lazy fetch brings in at once. The tests check that every way to the end fetches the rest, and
 * that a query keeps its own set of rows until it is queried again. They also check that an open
 * list holds no read that stops another program's checkpoint, and how reloads, sorts, finds and
 * footers behave. open() builds a fresh grid, shows it, sets a statement keyed on "id" and runs
 * events, so each case starts with only the first fetch in and row 0 current.
 */
#include "platform/ui/footergrid.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <functional>

#include "platform/db/boundquerymodel.h"
#include "platform/db/tx.h"
#include "platform/ui/gridfinddialog.h"
#include "platform/ui/guard.h"
#include "support/gridfind.h"
#include "support/tempshop.h"

namespace {

// The tests assert that rowCount() stays below this after opening, so they can tell the rows the
// grid has fetched from rows that are only in the database.
constexpr int kRows = 1003;

// A long list over a table of its own: more rows than one lazy fetch brings in.
struct FooterGridTest : ::testing::Test {
    // Each test gets its own database, so rows written or deleted by one test never reach another.
    TempShop shop;
    std::unique_ptr<FooterGrid> grid;

    // All the rows go in one transaction, so ids run 1..1003 and row i is named "row<i>" with n =
    // i. The tests rely on this to turn ids into names and sums.
    FooterGridTest() {
        Tx tx(shop.db());
        tx.exec(
            QStringLiteral("CREATE TABLE \"grid_rows\" (\"id\" INTEGER PRIMARY KEY, "
                           "\"name\" TEXT, \"n\" INTEGER)"));
        for (int i = 1; i <= kRows; ++i)
            tx.exec(QStringLiteral("INSERT INTO \"grid_rows\" (\"name\", \"n\") VALUES (?, ?)"),
                    {QStringLiteral("row%1").arg(i), i});
        tx.commit();
    }

    // `select` runs in id order; rows past the first fetch are only read on demand.
    void open(const QString& select, QList<GridColumn> columns) {
        // Replacing the pointer destroys the previous grid, so a case never inherits a sort, a
        // width or a current row from the case before it.
        grid = std::make_unique<FooterGrid>(shop.db(), shop.prompt, std::move(columns));
        grid->resize(400, 300);
        grid->show();
        // The third argument names the column a reload uses to find the current row again.
        grid->setStatement(select, {}, QStringLiteral("id"));
        // Lets queued events run, so the first fetch is in before the test reads the grid.
        QApplication::processEvents();
    }
    void openLongList() {
        open(QStringLiteral("SELECT \"id\", \"name\", \"n\" FROM \"grid_rows\""),
             {{QStringLiteral("name"),
               QStringLiteral("名称"),
               GridColumn::Kind::Text,
               GridColumn::Footer::Count,
               {}},
              {QStringLiteral("n"),
               QStringLiteral("数"),
               GridColumn::Kind::Number,
               GridColumn::Footer::Sum,
               {}}});
    }

    QTableView* view() const { return grid->view(); }
    QScrollBar* rowsBar() const { return view()->verticalScrollBar(); }
    // True only when the whole name cell of the row lies inside the viewport; a row that is only
    // partly shown counts as not visible.
    bool rowVisible(int row) const {
        const QModelIndex index =
            view()->model()->index(row, grid->model()->record().indexOf(QStringLiteral("name")));
        return view()->viewport()->rect().contains(view()->visualRect(index));
    }
    QString currentName() const { return grid->currentValue(QStringLiteral("name")).toString(); }
};

TEST_F(FooterGridTest, EveryWayToTheEndBringsTheRestOfALongList) {
    struct Case {
        const char* way;
        std::function<void(FooterGridTest&)> go;
        // The scroll-bar ways only scroll, so row 0 stays current. The name is checked only for
        // the ways that move the current row.
        bool movesCurrent;
    };
    const std::vector<Case> cases = {
        {"Ctrl+End",
         [](FooterGridTest& t) { QTest::keyClick(t.view(), Qt::Key_End, Qt::ControlModifier); },
         true},
        {"scroll bar set to its end",
         [](FooterGridTest& t) { t.rowsBar()->setValue(t.rowsBar()->maximum()); }, false},
        {"scroll bar by its end action",
         [](FooterGridTest& t) { t.rowsBar()->triggerAction(QAbstractSlider::SliderToMaximum); },
         false},
        {"scroll bar dragged to its end",
         [](FooterGridTest& t) {
             QScrollBar* bar = t.rowsBar();
             // Presses the slider down, moves it to the maximum and releases it, as a mouse drag
             // does, rather than setting the value directly.
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->maximum());
             bar->setSliderDown(false);
         },
         false},
        {"move to the last row",
         [](FooterGridTest& t) { EXPECT_TRUE(t.grid->setCurrentRow(1002)); }, true},
        {"locate the last row",
         [](FooterGridTest& t) {
             EXPECT_TRUE(t.grid->locate(QStringLiteral("name"), QStringLiteral("row1003")));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        openLongList();
        EXPECT_EQ(grid->footerText(0), QStringLiteral("1003"));
        // 1 + 2 + … + 1003 = 1003 × 1004 / 2 = 503506, so the footer sums the whole table and not
        // only the fetched rows.
        EXPECT_EQ(grid->footerText(1), QStringLiteral("503506"));
        ASSERT_LT(grid->model()->rowCount(), kRows);  // still fetched lazily
        ASSERT_EQ(grid->currentRow(), 0);

        c.go(*this);
        QApplication::processEvents();
        EXPECT_EQ(grid->model()->rowCount(), kRows);
        // Once the end is reached, the count footer equals the rows the grid now holds.
        EXPECT_EQ(grid->footerText(0), QString::number(grid->model()->rowCount()));
        EXPECT_TRUE(rowVisible(kRows - 1));
        if (c.movesCurrent) {
            EXPECT_EQ(currentName(), QStringLiteral("row1003"));
        }
    }
}

// Rows another window saves after the query never join the list: the rows fetched
// later, a sort by a title, the footer, a search and the export keep to the rows up to
// the table's last id at the query, until the list is queried again. A row changed or
// deleted meanwhile shows as it stands when it is fetched; the footer follows the rows
// the list holds, as they stand.
TEST_F(FooterGridTest, AListKeepsTheRowsOfItsQueryUntilItIsQueriedAgain) {
    openLongList();
    ASSERT_LT(grid->model()->rowCount(), kRows);
    {
        Tx tx(shop.db());
        // These writes come after the query: id 1004 ('late') is past the query's last id, id 1000
        // is changed and id 1001 is deleted.
        tx.exec(
            QStringLiteral("INSERT INTO \"grid_rows\" (\"name\", \"n\") VALUES ('late', 5000)"));
        tx.exec(QStringLiteral(
            "UPDATE \"grid_rows\" SET \"name\" = 'changed', \"n\" = 0 WHERE \"id\" = 1000"));
        tx.exec(QStringLiteral("DELETE FROM \"grid_rows\" WHERE \"id\" = 1001"));
        tx.commit();
    }
    auto exported = [this] {
        QStringList names;
        for (const QVariantList& row : grid->snapshot().rows) names << row.at(0).toString();
        return names;
    };
    auto clickTitle = [this](const char* field) {
        QHeaderView* header = view()->horizontalHeader();
        const int logical = grid->model()->record().indexOf(QString::fromLatin1(field));
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(logical) + 5, header->height() / 2));
    };

    QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
    // The last page, read as it is shown, finds the deleted row gone.
    QApplication::processEvents();
    QApplication::processEvents();
    // The 1003 rows less the deleted id 1001 leave 1002; 'late' is not among them.
    EXPECT_EQ(grid->model()->rowCount(), kRows - 1);
    EXPECT_EQ(grid->value(998, QStringLiteral("name")), QStringLiteral("row999"));
    // Row 999 is id 1000 as it now stands. Row 1000 is id 1002, because id 1001 is gone.
    EXPECT_EQ(grid->value(999, QStringLiteral("name")), QStringLiteral("changed"));
    EXPECT_EQ(grid->value(1000, QStringLiteral("name")), QStringLiteral("row1002"));
    EXPECT_EQ(currentName(), QStringLiteral("row1003"));

    clickTitle("n");
    clickTitle("n");  // descending: the largest of the set first, never the later row
    EXPECT_EQ(currentName(), QStringLiteral("row1003"));
    EXPECT_EQ(grid->rowCount(), kRows - 1);
    while (grid->footerPending()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(grid->footerText(0), QStringLiteral("1002"));
    // 503506 − 1001 for the deleted row − 1000 for id 1000, whose n is now 0, gives 501505.
    EXPECT_EQ(grid->footerText(1), QStringLiteral("501505"));  // less 1001, and 1000 now 0

    // 'late' is in the database, but the find keeps to the query's set and so never reaches it.
    EXPECT_FALSE(findAndWait(*grid, QStringLiteral("late")));
    EXPECT_TRUE(findAndWait(*grid, QStringLiteral("changed")));
    const QStringList names = exported();
    EXPECT_EQ(names.size(), kRows - 1);
    // The export follows the descending sort on n, so row1003 comes first.
    EXPECT_EQ(names.first(), QStringLiteral("row1003"));
    EXPECT_TRUE(names.contains(QStringLiteral("changed")));
    EXPECT_FALSE(names.contains(QStringLiteral("late")));
    EXPECT_FALSE(names.contains(QStringLiteral("row1001")));
    QStringList listed;
    for (int row = 0; row < grid->rowCount(); ++row)
        listed << grid->value(row, QStringLiteral("name")).toString();
    // The export holds the same rows in the same order as the grid shows them.
    EXPECT_EQ(names, listed);

    ASSERT_TRUE(grid->setCurrentRow(0));
    // A new query takes in 'late'. The descending sort on n is kept, which puts 'late' (n = 5000)
    // first, while row1003 stays current through its key.
    grid->reload();
    EXPECT_EQ(currentName(), QStringLiteral("row1003"));  // the operator's row stays
    EXPECT_EQ(grid->footerText(0), QStringLiteral("1003"));
    // 501505 + 5000 for 'late' = 506505.
    EXPECT_EQ(grid->footerText(1), QStringLiteral("506505"));
    EXPECT_EQ(exported().first(), QStringLiteral("late"));
}

// What another program's checkpoint folds into the database while the lists stand as
// the operator left them: every frame of the log, so that the log starts again.
TEST_F(FooterGridTest, AListLeftOpenHoldsNoReadThatStopsACheckpoint) {
    struct Case {
        const char* state;
        std::function<void(FooterGridTest&)> leave;
    };
    const std::vector<Case> cases = {
        {"open on its first rows", [](FooterGridTest&) {}},
        {"scrolled part of the way",
         [](FooterGridTest& t) { ASSERT_TRUE(t.grid->setCurrentRow(300)); }},
        {"sorted by a title", [](FooterGridTest& t) { t.grid->sortByColumn(1); }},
        {"searched and exported",
         [](FooterGridTest& t) {
             EXPECT_TRUE(findAndWait(*t.grid, QStringLiteral("row900")));
             EXPECT_EQ(t.grid->snapshot().rows.size(), kRows);
         }},
        {"its stepped footer half summed",
         [](FooterGridTest& t) {
             t.grid->setSteppedFooter(
                 QStringLiteral("SELECT \"id\", \"name\", \"n\" FROM \"grid_rows\" "
                                "WHERE \"id\" BETWEEN ? AND ?"),
                 QStringLiteral("grid_rows"));
             t.grid->reload();
             // The stepped footer is still adding up when the checkpoint runs, which is the state
             // this case leaves the grid in.
             ASSERT_TRUE(t.grid->footerPending());
         }},
        {"hidden", [](FooterGridTest& t) { t.grid->hide(); }},
        {"queried again", [](FooterGridTest& t) { t.grid->reload(); }},
        {"closed", [](FooterGridTest& t) { t.grid.reset(); }},
    };
    const QByteArray file = shop.db().fileName().toUtf8();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        openLongList();
        c.leave(*this);
        // Twenty committed writes put frames into the log, so the checkpoint has something to
        // copy.
        for (int i = 0; i < 20; ++i) {
            Tx tx(shop.db());
            tx.exec(QStringLiteral("UPDATE \"grid_rows\" SET \"n\" = \"n\" + 1 WHERE \"id\" = ?"),
                    {i + 1});
            tx.commit();
        }
        // A separate sqlite3 connection that shares nothing with the grid's Qt connection,
        // standing for another program.
        sqlite3* outside = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.constData(), &outside, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // Its first read finds the log.
        ASSERT_EQ(
            sqlite3_exec(outside, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
            SQLITE_OK);
        int frames = -1;
        int copied = -1;
        // A passive checkpoint copies what it can without waiting. Copied equal to frames shows
        // that no read the grid holds pins older frames.
        EXPECT_EQ(sqlite3_wal_checkpoint_v2(outside, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames,
                                            &copied),
                  SQLITE_OK);
        EXPECT_GT(frames, 0);
        EXPECT_EQ(copied, frames);
        // The log starts again from its beginning: no reader still needs its frames.
        EXPECT_EQ(sqlite3_wal_checkpoint_v2(outside, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames,
                                            &copied),
                  SQLITE_OK);
        sqlite3_close(outside);
        // After TRUNCATE, an empty -wal file shows that the log started again from its beginning.
        EXPECT_EQ(QFileInfo(shop.db().fileName() + QStringLiteral("-wal")).size(), 0);
        // The list goes on from where it stood, within its set.
        if (grid) {
            QApplication::processEvents();
            // Still 1003 rows: the grid keeps its set even after the log it may have read from was
            // folded in and reset.
            EXPECT_EQ(grid->rowCount(), kRows);
        }
    }
}

TEST_F(FooterGridTest, AColumnWidthTheWindowSetsStandsThroughANewQueryAndASort) {
    openLongList();
    // The width is set by field name, and sorting or a new statement must not put the grid's own
    // width back.
    grid->setColumnWidth(QStringLiteral("name"), 177);
    const auto width = [this] {
        return view()->columnWidth(grid->model()->record().indexOf(QStringLiteral("name")));
    };
    EXPECT_EQ(width(), 177);
    grid->sortByColumn(1);
    EXPECT_EQ(width(), 177);
    grid->setStatement(QStringLiteral("SELECT \"id\", \"name\", \"n\" FROM \"grid_rows\""), {},
                       QStringLiteral("id"));
    EXPECT_EQ(width(), 177);
}

TEST_F(FooterGridTest, PageDownAndDownMovePastTheFetchedRows) {
    openLongList();
    const int fetched = grid->model()->rowCount();
    ASSERT_TRUE(grid->setCurrentRow(fetched - 1));
    // Down from the last fetched row has to fetch more rather than stop at the edge of the fetch.
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), fetched);

    openLongList();
    ASSERT_TRUE(grid->setCurrentRow(fetched - 3));
    QTest::keyClick(view(), Qt::Key_PageDown);
    EXPECT_GT(grid->currentRow(), fetched);
    EXPECT_TRUE(rowVisible(grid->currentRow()));
    EXPECT_LT(grid->model()->rowCount(), kRows);  // only what the page needs

    EXPECT_FALSE(grid->setCurrentRow(kRows));
    EXPECT_FALSE(grid->locate(QStringLiteral("name"), QStringLiteral("row9999")));
    EXPECT_EQ(grid->model()->rowCount(), kRows);
}

TEST_F(FooterGridTest, FirstRowIsCurrentAfterANewStatementOrSortUnlessTheListIsEmpty) {
    openLongList();
    auto firstSelected = [this] {
        return grid->currentRow() == 0 && view()->selectionModel()->isRowSelected(0, {});
    };
    EXPECT_TRUE(firstSelected());
    EXPECT_EQ(currentName(), QStringLiteral("row1"));

    grid->setCurrentRow(5);
    grid->sortByColumn(1);
    // A second sort on the same column turns it round, so n runs descending and row1003 comes
    // first.
    grid->sortByColumn(1);  // descending
    EXPECT_TRUE(firstSelected());
    EXPECT_EQ(currentName(), QStringLiteral("row1003"));

    grid->setCurrentRow(5);
    // Reloading the model directly, without going through the grid, also makes the first row
    // current and selected.
    grid->model()->reload();  // a re-read straight on the model
    EXPECT_TRUE(firstSelected());

    // No row has the name "none", so the list is empty: no row is current, currentRow is -1 and
    // currentValue is invalid.
    grid->setStatement(QStringLiteral("SELECT \"id\", \"name\", \"n\" FROM \"grid_rows\" "
                                      "WHERE \"name\" = ?"),
                       {QStringLiteral("none")});
    EXPECT_FALSE(grid->hasCurrentRow());
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_FALSE(grid->currentValue(QStringLiteral("id")).isValid());
    grid->setStatement(QStringLiteral("SELECT \"id\", \"name\", \"n\" FROM \"grid_rows\" "
                                      "WHERE \"name\" = ?"),
                       {QStringLiteral("row7")});
    EXPECT_EQ(currentName(), QStringLiteral("row7"));
}

// A list re-read behind the operator's back (another window saved) keeps the row the
// operator picked, even when rows written meanwhile put it past the first fetch.
TEST_F(FooterGridTest, AReloadKeepsTheCurrentRowByItsKeyWhereverItNowStands) {
    openLongList();
    ASSERT_TRUE(grid->setCurrentRow(600));
    const int fetched = grid->model()->rowCount();
    auto rowTop = [this](int row) {
        return view()->visualRect(view()->model()->index(row, 1)).top();
    };
    const int top = rowTop(600);
    {
        Tx tx(shop.db());
        // 300 ids below 1 sort ahead of every old row in id order. This moves row601 from row 600
        // to row 900, past the first fetch.
        for (int id = -300; id < 0; ++id)
            tx.exec(QStringLiteral("INSERT INTO \"grid_rows\" (\"id\", \"name\", \"n\") "
                                   "VALUES (?, 'new', 0)"),
                    {id});
        tx.commit();
    }
    grid->reload();
    EXPECT_EQ(currentName(), QStringLiteral("row601"));
    // 600 + 300 new rows ahead of it = 900.
    EXPECT_EQ(grid->currentRow(), 900);
    EXPECT_GT(900, fetched);
    EXPECT_TRUE(view()->selectionModel()->isRowSelected(900, {}));
    // The view scrolls so that row601 stays at the same pixel height it had before the reload.
    EXPECT_EQ(rowTop(900), top);  // where it stood in the view
    // 1003 + 300 = 1303.
    EXPECT_EQ(grid->footerText(0), QStringLiteral("1303"));

    // Gone from the list: no row is current, none becomes current on the operator's
    // way back to the grid, and the view stays where it was.
    const int topRow = view()->rowAt(0);
    shop.write(QStringLiteral("DELETE FROM \"grid_rows\" WHERE \"name\" = 'row601'"));
    grid->reload();
    EXPECT_FALSE(grid->hasCurrentRow());
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_FALSE(grid->currentValue(QStringLiteral("id")).isValid());
    EXPECT_TRUE(view()->selectionModel()->selectedRows().isEmpty());
    // With no current row, the view keeps its scroll position instead of jumping to the top.
    EXPECT_EQ(view()->rowAt(0), topRow);
    for (Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        view()->clearFocus();
        view()->setFocus(reason);
        // The focus-in event is sent directly as well as through setFocus, so each reason reaches
        // the view even if setFocus produced no event.
        QFocusEvent focusIn(QEvent::FocusIn, reason);
        QApplication::sendEvent(view(), &focusIn);
        EXPECT_FALSE(grid->hasCurrentRow()) << reason;
    }
    grid->reload();  // nothing current stays so
    EXPECT_FALSE(grid->hasCurrentRow());
}

// A statement without "id": the window names the columns that tell its rows apart;
// without them a reload leaves no row current rather than guess.
TEST_F(FooterGridTest, AReloadFindsTheRowByTheKeyColumnsTheWindowNames) {
    for (bool named : {true, false}) {
        SCOPED_TRACE(named ? "key named" : "no key");
        // No "id" column here. n <= 5 leaves row1 to row5.
        open(QStringLiteral("SELECT \"name\", \"n\" FROM \"grid_rows\" WHERE \"n\" <= 5"),
             {{QStringLiteral("name"),
               QStringLiteral("名称"),
               GridColumn::Kind::Text,
               GridColumn::Footer::None,
               {}},
              {QStringLiteral("n"),
               QStringLiteral("数"),
               GridColumn::Kind::Number,
               GridColumn::Footer::None,
               {}}});
        if (named) grid->setKeyFields({QStringLiteral("name")});
        // After sorting by n ascending, row 3 is row4.
        grid->sortByColumn(1);
        ASSERT_TRUE(grid->setCurrentRow(3));
        ASSERT_EQ(currentName(), QStringLiteral("row4"));
        // With n set to 0, row4 sorts first, so a reload that finds it by its name key puts it at
        // row 0.
        shop.write(QStringLiteral("UPDATE \"grid_rows\" SET \"n\" = 0 WHERE \"name\" = 'row4'"));
        grid->reload();
        if (named) {
            EXPECT_EQ(currentName(), QStringLiteral("row4"));
            EXPECT_EQ(grid->currentRow(), 0);
        } else {
            EXPECT_FALSE(grid->hasCurrentRow());
        }
        // Puts n back to 4, so the next round starts from the same five rows.
        shop.write(QStringLiteral("UPDATE \"grid_rows\" SET \"n\" = 4 WHERE \"name\" = 'row4'"));
    }
}

TEST_F(FooterGridTest, FailingTitleClickShowsTheDatabaseTextAndKeepsTheRows) {
    // The value fails only for the last rows, which ordering by it has to read.
    open(QStringLiteral("SELECT \"id\", \"name\", CASE WHEN \"n\" > 1000 THEN "
                        "abs(-9223372036854775808) ELSE \"n\" END AS \"v\" FROM \"grid_rows\""),
         {{QStringLiteral("name"),
           QStringLiteral("名称"),
           GridColumn::Kind::Text,
           GridColumn::Footer::None,
           {}},
          {QStringLiteral("v"),
           QStringLiteral("值"),
           GridColumn::Kind::Number,
           GridColumn::Footer::None,
           {}}});
    const QString before = grid->runningStatement();
    QHeaderView* header = view()->horizontalHeader();
    const int logical = grid->model()->record().indexOf(QStringLiteral("v"));
    const QPoint title(header->sectionViewportPosition(logical) + 5, header->height() / 2);

    // The failure must not escape the click as an exception; it reaches the operator through the
    // prompt instead.
    EXPECT_NO_THROW(QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title));

    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("数据库操作失败！\ninteger overflow"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    // After the failure the grid keeps its previous statement, its rows and its first row, and
    // leaves no transaction open.
    EXPECT_EQ(grid->runningStatement(), before);
    EXPECT_EQ(currentName(), QStringLiteral("row1"));
    EXPECT_FALSE(shop.db().inTransaction());

    // A statement the database never ran still tells why.
    shop.prompt.clear();
    // guarded reports false when the action fails. One placeholder with no bound value fails
    // before the query runs, and the prompt shows the driver's text.
    EXPECT_FALSE(guarded(shop.prompt, [this] {
        grid->setStatement(
            QStringLiteral("SELECT \"id\", \"name\" FROM \"grid_rows\" WHERE \"name\" = ?"));
    }));
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_TRUE(shop.prompt.shown[0].text.contains(QStringLiteral("Parameter count mismatch")))
        << shop.prompt.shown[0].text.toStdString();
}

}  // namespace

TEST_F(FooterGridTest, TitlesCombineForSortingWithCtrlAndAPlainClickSortsByOne) {
    // g groups the rows ("row1", "row2"); n breaks the ties.
    open(QStringLiteral("SELECT \"id\", substr(\"name\", 1, 4) AS \"g\", \"n\" FROM "
                        "\"grid_rows\" WHERE \"n\" BETWEEN 10 AND 29"),
         {{QStringLiteral("g"),
           QStringLiteral("组"),
           GridColumn::Kind::Text,
           GridColumn::Footer::None,
           {}},
          {QStringLiteral("n"),
           QStringLiteral("数"),
           GridColumn::Kind::Number,
           GridColumn::Footer::None,
           {}}});
    auto first = [this] { return grid->currentValue(QStringLiteral("n")).toInt(); };
    auto title = [this](const char* field) {
        return view()
            ->model()
            ->headerData(grid->model()->record().indexOf(QString::fromLatin1(field)),
                         Qt::Horizontal)
            .toString();
    };

    grid->sortByColumn(0);
    // The second argument adds the column as another sort key, as a Ctrl-click on its title does.
    grid->sortByColumn(1, true);
    grid->sortByColumn(1, true);  // the added column turns round
    EXPECT_TRUE(grid->runningStatement().endsWith("ORDER BY \"g\" ASC, \"n\" DESC"));
    // Sorting g ascending puts the "row1" group first, and n descending within it puts 19 first.
    EXPECT_EQ(first(), 19);
    EXPECT_EQ(title("g"), QStringLiteral("组 ▲1"));
    EXPECT_EQ(title("n"), QStringLiteral("数 ▼2"));
    // A sort on several columns shows its order in the titles as ▲/▼ with a rank, and hides the
    // header's own indicator.
    EXPECT_EQ(view()->horizontalHeader()->sortIndicatorSection(), -1);

    grid->sortByColumn(1);  // a plain click: by n alone
    EXPECT_TRUE(grid->runningStatement().endsWith("ORDER BY \"n\" ASC"));
    // A plain sort on n alone replaces both keys: n ascending puts 10 first and clears the ranks
    // from the titles.
    EXPECT_EQ(first(), 10);
    EXPECT_EQ(title("n"), QStringLiteral("数"));
    EXPECT_EQ(view()->horizontalHeader()->sortIndicatorSection(),
              grid->model()->record().indexOf(QStringLiteral("n")));
}

TEST_F(FooterGridTest, FindLooksInTheDatabasePastTheFetchedRowsInTheGridsOrder) {
    openLongList();
    ASSERT_LT(grid->model()->rowCount(), kRows);  // only the first fetch is in
    // row1000 lies past the fetched rows; the find still reaches it by searching the database.
    EXPECT_TRUE(findAndWait(*grid, QStringLiteral("row1000")));
    EXPECT_EQ(currentName(), QStringLiteral("row1000"));
    // The third argument searches the 数 column onward from row1000. The values 1000 to 1003 hold
    // no "99", so the current row stays put.
    EXPECT_FALSE(findAndWait(*grid, QStringLiteral("99"), 1));  // no later 数 holds it
    EXPECT_EQ(currentName(), QStringLiteral("row1000"));
    grid->setCurrentRow(0);
    // From row 0, the first n holding "99" is 99 itself.
    EXPECT_TRUE(findAndWait(*grid, QStringLiteral("99"), 1));
    EXPECT_EQ(currentName(), QStringLiteral("row99"));
    // The search starts after the current row: past row99 the next name holding "row10" is row100.
    EXPECT_TRUE(findAndWait(*grid, QStringLiteral("row10")));
    EXPECT_EQ(currentName(), QStringLiteral("row100"));
    // "%" is searched as a literal character; no name holds it.
    EXPECT_FALSE(findAndWait(*grid, QStringLiteral("%")));  // a literal sign, not a wildcard

    grid->sortByColumn(1);
    grid->sortByColumn(1);  // 数 descending: row1003 first
    // Although row1003, the current first row, holds "row100", the search starts after it and
    // stops at row1002.
    EXPECT_TRUE(findAndWait(*grid, QStringLiteral("row100")));
    EXPECT_EQ(currentName(), QStringLiteral("row1002"));

    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = qobject_cast<GridFindDialog*>(grid->findDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->textEdit()->setText(QStringLiteral("row5"));
    QSignalSpy ended(grid.get(), &FooterGrid::findEnded);
    dialog->findButton()->click();
    ASSERT_TRUE(ended.wait());
    // Going down from row1002 in descending order, row599 is the first name that holds "row5".
    EXPECT_EQ(currentName(), QStringLiteral("row599"));
}

// A summary's footer added up from its listed rows gives what the aggregate gives,
// to the millionth; a list longer than one fetch still reads the aggregate.
TEST_F(FooterGridTest, AFooterFromTheListedRowsAddsUpAsTheAggregateDoes) {
    const QList<GridColumn> columns = {{QStringLiteral("name"),
                                        QStringLiteral("名称"),
                                        GridColumn::Kind::Text,
                                        GridColumn::Footer::Count,
                                        {}},
                                       {QStringLiteral("v"),
                                        QStringLiteral("值"),
                                        GridColumn::Kind::Number,
                                        GridColumn::Footer::Sum,
                                        {}}};
    // The first case adds 750.1 − 450.05 + 0.1 + 0.2 = 300.35. The NULL name still counts toward 5
    // rows, and the NULL value adds nothing. The second case gives 503506 / 10 = 50350.6 over more
    // rows than one fetch holds.
    const struct {
        QString select;
        QString count;
        QString sum;
    } cases[] = {
        {QStringLiteral("SELECT 1 AS \"id\", 'a' AS \"name\", 750.1 AS \"v\" UNION ALL "
                        "SELECT 2, 'b', -450.05 UNION ALL SELECT 3, 'c', 0.1 UNION ALL "
                        "SELECT 4, NULL, 0.2 UNION ALL SELECT 5, 'e', NULL"),
         QStringLiteral("5"), QStringLiteral("300.35")},
        {QStringLiteral("SELECT \"id\", \"name\", \"n\" / 10.0 AS \"v\" FROM \"grid_rows\""),
         QString::number(kRows), QStringLiteral("50350.6")},
    };
    for (const auto& c : cases) {
        grid = std::make_unique<FooterGrid>(shop.db(), shop.prompt, columns);
        grid->setFooterFromListedRows(true);
        grid->setStatement(c.select, {}, QStringLiteral("id"));
        EXPECT_EQ(grid->footerText(0), c.count) << c.select.toStdString();
        EXPECT_EQ(grid->footerText(1), c.sum) << c.select.toStdString();
    }
}

TEST_F(FooterGridTest, FooterSumsAreExactAndTheReportOptionsShow) {
    open(QStringLiteral("SELECT 1 AS \"id\", 'a' AS \"name\", 750.1 AS \"v\" UNION ALL "
                        "SELECT 2, 'b', -450.05 UNION ALL SELECT 3, 'c', 0.1 UNION ALL "
                        "SELECT 4, 'a rather long text for its narrow column', 0.2"),
         {{QStringLiteral("name"), QStringLiteral("名称"), GridColumn::Kind::Text,
           GridColumn::Footer::Text, QStringLiteral("合计"), false, true},
          {QStringLiteral("v"),
           QStringLiteral("值"),
           GridColumn::Kind::Number,
           GridColumn::Footer::Sum,
           {}}});
    // Compared with == as a double: the sum must equal 300.35 exactly, not just print as it.
    EXPECT_EQ(grid->model()->footerTotals({QStringLiteral("v")}).sums.value(0), 300.35);
    EXPECT_EQ(grid->footerText(1), QStringLiteral("300.35"));

    const int nameColumn = grid->model()->record().indexOf(QStringLiteral("name"));
    const int valueColumn = grid->model()->record().indexOf(QStringLiteral("v"));
    const QModelIndex name = view()->model()->index(3, nameColumn);
    EXPECT_EQ(name.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_TRUE(grid->footerLabel(0)->alignment() & Qt::AlignHCenter);

    grid->setFooterYellow(true);
    EXPECT_EQ(grid->footerLabel(0)->parentWidget()->palette().color(QPalette::Window),
              QColor(Qt::yellow));

    grid->setHint(QStringLiteral("单击列头可实现排序！"));
    // At 30 pixels the long name is cut off, so its tooltip shows the full text. The wide value
    // column shows the hint instead.
    view()->setColumnWidth(nameColumn, 30);
    auto tipAt = [this](const QModelIndex& index) {
        const QPoint at = view()->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(name), QStringLiteral("a rather long text for its narrow column"));
    view()->setColumnWidth(valueColumn, 200);
    EXPECT_EQ(tipAt(view()->model()->index(0, valueColumn)),
              QStringLiteral("单击列头可实现排序！"));
}
