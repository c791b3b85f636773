#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "app/startup.h"
#include "platform/ui/captionroom.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"
#include "support/tempshop.h"

// Every window of the program on the screen the test runs on: ctest runs this program
// once on an offscreen screen of 1366×768 and once on one of 1920×1080. A window lies
// within the screen's available area, and no field, list or button on it is drawn
// smaller than it needs.
namespace {

QString describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += QLatin1Char(' ') + widget->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text += QStringLiteral(" \"%1\"").arg(button->text());
    return text;
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// The inner parts of a compound control (a combo box's edit, a view's header) are the
// control's business, not the form's.
bool insideCompound(const QWidget* widget, const QWidget* form) {
    for (const QWidget* p = widget->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QMdiArea*>(p))
            return true;
    return false;
}

bool isControl(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget);
}

// The visible fields, lists and buttons of `form` narrower or lower than their minimum
// size hint.
QStringList squeezedControls(QWidget* form) {
    QStringList squeezed;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !isControl(widget) || insideCompound(widget, form)) continue;
        const QSize needs = widget->minimumSizeHint();
        if (widget->width() < needs.width() || widget->height() < needs.height())
            squeezed << QStringLiteral("%1 is %2, needs %3")
                            .arg(describe(widget), sizeText(widget->size()), sizeText(needs));
    }
    return squeezed;
}

// Lets the layouts follow the last changes: a nested widget's layout answers its
// request in a pass of its own, then asks its parent's.
void settleLayouts() {
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

class ScreenFit : public ::testing::Test {
  protected:
    ScreenFit() {
        Startup::registerAllForms(catalog);
        main = std::make_unique<TMAIN>(*shop.context, catalog);
        shop.context->frame = main.get();
        catalog.createLongLived(*shop.context, main.get());
        main->applyRights(shop.session);
        main->showMaximized();
        // The administrator is logged in already: no login dialog over the test.
        if (auto* login = main->findChild<QTimer*>(QStringLiteral("Timer1"))) login->stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    ~ScreenFit() override { main.reset(); }

    QRect available() const { return main->screen()->availableGeometry(); }

    // The main window maximised as a window manager maximises it, under a title bar:
    // the offscreen screen frames it with 2 pixels and no title bar, so the window is
    // made lower by a title bar of a usual desktop theme, and its MDI area is as low as
    // on the shop's desktop (626 pixels at 1366×768 under openbox).
    void maximiseUnderATitleBar() {
        constexpr int kTitleBar = 24;
        main->resize(main->width(), main->height() - kTitleBar);
        settleLayouts();
    }

    // The window lies within the available area, its controls at their size.
    void expectFits(QWidget* window, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(available().contains(window->frameGeometry()))
            << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << sizeText(window->frameGeometry().size()).toStdString() << " on "
            << sizeText(available().size()).toStdString();
        EXPECT_EQ(squeezedControls(window), QStringList());
        if (qobject_cast<QDialog*>(window)) {
            EXPECT_GE(window->width(), CaptionRoom::widthFor(*window)) << "caption too long";
        }
    }

    TempShop shop;
    FormCatalog catalog;
    std::unique_ptr<TMAIN> main;
};

TEST_F(ScreenFit, TheScreenIsOneOfTheTwoSizes) {
    const QSize size = main->screen()->size();
    EXPECT_TRUE(size == QSize(1366, 768) || size == QSize(1920, 1080))
        << "run under QT_QPA_PLATFORM=offscreen:configfile=tests/shell/screens/<size>.json, not "
        << sizeText(size).toStdString();
}

TEST_F(ScreenFit, TheMainWindowFits) { expectFits(main.get(), QStringLiteral("MAIN")); }

// The classes the menus create. A dialog opens over the main window, as wide as its
// caption needs. Any other form is an MDI child of the maximised main window: it lies
// within the MDI area, and keeps the size it asks for where the area has the room,
// except the record query and the cancelled history, which keep theirs in any area
// (the area scrolls to them).
TEST_F(ScreenFit, EveryFormTheMenusCreateFits) {
    const QStringList keepTheirSize{QStringLiteral("Tdanlishi"), QStringLiteral("Tchedanlishi")};
    maximiseUnderATitleBar();
    QMdiArea* area = main->mdiArea();
    const QRect room(QPoint(0, 0), area->maximumViewportSize());
    const QStringList names = catalog.classNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QWidget* form = catalog.create(name, *shop.context, main.get());
        ASSERT_NE(form, nullptr) << name.toStdString();
        if (qobject_cast<QDialog*>(form)) {
            const std::unique_ptr<QWidget> dialog(form);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form)) << name.toStdString();
            settleLayouts();
            expectFits(form, name);
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const bool sized = form->testAttribute(Qt::WA_Resized);
        const QSize asked = form->size();
        main->openChild(form, name);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        settleLayouts();
        if (keepTheirSize.contains(name)) {
            EXPECT_EQ(form->size(), asked);
        } else {
            EXPECT_TRUE(room.contains(frame->geometry()))
                << "frame " << frame->x() << "," << frame->y() << " "
                << sizeText(frame->size()).toStdString() << " in an area of "
                << sizeText(room.size()).toStdString();
            const QSize askedFrame = asked + frame->size() - form->size();
            if (sized && askedFrame.width() <= room.width() &&
                askedFrame.height() <= room.height()) {
                EXPECT_EQ(form->size(), asked);
            }
        }
        EXPECT_EQ(squeezedControls(form), QStringList());
        frame->close();
    }
}

// The forms made once at start-up, each shown as the program shows it.
TEST_F(ScreenFit, EveryLongLivedFormFits) {
    for (const QString& name : catalog.longLivedOrder()) {
        QWidget* form = catalog.instance(name);
        ASSERT_NE(form, nullptr) << name.toStdString();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form)) << name.toStdString();
        settleLayouts();
        expectFits(form, name);
        form->hide();
    }
}

// The receiving desk keeps its place under the main window's tool bar and reaches the
// foot of the screen; its controls keep their height and the line grid takes the rest,
// so a taller screen shows more lines.
TEST_F(ScreenFit, TheReceivingDeskReachesTheFootOfTheScreenAndItsGridTakesTheRest) {
    QWidget* desk = catalog.instance(QStringLiteral("shouyi"));
    ASSERT_NE(desk, nullptr);
    desk->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desk));
    settleLayouts();
    expectFits(desk, QStringLiteral("shouyi"));
    const QRect frame = desk->frameGeometry();
    EXPECT_EQ(frame.topLeft(), available().topLeft() + QPoint(0, 80));
    EXPECT_EQ(frame.bottom(), available().bottom());

    auto* grid = desk->findChild<QTableView*>(QStringLiteral("AdvStringGrid1"));
    ASSERT_NE(grid, nullptr);
    const int lineHeight = grid->verticalHeader()->defaultSectionSize();
    const int lines = grid->viewport()->height() / lineHeight;
    EXPECT_GE(lines, 10);

    const int gridHeight = grid->height();
    desk->resize(desk->width(), desk->height() + 3 * lineHeight);
    settleLayouts();
    EXPECT_EQ(grid->height(), gridHeight + 3 * lineHeight);
    desk->hide();
}

// The return desk's payment panel opens beside the item list with its card fields at
// their size, as on debt settlement.
TEST_F(ScreenFit, TheReturnDesksPaymentPanelOpensWithItsCardFieldsAtTheirSize) {
    shop.write(
        QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                       "\"顾客姓名\", \"取走\", \"撤单标志\", \"备注2\", \"付款情况\", "
                       "\"总价格\", \"收衣日期\") VALUES (1, 101, 'S101', '张三', 0, '否', "
                       "'未转出', '未付款', 30, '2026-12-01')"));
    QWidget* desk = catalog.create(QStringLiteral("Tquyi"), *shop.context, main.get());
    ASSERT_NE(desk, nullptr);
    main->openChild(desk, QStringLiteral("付件(修改牌号)"));
    settleLayouts();
    desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))->setItemIndex(0);
    auto* search = desk->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(search, QStringLiteral("101"));
    QTest::keyClick(search, Qt::Key_Return);
    // A search ticks every item it lists while the select-all box is ticked.
    ASSERT_TRUE(desk->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
    desk->findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
    settleLayouts();

    auto* panel = desk->findChild<QGroupBox*>(QStringLiteral("GroupBox4"));
    ASSERT_TRUE(panel->isVisible()) << shop.prompt.texts().join(" / ").toStdString();
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("30"));
    EXPECT_EQ(squeezedControls(panel), QStringList());
}

}  // namespace
