// Find (Ctrl+F) as the operator uses it: the dialog's text, column and buttons over a
// list longer than the rows the grid has read, the search running beside the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/listwait.h"
#include "platform/db/tx.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/gridfinddialog.h"
#include "support/scriptedprompt.h"
#include "support/tempshop.h"

namespace {

// Rows i = 1..kRows: name "row<i>", n = i, an amount of 1000000 at row 700 and 2500000
// at row 800 (else i / 4), and a hidden note "note<i>".
constexpr int kRows = 1003;
// Enough rows that a search hands them to its scan in several runs, each run handed
// over as the event loop comes round.
constexpr int kLongRows = 100000;

struct GridFindTest : ::testing::Test {
    TempShop shop;
    std::unique_ptr<FooterGrid> grid;

    void fill(int rows) {
        shop.write(
            QStringLiteral("CREATE TABLE \"found_rows\" (\"id\" INTEGER PRIMARY KEY, "
                           "\"name\" TEXT, \"n\" INTEGER, \"amount\" REAL, \"note\" TEXT)"));
        shop.write(
            QStringLiteral("WITH RECURSIVE \"i\"(\"v\") AS (SELECT 1 UNION ALL SELECT \"v\" + 1 "
                           "FROM \"i\" WHERE \"v\" < ?) INSERT INTO \"found_rows\" SELECT \"v\", "
                           "'row' || \"v\", \"v\", CASE \"v\" WHEN 700 THEN 1000000.0 WHEN 800 "
                           "THEN 2500000.0 ELSE \"v\" / 4.0 END, 'note' || \"v\" FROM \"i\""),
            {rows});
    }
    void open(int rows = kRows) {
        fill(rows);
        auto column = [](const char* field, const char* title, GridColumn::Kind kind) {
            GridColumn c;
            c.field = QString::fromLatin1(field);
            c.title = QString::fromUtf8(title);
            c.kind = kind;
            return c;
        };
        GridColumn note = column("note", "备注", GridColumn::Kind::Text);
        note.hidden = true;
        grid = std::make_unique<FooterGrid>(
            shop.db(), shop.prompt,
            QList<GridColumn>{column("name", "名称", GridColumn::Kind::Text),
                              column("n", "数", GridColumn::Kind::Number),
                              column("amount", "金额", GridColumn::Kind::Number), note});
        grid->resize(400, 300);
        grid->show();
        grid->setStatement(
            QStringLiteral(
                "SELECT \"id\", \"name\", \"n\", \"amount\", \"note\" FROM \"found_rows\""),
            {}, QStringLiteral("id"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        ASSERT_LT(grid->model()->rowCount(), rows);  // the rest not read yet
    }

    GridFindDialog* dialog() {
        QTest::keyClick(grid->view(), Qt::Key_F, Qt::ControlModifier);
        auto* found = qobject_cast<GridFindDialog*>(grid->findDialog());
        EXPECT_NE(found, nullptr);
        EXPECT_TRUE(found && found->isVisible());
        return found;
    }
    // Types the text, picks the column (0: every column, else the title's place + 1)
    // and presses 查找下一个.
    void press(GridFindDialog* d, const QString& text, int column = 0) {
        d->textEdit()->selectAll();
        if (text.toLatin1() == text.toUtf8()) {
            QTest::keyClicks(d->textEdit(), text);
        } else {
            // Chinese comes as an input method's commit.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(d->textEdit(), &commit);
        }
        d->columnBox()->setCurrentIndex(column);
        QTest::mouseClick(d->findButton(), Qt::LeftButton);
    }
    // Presses 查找下一个 and waits for the search's end: whether it found a row.
    bool find(const QString& text, int column = 0) {
        QSignalSpy ended(grid.get(), &FooterGrid::findEnded);
        press(dialog(), text, column);
        if (!ended.wait(60000)) return false;
        return ended.takeFirst().at(0).toBool();
    }
    QString currentName() const { return grid->currentValue(QStringLiteral("name")).toString(); }
};

TEST_F(GridFindTest, FindLandsOnTheNextRowThatShowsTheTextInTheGridsOrder) {
    open();
    shop.write(
        QStringLiteral("UPDATE \"found_rows\" SET \"name\" = '王小明Ärger' WHERE \"id\" = 900"));
    struct Case {
        const char* what;
        int from;  // the current row before
        QString text;
        int column;     // in the dialog's list: 0 every column, 1 名称, 2 数, 3 金额
        QString found;  // the name of the row found, empty for none
    };
    const Case cases[] = {
        {"a row read, any column", 0, QStringLiteral("ROW20"), 0, QStringLiteral("row20")},
        {"a row not read yet", 0, QStringLiteral("row1000"), 0, QStringLiteral("row1000")},
        {"Chinese and a letter of another case", 0, QString::fromUtf8("小明äRGER"), 1,
         QString::fromUtf8("王小明Ärger")},
        {"the chosen column only", 0, QStringLiteral("99"), 2, QStringLiteral("row99")},
        {"after the current row", 99, QStringLiteral("99"), 2, QStringLiteral("row199")},
        {"a large amount as shown", 0, QStringLiteral("1000000"), 3, QStringLiteral("row700")},
        {"another large amount", 0, QStringLiteral("2500000"), 0, QStringLiteral("row800")},
        {"a double's own text is not shown", 0, QStringLiteral("e+06"), 0, QString()},
        {"a hidden column is not searched", 0, QStringLiteral("note5"), 0, QString()},
        {"no wrap to the first rows", 990, QStringLiteral("row5"), 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(grid->setCurrentRow(c.from));
        const QString before = currentName();
        EXPECT_EQ(find(c.text, c.column), !c.found.isEmpty());
        EXPECT_EQ(currentName(), c.found.isEmpty() ? before : c.found);
        EXPECT_FALSE(grid->findRunning());
        EXPECT_FALSE(grid->view()->viewport()->testAttribute(Qt::WA_SetCursor));
    }
}

// Esc and 关闭 stop a search that still has rows to look through (its next run waits
// for the event loop), the current row left where it was; nothing the stopped search
// found lands later.
TEST_F(GridFindTest, EscAndCloseStopARunningFindAndLeaveTheRowWhereItWas) {
    open(kLongRows);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "关闭");
        ASSERT_TRUE(grid->setCurrentRow(3));
        GridFindDialog* d = dialog();
        QSignalSpy ended(grid.get(), &FooterGrid::findEnded);
        press(d, QStringLiteral("row99999"));
        ASSERT_TRUE(grid->findRunning());
        EXPECT_TRUE(grid->view()->viewport()->testAttribute(Qt::WA_SetCursor));
        if (escape)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            QTest::mouseClick(d->closeButton(), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(grid->findRunning());
        EXPECT_FALSE(grid->view()->viewport()->testAttribute(Qt::WA_SetCursor));
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(ended.isEmpty());
        EXPECT_EQ(currentName(), QStringLiteral("row4"));
    }
}

// A title click, a new query, a click on another row and 查找下一个 pressed again each
// stop the search running: the row it would have found never becomes current.
TEST_F(GridFindTest, ATitleClickAReloadOrAnotherFindLeaveNoStaleResult) {
    open(kLongRows);
    const struct {
        const char* what;
        std::function<void(GridFindTest&, GridFindDialog*)> act;
        QString current;  // the current row's name after
        int ends;         // searches told ended: the stopped one never
    } cases[] = {
        {"title click",
         [](GridFindTest& t, GridFindDialog*) {
             QHeaderView* header = t.grid->view()->horizontalHeader();
             const int logical = t.grid->model()->record().indexOf(QStringLiteral("n"));
             QTest::mouseClick(
                 header->viewport(), Qt::LeftButton, {},
                 QPoint(header->sectionViewportPosition(logical) + 5, header->height() / 2));
         },
         QStringLiteral("row1"), 0},
        {"reload", [](GridFindTest& t, GridFindDialog*) { t.grid->reload(); },
         QStringLiteral("row3"), 0},
        {"a click on another row",
         [](GridFindTest& t, GridFindDialog*) {
             QTableView* view = t.grid->view();
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                               view->visualRect(view->model()->index(5, 1)).center());
         },
         QStringLiteral("row6"), 0},
        {"查找下一个 again",
         [](GridFindTest& t, GridFindDialog* d) {
             t.press(d, QStringLiteral("row4"));
             QSignalSpy ended(t.grid.get(), &FooterGrid::findEnded);
             ASSERT_TRUE(ended.wait());
             EXPECT_TRUE(ended.first().at(0).toBool());
         },
         QStringLiteral("row4"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid->setStatement(grid->model()->statement(), {}, QStringLiteral("id"));
        ASSERT_TRUE(grid->setCurrentRow(2));
        GridFindDialog* d = dialog();
        QSignalSpy ended(grid.get(), &FooterGrid::findEnded);
        press(d, QStringLiteral("row99998"));
        ASSERT_TRUE(grid->findRunning());
        c.act(*this, d);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(currentName(), c.current);
        EXPECT_EQ(ended.size(), c.ends);
        EXPECT_FALSE(grid->findRunning());
        d->close();
    }
}

// While a search runs the window takes its events: a timer due at once fires before the
// search ends, and the grid paints; the search still finds its row.
TEST_F(GridFindTest, TheWindowGoesOnWhileAFindRuns) {
    open(kLongRows);
    GridFindDialog* d = dialog();
    QSignalSpy ended(grid.get(), &FooterGrid::findEnded);
    bool runningWhenTimed = false;
    QTimer::singleShot(0, grid.get(), [&] { runningWhenTimed = grid->findRunning(); });
    press(d, QStringLiteral("row99990"));
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_TRUE(runningWhenTimed);
    EXPECT_TRUE(ended.first().at(0).toBool());
    EXPECT_EQ(currentName(), QStringLiteral("row99990"));
}

// Closing the window while its grid searches: the search ends with the grid.
TEST_F(GridFindTest, AGridClosedDuringAFindTakesItsSearchWithIt) {
    open(kLongRows);
    press(dialog(), QStringLiteral("row99999"));
    ASSERT_TRUE(grid->findRunning());
    grid.reset();
    QApplication::processEvents();
    QApplication::processEvents();
}

// A database without a file of its own (in memory) cannot be read beside the window:
// the grid reads the rows for its search itself, a few hundred at a time between
// events, and finds the same rows.
TEST(GridFindInMemory, ASetWithoutAFileIsSearchedThroughTheGridsOwnReads) {
    Connection db(QStringLiteral("find-in-memory"));
    db.open(QStringLiteral(":memory:"));
    {
        Tx tx(db);
        tx.exec(QStringLiteral("CREATE TABLE \"t\" (\"id\" INTEGER PRIMARY KEY, \"name\" TEXT)"));
        tx.exec(
            QStringLiteral("WITH RECURSIVE \"i\"(\"v\") AS (SELECT 1 UNION ALL SELECT \"v\" + 1 "
                           "FROM \"i\" WHERE \"v\" < 1003) INSERT INTO \"t\" SELECT \"v\", "
                           "'row' || \"v\" FROM \"i\""));
        tx.commit();
    }
    ScriptedPrompt prompt;
    GridColumn name;
    name.field = QStringLiteral("name");
    name.title = QStringLiteral("名称");
    FooterGrid grid(db, prompt, {name});
    grid.setStatement(QStringLiteral("SELECT \"id\", \"name\" FROM \"t\""), {},
                      QStringLiteral("id"));
    ASSERT_TRUE(grid.model()->steppedById());
    ASSERT_LT(grid.model()->rowCount(), 1003);
    QSignalSpy ended(&grid, &FooterGrid::findEnded);
    grid.findNext(QStringLiteral("row1002"));
    ASSERT_TRUE(ended.wait());
    EXPECT_TRUE(ended.first().at(0).toBool());
    EXPECT_EQ(grid.currentValue(QStringLiteral("name")), QStringLiteral("row1002"));
    grid.findNext(QStringLiteral("row1001"));  // before the current row: none after it
    ASSERT_TRUE(ended.wait());
    EXPECT_FALSE(ended.at(1).at(0).toBool());
    db.close();
}

// The wait for a row by its key keeps the window live: what the operator types meanwhile
// is dropped, not delivered to the rows shown after it, and Esc ends the wait.
TEST(ListWaitTest, InputDuringAWaitForAResultIsDroppedAndEscGivesItUp) {
    QLineEdit field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    auto post = [&field](Qt::Key key, const QString& text) {
        QCoreApplication::postEvent(&field, new QKeyEvent(QEvent::KeyPress, key, {}, text));
    };

    post(Qt::Key_X, QStringLiteral("x"));
    bool ticked = false;
    QTimer::singleShot(0, &field, [&] { ticked = true; });
    EXPECT_TRUE(ListWait::untilDone([&] { return ticked; }, ListWait::OnClose::GivesUp));
    QCoreApplication::processEvents();
    EXPECT_EQ(field.text(), QString());

    post(Qt::Key_Escape, QString());
    EXPECT_FALSE(ListWait::untilDone([] { return false; }, ListWait::OnClose::GivesUp));
    // A wait for a read (a new order) is given up by Esc as well; one that must end
    // (the rest of a set's ids) eats it.
    post(Qt::Key_Escape, QString());
    EXPECT_FALSE(ListWait::until(
        [](int ms) {
            QThread::msleep(ulong(ms));
            return false;
        },
        ListWait::OnClose::GivesUp));
    post(Qt::Key_Escape, QString());
    ticked = false;
    QTimer::singleShot(0, &field, [&] { ticked = true; });
    EXPECT_TRUE(ListWait::untilDone([&] { return ticked; }, ListWait::OnClose::Waits));

    post(Qt::Key_Y, QStringLiteral("y"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field.text(), QStringLiteral("y"));  // after the wait, keys act again
}

}  // namespace
