#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "desktopfixture.h"
#include "goods/sale/salegrid.h"
#include "shell/frame/mainfrm.h"
#include "xtestkeyboard.h"
#include "xtestpointer.h"

namespace {

using XTestKeyboard::Key;

// Editable lists on the desktop, typed into and clicked through the X server.
class EditableListsOnTheDesktop : public DesktopTest {
  protected:
    // Types `text` as real keys once `into` is ready for them, then waits for `taken`.
    void typeKeys(QWidget* into, const char* text, const std::function<bool()>& taken) {
        ASSERT_TRUE(readyForInput(into));
        ASSERT_TRUE(XTestKeyboard::type(text)) << "the X server takes no XTest keys";
        EXPECT_TRUE(QTest::qWaitFor(taken, 3000)) << text;
    }
    // Presses `key` as a real key, then waits for `taken`; the keys go where the X
    // server sends them, also to a list open over the window.
    void pressKey(Key key, bool alt, const std::function<bool()>& taken) {
        ASSERT_TRUE(XTestKeyboard::press(key, alt)) << "the X server takes no XTest keys";
        EXPECT_TRUE(QTest::qWaitFor(taken, 3000));
    }
    // Opens the box's list by Alt+Down, once the box is ready for keys.
    void openList(QComboBox* box) {
        ASSERT_TRUE(readyForInput(box));
        QAbstractItemView* list = box->view();
        pressKey(Key::Down, true, [list] {
            return list->isVisible() && list->window()->windowHandle() &&
                   list->window()->windowHandle()->isExposed();
        });
    }
    // Clicks the middle of `target` through the X server, as the mouse does.
    static void clickThroughX(QWidget* target) {
        const QPoint at = target->mapToGlobal(target->rect().center());
        ASSERT_TRUE(XTestPointer::click(at.x(), at.y())) << "the X server takes no XTest clicks";
    }
    static void enter(QComboBox* box) {
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
    }
};

// "7" typed into the sale's discount and 保存 clicked once: the sale is saved at 7 折.
TEST_F(EditableListsOnTheDesktop, OneClickOnTheSalesSaveAfterTheDiscountSaves) {
    write(
        QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", "
                       "\"进价\", \"售价\", \"数量\") VALUES ('6901', '毛巾', '条', 3, 12.5, "
                       "100)"));
    write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                       "\"卡内金额\", \"折扣\") VALUES ('M1', '王芳', '13800001111', 1000, 10)"));
    context().settings.setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    ASSERT_TRUE(context().settings.save());
    steps->then(QStringLiteral("peijianxiaoshou"), [this](QDialog& counter) {
        EXPECT_TRUE(inFront(&counter, &main()));
        auto* card = counter.findChild<QLineEdit*>(QStringLiteral("Edit3"));
        auto* grid = counter.findChild<SaleGrid*>();
        auto* discount = counter.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        auto* save = counter.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(card && grid && discount && save);
        card->setFocus();
        type(card, QStringLiteral("M1"));
        key(card, Qt::Key_Return);
        grid->setCurrentCell(0, 1);
        grid->setFocus();
        typeKeys(grid, "6901", [] { return true; });
        pressKey(Key::Return, false, [grid] { return !grid->cell(0, 2).isEmpty(); });
        // The quantity, into the editor the code left open.
        typeKeys(grid, "1", [] { return true; });
        pressKey(Key::Return, false, [grid] { return grid->cell(0, 6) == QLatin1String("1"); });
        enter(discount);
        typeKeys(discount, "7", [discount] { return discount->currentText() == "7"; });

        steps->then(QStringLiteral("QMessageBox"), answerOver(&counter, QMessageBox::Cancel));
        ASSERT_TRUE(readyForInput(save));
        clickThroughX(save);
        EXPECT_TRUE(QTest::qWaitFor([this] { return steps->finished(); }, 5000));
        EXPECT_EQ(
            context().db.scalar(QStringLiteral("SELECT \"折扣\" FROM \"商品销售记录\"")).toString(),
            QStringLiteral("7"));
        counter.reject();
    });
    main().findChild<QAction*>(QStringLiteral("N50"))->trigger();
    EXPECT_TRUE(steps->finished());
}

// "1" typed as a new member type's discount, where the list would lie over 保存
// offering "1.5", and 保存 clicked once: the type is saved at 1 折.
TEST_F(EditableListsOnTheDesktop, OneClickOnTheNewMemberTypesSaveAfterTheDiscountSaves) {
    steps->then(QStringLiteral("leibie"), [this](QDialog& list) {
        EXPECT_TRUE(inFront(&list, &main()));
        steps->then(QStringLiteral("xinleibie"), [this, &list](QDialog& add) {
            EXPECT_TRUE(inFront(&add, &list));
            auto* name = add.findChild<QLineEdit*>(QStringLiteral("Edit1"));
            auto* discount = add.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            auto* save = add.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            ASSERT_TRUE(name && discount && save);
            type(name, QStringLiteral("vip"));
            enter(discount);
            typeKeys(discount, "1", [discount] { return discount->currentText() == "1"; });

            steps->then(QStringLiteral("QMessageBox"), answerOver(&add, QMessageBox::Ok));
            ASSERT_TRUE(readyForInput(save));
            clickThroughX(save);
            EXPECT_TRUE(QTest::qWaitFor([this] { return steps->finished(); }, 5000));
            EXPECT_EQ(context()
                          .db
                          .scalar(QStringLiteral("SELECT \"折扣\" FROM \"会员类型\" WHERE "
                                                 "\"会员类型\" = 'vip'"))
                          .toDouble(),
                      1);
            add.reject();
        });
        click(list.findChild<QPushButton*>(QStringLiteral("BitBtn3")));
        list.reject();
    });
    main().findChild<QAction*>(QStringLiteral("N36"))->trigger();
    EXPECT_TRUE(steps->finished());
}

// At the recharge, "7" typed into 享受折扣, its list opened and closed by Esc: the focus
// stays and "5" goes on in the box; an item clicked in the opened list is chosen and
// the focus moves on to 本次充值.
TEST_F(EditableListsOnTheDesktop, EscInTheRechargesDiscountListChoosesNothingAndAClickChooses) {
    write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                       "\"卡内金额\", \"折扣\") VALUES ('M1', '王芳', '13800001111', 5, 10)"));
    main().findChild<QAction*>(QStringLiteral("N15"))->trigger();
    QPointer<QMdiSubWindow> child = main().mdiArea()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    auto* discount = child->widget()->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    auto* amount = child->widget()->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    ASSERT_TRUE(discount && amount);
    ASSERT_TRUE(inFront(&main()));
    auto* card = child->widget()->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    ASSERT_NE(card, nullptr);
    card->setFocus();
    type(card, QStringLiteral("M1"));
    key(card, Qt::Key_Return);
    ASSERT_EQ(focusOn(QStringLiteral("ComboBox2")), QStringLiteral("ComboBox2"));
    // Enter on the type as it is: on to the discount, its text selected.
    pressKey(Key::Return, false, [discount] { return discount->hasFocus(); });
    typeKeys(discount, "7", [discount] { return discount->currentText() == "7"; });

    openList(discount);
    QAbstractItemView* list = discount->view();
    pressKey(Key::Escape, false, [list] { return !list->isVisible(); });
    typeKeys(discount, "5", [discount] { return discount->currentText() == "75"; });
    EXPECT_EQ(focusOn(QStringLiteral("ComboBox3")), QStringLiteral("ComboBox3"));
    EXPECT_TRUE(amount->text().isEmpty());
    EXPECT_FALSE(child.isNull());

    openList(discount);
    const int six = discount->findText(QStringLiteral("6"));
    ASSERT_GE(six, 0);
    const QRect item = list->visualRect(list->model()->index(six, 0));
    const QPoint at = list->viewport()->mapToGlobal(item.center());
    ASSERT_TRUE(XTestPointer::click(at.x(), at.y()));
    EXPECT_EQ(focusOn(QStringLiteral("Edit4")), QStringLiteral("Edit4"));
    EXPECT_EQ(discount->currentText(), QStringLiteral("6"));
}

}  // namespace
