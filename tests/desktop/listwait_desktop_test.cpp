#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableView>
#include <functional>

#include "desktopfixture.h"
#include "platform/db/listwait.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "shell/frame/mainfrm.h"
#include "xtestkeyboard.h"
#include "xtestpointer.h"

// A long title click on a list in the main window, with the operator's real clicks and
// keys and the window manager's Alt+F4 coming meanwhile: the clicks and keys are
// refused, never kept for the new order, and the program's close question comes at
// once, the list kept in its order.
namespace {

// Counts the operator's presses as the program takes them to its widgets.
class InputSeen : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType()) return false;
        if (event->type() == QEvent::MouseButtonPress) ++clicks;
        if (event->type() == QEvent::KeyPress) ++keys;
        return false;
    }
    int clicks = 0;
    int keys = 0;
};

// Sees a window asked to close, or a click on `button` let go.
class CloseSeen : public QObject {
  public:
    explicit CloseSeen(QObject* button) : button_(button) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType() && event->type() == QEvent::Close) ++closes;
        if (watched == button_ && event->type() == QEvent::MouseButtonRelease) ++closes;
        return false;
    }
    int closes = 0;

  private:
    QObject* button_;
};

// The turns a test holds a wait at most, should what it waits for never come: seconds,
// long past what a refused input or a close request takes to come.
constexpr int kHeldTurns = 50000;

class ListWaitOnTheDesktop : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        write(QStringLiteral("CREATE TABLE \"items\" (\"id\" INTEGER PRIMARY KEY, \"name\" TEXT)"));
        write(QStringLiteral(
            "WITH RECURSIVE \"n\"(\"x\") AS (SELECT 1 UNION ALL SELECT \"x\" + 1 FROM \"n\" "
            "WHERE \"x\" < 700) INSERT INTO \"items\" SELECT \"x\", 'n' || (\"x\" * 37 % 101) "
            "FROM \"n\""));
        grid = new FooterGrid(context().db, prompt,
                              {{QStringLiteral("id"),
                                QStringLiteral("编号"),
                                GridColumn::Kind::Text,
                                GridColumn::Footer::None,
                                {}},
                               {QStringLiteral("name"),
                                QStringLiteral("名称"),
                                GridColumn::Kind::Text,
                                GridColumn::Footer::Count,
                                {}}});
        QMdiSubWindow* sub = main().findChild<QMdiArea*>()->addSubWindow(grid);
        sub->resize(500, 500);
        sub->show();
        grid->setStatement(QStringLiteral("SELECT \"id\", \"name\" FROM \"items\""), {},
                           QStringLiteral("id"));
        ASSERT_TRUE(readyForInput(grid->view()));
        grid->view()->setFocus();
    }
    void TearDown() override {
        ListWait::setTurnHook({});
        DesktopTest::TearDown();
    }
    QList<qint64> firstIds() const {
        QList<qint64> ids;
        for (int row = 0; row < 20; ++row)
            ids << grid->value(row, QStringLiteral("id")).toLongLong();
        return ids;
    }
    // A click on the name's title, as the header's own click runs it.
    void clickNameTitle() {
        guarded(prompt, [this] { grid->sortByColumn(1); });
    }
    FooterGrid* grid = nullptr;
};

TEST_F(ListWaitOnTheDesktop, AClickAndKeysDuringALongTitleClickAreRefused) {
    QTableView* view = grid->view();
    const QPoint row8 =
        view->viewport()->mapToGlobal(view->visualRect(view->model()->index(8, 1)).center());
    InputSeen seen;
    int turns = 0;
    bool sent = true;
    ListWait::setTurnHook([&] {
        if (turns++ == 0) {
            // Installed after the wait's own filter: it sees the input first.
            qApp->installEventFilter(&seen);
            sent = XTestPointer::click(row8.x(), row8.y());
            for (int i = 0; i < 3; ++i)
                sent = XTestKeyboard::press(XTestKeyboard::Key::Down) && sent;
        }
        return (seen.clicks < 1 || seen.keys < 3) && turns < kHeldTurns;
    });
    clickNameTitle();
    ListWait::setTurnHook({});
    qApp->removeEventFilter(&seen);
    ASSERT_TRUE(sent);
    // Anything the window system still held comes now.
    QApplication::processEvents();
    EXPECT_EQ(seen.clicks, 1);
    EXPECT_EQ(seen.keys, 3);
    const QList<qint64> byName = [this] {
        QList<qint64> ids;
        QSqlQuery query = context().db.exec(
            QStringLiteral("SELECT \"id\" FROM \"items\" ORDER BY \"name\", \"id\" LIMIT 20"));
        while (query.next()) ids << query.value(0).toLongLong();
        return ids;
    }();
    EXPECT_EQ(firstIds(), byName);
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(ListWaitOnTheDesktop, TheCloseQuestionDuringALongTitleClickComesAtOnceTheOrderKept) {
    QWidget* quit = main().findChild<QWidget*>(QStringLiteral("RzToolButton3"));
    ASSERT_NE(quit, nullptr);
    const QPoint quitAt = quit->mapToGlobal(quit->rect().center());
    const std::function<bool()> ways[] = {
        [this] { return wm.close(main().winId()); },
        [quitAt] { return XTestPointer::click(quitAt.x(), quitAt.y()); },
    };
    const QList<qint64> byId = firstIds();
    for (const auto& ask : ways) {
        SCOPED_TRACE(&ask == &ways[0] ? "close box" : "退出");
        bool askedDuringTheWait = true;
        QList<qint64> listedWhenAsked;
        steps->then(QStringLiteral("QMessageBox"),
                    [&, cancel = answerOver(&main(), QMessageBox::Cancel)](QDialog& box) {
                        askedDuringTheWait = ListWait::running();
                        listedWhenAsked = firstIds();
                        EXPECT_EQ(static_cast<QMessageBox&>(box).text(),
                                  QStringLiteral("确实要退出本系统吗？"));
                        cancel(box);
                    });
        int turns = 0;
        bool sent = true;
        // Held until the close request or the click on 退出 has come.
        CloseSeen closeSeen(quit);
        ListWait::setTurnHook([&] {
            if (turns++ == 0) {
                // Installed after the wait's own filter: it sees the request first.
                qApp->installEventFilter(&closeSeen);
                sent = ask();
            }
            return closeSeen.closes == 0 && turns < kHeldTurns;
        });
        clickNameTitle();
        ListWait::setTurnHook({});
        qApp->removeEventFilter(&closeSeen);
        ASSERT_TRUE(sent);
        while (!steps->finished()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The wait was given up for the question: the request came while it was held.
        EXPECT_EQ(closeSeen.closes, 1);
        EXPECT_FALSE(askedDuringTheWait);
        EXPECT_EQ(listedWhenAsked, byId);
        EXPECT_EQ(firstIds(), byId);
        EXPECT_EQ(grid->orderClause(), QStringLiteral("\"id\""));
        EXPECT_TRUE(main().isVisible());
        ASSERT_TRUE(readyForInput(grid->view()));
    }
}

}  // namespace
