#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "desktopfixture.h"
#include "platform/ui/radiogroup.h"
#include "shell/frame/mainfrm.h"
#include "shell/frame/mainmenutable.h"
#include "xtestpointer.h"

// What an operator's day does to the main window: a receiving journey, then every
// window of the menus opened once. Afterwards no widget of the main window has a
// window system window of its own that it does not need, and a click anywhere across
// the middle of the work area reaches the MDI child lying there.
namespace {

class MainWindowAfterADay : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        seedCatalogues();
        setPopups(true);
    }

    // One order taken at the receiving desk: the picker chain, the line, the save with
    // its check, the change calculator and the print question.
    void receiveAnOrder() {
        main().findChild<QAction*>(QStringLiteral("N17"))->trigger();
        QWidget* desk = form(QStringLiteral("shouyi"));
        ASSERT_NE(desk, nullptr);
        ASSERT_TRUE(inFront(desk));
        desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))
            ->findChildren<QRadioButton*>()
            .at(1)
            ->click();
        desk->findChild<QLineEdit*>(QStringLiteral("Edit7"))->setText(QStringLiteral("李四"));
        steps->then(QStringLiteral("danxuanxiangmu"), pickOver(desk, QStringLiteral("干洗")))
            .then(QStringLiteral("danxuanleixing"), pickOver(desk, QStringLiteral("衬衫")))
            .then(QStringLiteral("yanse"), pickOver(desk, QStringLiteral("红色")))
            .then(QStringLiteral("pinpai"), pickOver(desk))
            .then(QStringLiteral("xiaci"), pickOver(desk))
            .then(QStringLiteral("duoxuanfujian"), pickOver(desk))
            .then(QStringLiteral("xuanxiepai"), pickOver(desk, QStringLiteral("T1")));
        doubleClick(desk->findChild<QLineEdit*>(QStringLiteral("Edit16")));
        ASSERT_TRUE(steps->finished());
        click(desk->findChild<QPushButton*>(QStringLiteral("BitBtn2")));
        steps->then(QStringLiteral("shoujiantishi"), pressOver(desk, QStringLiteral("BitBtn1")))
            .then(QStringLiteral("zhaoling"), pressOver(desk, QStringLiteral("BitBtn1")))
            .then(QStringLiteral("QMessageBox"), answerOver(desk, QMessageBox::Cancel));
        click(desk->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
        ASSERT_TRUE(steps->finished());
        desk->close();
    }

    // Every window the menus open, once each, and closed again; the lock screen, which
    // only a password ends, is left out.
    void openEveryMenuWindow() {
        // A modal window is closed once it is up, with whatever asks before it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        closer.start(100);
        using MainMenuTable::Opens;
        for (const MainMenuTable::Entry& entry : MainMenuTable::entries()) {
            if (entry.opens != Opens::Child && entry.opens != Opens::Modal &&
                entry.opens != Opens::Show && entry.opens != Opens::ShowModal)
                continue;
            if (entry.target == QLatin1String("Tguaqi")) continue;
            auto* action = main().findChild<QAction*>(entry.component);
            if (action == nullptr) continue;
            SCOPED_TRACE(entry.component.toStdString());
            action->trigger();
            // Until what the item opened has been up: a modal window closed again, any
            // other window on the screen.
            (void)QTest::qWaitFor([this] {
                if (QApplication::activeModalWidget() != nullptr) return false;
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window != &main() && window->isVisible() &&
                        !(window->windowHandle() && window->windowHandle()->isExposed()))
                        return false;
                return true;
            });
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != &main() && window->isVisible() && !window->isModal()) window->close();
        }
        main().mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
    }

    // The main window's widgets with a window of their own, but for what embeds a
    // window (a window container) and the widgets it lies in, which need one.
    QStringList nativeWithoutNeed() {
        QList<QWidget*> needed;
        for (QWidget* widget : main().findChildren<QWidget*>())
            if (widget->inherits("QWindowContainer"))
                for (QWidget* up = widget; up != &main(); up = up->parentWidget()) needed << up;
        QStringList found;
        for (QWidget* widget : main().findChildren<QWidget*>())
            if (!widget->isWindow() && widget->internalWinId() != 0 && !needed.contains(widget))
                found << QStringLiteral("%1 %2").arg(
                    QLatin1String(widget->metaObject()->className()), widget->objectName());
        return found;
    }

    // Opens 会员卡密码修改, lays its frame so that the middle of its 退出 lies at `target`
    // (a point of the MDI area's view) and clicks there through the X server: true when
    // the click reached 退出 and the child closed.
    ::testing::AssertionResult exitClickedAt(QPoint target) {
        main().findChild<QAction*>(QStringLiteral("N32"))->trigger();
        QMdiSubWindow* child = main().mdiArea()->activeSubWindow();
        if (child == nullptr) return ::testing::AssertionFailure() << "会员卡密码修改 not open";
        auto* exit = child->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
        if (exit == nullptr) return ::testing::AssertionFailure() << "no 退出";
        const QPoint inFrame = exit->mapTo(child, exit->rect().center());
        child->move(target - inFrame);
        QApplication::processEvents();
        if (!inFront(&main())) return ::testing::AssertionFailure() << "main window not in front";
        QPoint onScreen;
        if (::testing::AssertionResult there = placed(exit, exit->rect().center(), &onScreen);
            !there)
            return there;
        const QPointer<QMdiSubWindow> frame(child);
        if (!XTestPointer::click(onScreen.x(), onScreen.y()))
            return ::testing::AssertionFailure() << "the X server takes no XTest clicks";
        if (QTest::qWaitFor([&] { return frame.isNull(); }, 3000))
            return ::testing::AssertionSuccess();
        frame->close();
        return ::testing::AssertionFailure()
               << "a click at " << onScreen.x() << "," << onScreen.y() << " did not reach 退出";
    }

    // Clicks at `targets` (points of the work area's viewport) and at the middle of the
    // shop's caption, each to reach the child's 退出 lying there.
    void expectClicksReachTheChild(QList<QPoint> targets) {
        const auto* caption = main().findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_NE(caption, nullptr);
        if (caption->isVisible())
            targets << main().mdiArea()->viewport()->mapFromGlobal(
                caption->mapToGlobal(caption->rect().center()));
        for (const QPoint& target : targets) {
            SCOPED_TRACE(testing::Message() << "at " << target.x() << "," << target.y());
            EXPECT_TRUE(exitClickedAt(target));
        }
    }
};

TEST_F(MainWindowAfterADay, NothingLiesOverTheWorkAreaAndEveryClickReachesItsChild) {
    receiveAnOrder();
    if (HasFatalFailure()) return;
    openEveryMenuWindow();

    EXPECT_EQ(nativeWithoutNeed(), QStringList());

    // Across the middle of the work area, where the shop's caption lies under the
    // children, and at the caption's own middle.
    const QRect view = main().mdiArea()->viewport()->rect();
    QList<QPoint> targets;
    for (int step = 1; step <= 5; ++step)
        for (int row = -1; row <= 1; ++row)
            targets << QPoint(view.width() * (step + 1) / 8,
                              view.height() / 2 + row * view.height() / 12);
    expectClicksReachTheChild(targets);
}

// A child that embeds a window (as a camera preview does) needs a window of its own,
// and Qt gives its ancestors and their other children one too, the shop's caption and
// picture among them: the MDI area still lies over both, and clicks across the middle
// reach the child lying there.
TEST_F(MainWindowAfterADay, AChildWithAWindowOfItsOwnLeavesTheWorkAreaOnTop) {
    auto* preview = new QWidget;
    preview->setObjectName(QStringLiteral("preview"));
    auto* embedded = QWidget::createWindowContainer(new QWindow, preview);
    embedded->setGeometry(10, 10, 160, 120);
    preview->resize(200, 160);
    main().openChild(preview, QStringLiteral("preview"));
    ASSERT_TRUE(QTest::qWaitFor([embedded] { return embedded->internalWinId() != 0; }, 3000));
    // Qt's doing: the work area and everything beside it on the way up have windows now.
    ASSERT_NE(main().mdiArea()->internalWinId(), 0U);

    const QRect view = main().mdiArea()->viewport()->rect();
    expectClicksReachTheChild({view.center(), QPoint(view.width() / 3, view.height() / 2),
                               QPoint(view.width() * 2 / 3, view.height() / 2)});
}

// The quick code's pickers by keyboard alone, each over the desk: Tab from the filter
// to the list, Down, then Enter (the colour picker's own Enter, Space for the others),
// Space and Enter in the multi-pickers, and Esc in one of them, which picks nothing and
// does not end the chain.
TEST_F(MainWindowAfterADay, TheQuickCodesPickersWorkByKeyboardAlone) {
    // Names longer than the first one, enough of them for several columns.
    for (int n = 2; n <= 30; ++n)
        write(QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES (?, 'X')"),
              {QStringLiteral("阿迪达斯经典三叶草运动系列%1").arg(n)});
    main().findChild<QAction*>(QStringLiteral("N17"))->trigger();
    QWidget* desk = form(QStringLiteral("shouyi"));
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(inFront(desk));
    desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))
        ->findChildren<QRadioButton*>()
        .at(1)
        ->click();
    const auto byKeys = [this, desk](std::initializer_list<Qt::Key> keys) {
        return [this, desk, keys](QDialog& picker) {
            EXPECT_TRUE(inFront(&picker, desk)) << picker.objectName().toStdString();
            // Every entry whole.
            auto* list = picker.findChild<QListWidget*>(QStringLiteral("ListView1"));
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->count(); ++row)
                EXPECT_GE(list->visualItemRect(list->item(row)).width(),
                          list->fontMetrics().horizontalAdvance(list->item(row)->text()))
                    << list->item(row)->text().toStdString();
            // Keys only once Qt has made the picker active and laid it out.
            ASSERT_TRUE(readyForInput(list)) << picker.objectName().toStdString();
            QWidget* filter = picker.focusWidget();
            ASSERT_NE(filter, nullptr);
            key(filter, Qt::Key_Tab);
            ASSERT_EQ(picker.focusWidget(), list);
            for (Qt::Key pressed : keys) key(list, pressed);
        };
    };
    steps->then(QStringLiteral("yanse"), byKeys({Qt::Key_Down, Qt::Key_Return}))
        .then(QStringLiteral("pinpai"), byKeys({Qt::Key_Space}))
        .then(QStringLiteral("xiaci"), byKeys({Qt::Key_Escape}))
        .then(QStringLiteral("duoxuanfujian"), byKeys({Qt::Key_Space, Qt::Key_Return}))
        .then(QStringLiteral("xuanxiepai"), byKeys({Qt::Key_Down, Qt::Key_Space}));
    auto* quickCode = desk->findChild<QLineEdit*>(QStringLiteral("Edit25"));
    quickCode->setFocus();
    type(quickCode, QStringLiteral("2"));
    key(quickCode, Qt::Key_Return);
    EXPECT_TRUE(steps->finished());
    EXPECT_TRUE(inFront(desk));
    const auto text = [desk](const char* name) {
        return desk->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("Edit10"), QStringLiteral("衬衫"));
    EXPECT_EQ(text("Edit11"), QStringLiteral("白色"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("T2"));
}

}  // namespace
