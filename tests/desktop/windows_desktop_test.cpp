#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "desktopfixture.h"
#include "goods/sale/salegrid.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"

using namespace std::chrono_literals;

namespace {

// The MDI children whose size is fixed: larger than the area of a small screen, they
// keep their size and the area scrolls.
const QStringList kFixedSize = {QStringLiteral("Tdanlishi"), QStringLiteral("Tchedanlishi")};
// Designed taller than the MDI area of a 1366×768 screen: the buttons and footers at
// their bottom edge must still be in view.
const QStringList kTallerThanTheArea = {QStringLiteral("Tquyi"), QStringLiteral("Tyewuyilan"),
                                        QStringLiteral("Tbaobiao")};

class WindowsOnTheDesktop : public DesktopTest {
  protected:
    // Opens a class of the catalogue as an MDI child; null for a dialog (freed).
    QMdiSubWindow* openChild(const QString& className) {
        QWidget* form = program->catalog().create(className, context(), &main());
        if (form == nullptr || qobject_cast<QDialog*>(form)) {
            delete form;
            return nullptr;
        }
        main().openChild(form, className);
        return main().mdiArea()->activeSubWindow();
    }

    // The child's frame within the MDI area's visible part, as the operator sees it.
    ::testing::AssertionResult insideTheArea(QMdiSubWindow* child) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        const QRect area = main().mdiArea()->viewport()->rect();
        if (area.contains(child->geometry())) return ::testing::AssertionSuccess();
        const QRect g = child->geometry();
        return ::testing::AssertionFailure()
               << child->widget()->metaObject()->className() << " at " << g.x() << "," << g.y()
               << " " << g.width() << "×" << g.height() << " in an area of " << area.width() << "×"
               << area.height();
    }

    void addGoods(const QString& code, const QString& name) {
        write(QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", "
                             "\"进价\", \"售价\", \"数量\") VALUES (?, ?, '条', 3, 12.5, 90)"),
              {code, name});
    }

    // Opens the sale counter from its menu and runs `work` in it while it shows; the
    // counter is closed after.
    void atTheSaleCounter(const std::function<void(QDialog&, SaleGrid&)>& work) {
        steps->then(QStringLiteral("peijianxiaoshou"), [this, &work](QDialog& counter) {
            EXPECT_TRUE(inFront(&counter, &main()));
            auto* grid = counter.findChild<SaleGrid*>();
            if (grid != nullptr) work(counter, *grid);
            counter.reject();
        });
        main().findChild<QAction*>(QStringLiteral("N50"))->trigger();
        EXPECT_TRUE(steps->finished());
        EXPECT_TRUE(inFront(&main()));
    }

    // Types `code` and Enter as a scanner does, as real key presses into the window in
    // front, once `into` is ready for them, the program taking them as they come; then
    // waits for `taken` to hold, as it does once the program has handled the last key.
    void scan(QWidget* into, const std::string& code, std::chrono::milliseconds interval,
              const std::function<bool()>& taken) {
        ASSERT_TRUE(readyForInput(into));
        XTestScanner scanner(code, interval);
        EXPECT_TRUE(QTest::qWaitFor([&] { return scanner.done(); }, 10000));
        EXPECT_TRUE(scanner.ok()) << "the X server takes no XTest keys";
        (void)QTest::qWaitFor(taken, 3000);
    }
};

// The login box, its frame, stands in the middle of the work area, however large the
// screen, and not over wherever the main window stood before it was maximised.
TEST_F(WindowsOnTheDesktop, TheLoginBoxStandsInTheMiddleOfTheWorkArea) {
    const QPoint off = loginFrame.center() - workArea.center();
    EXPECT_TRUE(std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3)
        << "the frame at " << loginFrame.x() << "," << loginFrame.y() << ", " << loginFrame.width()
        << "×" << loginFrame.height() << ", in a work area of " << workArea.width() << "×"
        << workArea.height();
}

TEST_F(WindowsOnTheDesktop, EveryMdiChildLiesInsideTheMdiAreaOfTheMaximisedMainWindow) {
    int children = 0;
    for (const QString& name : program->catalog().classNames()) {
        QMdiSubWindow* child = openChild(name);
        if (child == nullptr) continue;
        ++children;
        if (kFixedSize.contains(name))
            EXPECT_FALSE(child->isMaximized()) << name.toStdString();
        else
            EXPECT_TRUE(insideTheArea(child)) << name.toStdString();
        child->close();
    }
    EXPECT_GE(children, 10);
}

TEST_F(WindowsOnTheDesktop, TheReturnDeskTheOverviewAndTheCollectionReportLieInsideTheMdiArea) {
    for (const QString& name : kTallerThanTheArea) {
        QMdiSubWindow* child = openChild(name);
        ASSERT_NE(child, nullptr) << name.toStdString();
        EXPECT_TRUE(insideTheArea(child)) << name.toStdString();
        child->close();
    }
}

// A code scanned into the sale grid's code cell fills its line whole, ten and sixty
// milliseconds a key.
TEST_F(WindowsOnTheDesktop, AScannedCodeFillsItsLineInTheSaleGrid) {
    addGoods(QStringLiteral("6901234567892"), QStringLiteral("毛巾"));
    addGoods(QStringLiteral("6907992100012"), QStringLiteral("鞋油"));
    atTheSaleCounter([this](QDialog&, SaleGrid& grid) {
        int row = 0;
        for (const auto& [code, name, interval] :
             {std::tuple{"6901234567892", "毛巾", 10ms}, std::tuple{"6907992100012", "鞋油", 60ms},
              std::tuple{"6901234567892", "毛巾", 60ms},
              std::tuple{"6907992100012", "鞋油", 10ms}}) {
            SCOPED_TRACE(interval.count());
            grid.setCurrentCell(row, 1);
            grid.setFocus();
            scan(&grid, code, interval,
                 [&] { return grid.cell(row, 2) == QString::fromUtf8(name); });
            EXPECT_EQ(grid.cell(row, 1), QString::fromLatin1(code));
            EXPECT_EQ(grid.cell(row, 2), QString::fromUtf8(name));
            ++row;
        }
    });
}

// After a refused code, and after a click on the code cell, the next scan keeps every
// key, ten tries at ten and ten at sixty milliseconds a key: a lost key shows as a
// flake, so one try proves little.
TEST_F(WindowsOnTheDesktop, AScanAfterARefusedCodeOrAClickKeepsEveryKey) {
    addGoods(QStringLiteral("6901234567892"), QStringLiteral("毛巾"));
    atTheSaleCounter([this](QDialog& counter, SaleGrid& grid) {
        int row = 0;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto interval = attempt % 2 == 0 ? 10ms : 60ms;
            SCOPED_TRACE(testing::Message()
                         << "try " << attempt << ", " << interval.count() << " ms a key");
            grid.setCurrentCell(row, 1);
            grid.setFocus();
            // The refusal's box over the counter, closed with the Enter key.
            bool refused = false;
            steps->then(QStringLiteral("QMessageBox"), [&](QDialog& box) {
                EXPECT_TRUE(inFront(&box, &counter));
                refused = true;
                ASSERT_TRUE(readyForInput(&box));
                XTestScanner enter("", interval);
                (void)QTest::qWaitFor([&] { return !box.isVisible(); }, 5000);
            });
            scan(&grid, "6900000000000", interval,
                 [&] { return refused && QApplication::activeModalWidget() == &counter; });
            EXPECT_TRUE(refused);
            EXPECT_TRUE(inFront(&counter));
            scan(&grid, "6901234567892", interval, [&] { return !grid.cell(row, 2).isEmpty(); });
            EXPECT_EQ(grid.cell(row, 1), QStringLiteral("6901234567892"));
            EXPECT_EQ(grid.cell(row, 2), QStringLiteral("毛巾"));
            ++row;

            const QRect cell = grid.visualRect(grid.model()->index(row, 1));
            click(grid.viewport(), cell.center());
            scan(&grid, "6901234567892", interval, [&] { return !grid.cell(row, 2).isEmpty(); });
            EXPECT_EQ(grid.cell(row, 1), QStringLiteral("6901234567892"));
            EXPECT_EQ(grid.cell(row, 2), QStringLiteral("毛巾"));
            ++row;
        }
    });
}

// A tag scanned into the receiving grid's tag cell fills it whole.
TEST_F(WindowsOnTheDesktop, AScannedTagFillsItsCellInTheReceivingGrid) {
    context().settings.setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(context().settings.save());
    main().findChild<QAction*>(QStringLiteral("N17"))->trigger();
    QWidget* desk = form(QStringLiteral("shouyi"));
    ASSERT_TRUE(inFront(desk));
    desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))
        ->findChildren<QRadioButton*>()
        .at(1)
        ->click();
    auto* grid = desk->findChild<QTableView*>(QStringLiteral("AdvStringGrid1"));
    auto* add = desk->findChild<QPushButton*>(QStringLiteral("BitBtn15"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(add, nullptr);
    int row = 0;
    for (const auto& [tag, interval] :
         {std::pair{"1000000000017", 10ms}, std::pair{"1000000000024", 60ms}}) {
        SCOPED_TRACE(interval.count());
        click(add);
        ASSERT_TRUE(inFront(desk));
        const QModelIndex cell = grid->model()->index(row, 12);
        grid->setCurrentIndex(cell);
        grid->setFocus();
        scan(grid, tag, interval, [&] { return cell.data().toString() == QLatin1String(tag); });
        EXPECT_EQ(cell.data().toString(), QString::fromLatin1(tag));
        ++row;
    }
}

// The counter minimised with a line entered and brought back, as an operator does to
// look at another program: the line is still there, the counter not opened anew.
TEST_F(WindowsOnTheDesktop, TheSaleCounterKeepsItsLinesWhenMinimisedAndRestored) {
    addGoods(QStringLiteral("6901234567892"), QStringLiteral("毛巾"));
    atTheSaleCounter([this](QDialog& counter, SaleGrid& grid) {
        grid.setCurrentCell(0, 1);
        grid.setFocus();
        scan(&grid, "6901234567892", 10ms, [&] { return !grid.cell(0, 2).isEmpty(); });
        ASSERT_EQ(grid.cell(0, 2), QStringLiteral("毛巾"));
        // Qt marks the window minimised as it asks and hears of the restore after the
        // window manager has made it: each step waits for both to hold.
        const auto minimized = [&] { return wm.minimized(counter.winId()); };
        counter.showMinimized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return minimized() && counter.isMinimized(); }, 10000));
        counter.showNormal();
        counter.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !minimized() && !counter.isMinimized(); }, 10000));
        EXPECT_TRUE(inFront(&counter, &main()));
        EXPECT_EQ(grid.cell(0, 1), QStringLiteral("6901234567892"));
        EXPECT_EQ(grid.cell(0, 2), QStringLiteral("毛巾"));
    });
}

// A member's sale at the counter: the card password, the top-up for the short balance
// and the ticket question each come up over the counter, and the counter is in
// front after each.
TEST_F(WindowsOnTheDesktop, TheSaleCountersCardDialogsComeUpOverIt) {
    addGoods(QStringLiteral("6901234567892"), QStringLiteral("毛巾"));
    write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                       "\"卡内金额\", \"折扣\") VALUES ('M1', '王芳', '13800001111', 5, 10)"));
    atTheSaleCounter([this](QDialog& counter, SaleGrid& grid) {
        auto* card = counter.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        ASSERT_NE(card, nullptr);
        card->setFocus();
        type(card, QStringLiteral("M1"));
        key(card, Qt::Key_Return);
        grid.setCurrentCell(0, 1);
        grid.setFocus();
        scan(&grid, "6901234567892", 10ms, [&] { return !grid.cell(0, 2).isEmpty(); });
        // The quantity, into the editor the code left open.
        scan(&grid, "1", 10ms, [&] { return grid.cell(0, 6) == QLatin1String("1"); });

        steps->then(QStringLiteral("mima"), pressOver(&counter, QStringLiteral("BitBtn1")))
            .then(QStringLiteral("buxianjin"), pressOver(&counter, QStringLiteral("BitBtn1")))
            .then(QStringLiteral("QMessageBox"), answerOver(&counter, QMessageBox::Ok))
            .then(QStringLiteral("QInputDialog"), [this, &counter](QDialog& copies) {
                EXPECT_TRUE(inFront(&copies, &counter));
                QWidget* field = copies.focusWidget();
                key(field ? field : &copies, Qt::Key_Return);
            });
        click(counter.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
        EXPECT_TRUE(steps->finished());
        EXPECT_TRUE(inFront(&counter));
        EXPECT_EQ(printer.jobs.size(), 1);
        EXPECT_EQ(context()
                      .db
                      .scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE "
                                             "\"会员卡号\" = 'M1'"))
                      .toDouble(),
                  0);
    });
}

// The member file's edit dialog, long-lived, over the main window whose child opened
// it; the main window in front after it, the focus back on the child's button.
TEST_F(WindowsOnTheDesktop, TheMemberFormsCloseBackToTheirOpener) {
    write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                       "\"卡内金额\", \"折扣\") VALUES ('M1', '王芳', '13800001111', 5, 10)"));
    main().findChild<QAction*>(QStringLiteral("N14"))->trigger();
    QMdiSubWindow* child = main().mdiArea()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    auto* members = child->widget()->findChild<FooterGrid*>(QStringLiteral("DBGridEh1"));
    ASSERT_NE(members, nullptr);
    QTableView* list = members->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->model() && list->model()->rowCount() > 0; }));
    int column = 0;
    while (list->isColumnHidden(column)) ++column;
    click(list->viewport(), list->visualRect(list->model()->index(0, column)).center());
    ASSERT_TRUE(members->hasCurrentRow());

    steps->then(QStringLiteral("xiugaihuiyuan"), pressOver(&main(), QStringLiteral("BitBtn2")));
    click(child->widget()->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    EXPECT_TRUE(steps->finished());
    EXPECT_TRUE(inFront(&main()));
    EXPECT_EQ(focusOn(QStringLiteral("BitBtn1")), QStringLiteral("BitBtn1"));
}

}  // namespace
