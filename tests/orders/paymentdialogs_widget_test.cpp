/*
 * Widget tests of the two payment dialogs: Tmima asks for a member card password, and Tbuxianjin
 * takes extra cash against a shortfall. Each dialog is built on a temporary shop and driven by
 * clicks and keys. Its children are found by object name, and its outcome is read through
 * confirmed(), enteredPassword(), cash() and the shop's prompt log. Both tests also show the
 * dialog again to check that each show clears the previous result and input.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "orders/payment/buxianjinfrm.h"
#include "orders/payment/mimafrm.h"
#include "support/tempshop.h"

namespace {

// Records a non-fatal failure naming the child when it is missing, and returns the pointer as
// found.
template <class W>
W* child(QWidget& form, const char* name) {
    W* widget = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The refusal shown to anyone but the administrator.
const QString kAdminOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

TEST(TmimaWidget, ConfirmsTheTrimmedPasswordAndResetsOnEveryShow) {
    TempShop shop;
    Tmima dialog(*shop.context);
    EXPECT_EQ(dialog.objectName(), "mima");
    EXPECT_EQ(dialog.windowTitle(), "请输入会员卡密码");
    EXPECT_EQ(child<QPushButton>(dialog, "BitBtn1")->text(), "确定");
    EXPECT_EQ(child<QPushButton>(dialog, "BitBtn2")->text(), "退出");
    EXPECT_EQ(child<QToolButton>(dialog, "SpeedButton1")->text(), "取消密码验证");
    EXPECT_TRUE(dialog.findChild<QLabel*>("Label2")->text().endsWith("来恢复密码验证。"));
    auto* edit = child<QLineEdit>(dialog, "Edit1");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

    dialog.show();
    // Spaces at both ends and one inside the password.
    QTest::keyClicks(edit, " 12 3 ");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog.confirmed());
    // Only the outer spaces are trimmed.
    EXPECT_EQ(dialog.enteredPassword(), "12 3");
    EXPECT_FALSE(dialog.isVisible());

    // A second show drops the confirmation, the stored password and the typed text.
    dialog.show();
    EXPECT_FALSE(dialog.confirmed());
    EXPECT_TRUE(dialog.enteredPassword().isEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
    // The exit button closes without confirming.
    child<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_FALSE(dialog.confirmed());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(TmimaWidget, OnlyTheAdministratorRequestsThePasswordSetup) {
    TempShop shop;
    Tmima dialog(*shop.context);
    // A non-administrator gets the refusal; the dialog stays open and nothing is requested.
    shop.session.logIn(QStringLiteral("0002"), QString());
    dialog.show();
    child<QToolButton>(dialog, "SpeedButton1")->click();
    EXPECT_EQ(shop.prompt.texts(), QStringList{kAdminOnly});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.passwordSetupRequested());

    // The administrator's click sets the request and closes the dialog unconfirmed.
    shop.session.logIn(Session::kAdministratorCode, QString());
    child<QToolButton>(dialog, "SpeedButton1")->click();
    EXPECT_TRUE(dialog.passwordSetupRequested());
    EXPECT_FALSE(dialog.confirmed());
    EXPECT_FALSE(dialog.isVisible());
    // Showing again clears the request.
    dialog.show();
    EXPECT_FALSE(dialog.passwordSetupRequested());
}

TEST(TbuxianjinWidget, TakesAtLeastTheShortfall) {
    TempShop shop;
    Tbuxianjin dialog(*shop.context);
    EXPECT_EQ(dialog.objectName(), "buxianjin");
    EXPECT_EQ(dialog.windowTitle(), "补现金");
    auto* edit = child<QLineEdit>(dialog, "Edit1");
    auto* ok = child<QPushButton>(dialog, "BitBtn1");
    const QString tooLittle = QStringLiteral("对不起，至少要补现金：70元！");

    // The shortfall is prefilled into the field when the dialog shows.
    dialog.setShortfallAmount(QStringLiteral("70"));
    dialog.show();
    EXPECT_EQ(edit->text(), "70");
    // "50" is below the shortfall of 70, and "." and "1.2.3" are not numbers. Each gets the same
    // message and leaves the dialog open.
    for (const char* refused : {"50", ".", "1.2.3"}) {
        edit->setText(QString::fromLatin1(refused));
        ok->click();
        EXPECT_FALSE(dialog.confirmed()) << refused;
        EXPECT_TRUE(dialog.isVisible()) << refused;
    }
    EXPECT_EQ(shop.prompt.texts(), (QStringList{tooLittle, tooLittle, tooLittle}));

    // " 80 " is trimmed to "80"; being at least 70, Return accepts it.
    edit->setText(QStringLiteral(" 80 "));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.cash(), "80");
    EXPECT_FALSE(dialog.isVisible());

    // Shown again: not confirmed, the new shortfall prefilled.
    dialog.setShortfallAmount(QStringLiteral("12.5"));
    // The earlier confirmation is cleared, and the field holds the new shortfall.
    dialog.show();
    EXPECT_FALSE(dialog.confirmed());
    EXPECT_EQ(edit->text(), "12.5");
    child<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_FALSE(dialog.confirmed());
}

TEST(TbuxianjinWidget, KeepsOnlyDigitsAndThePointAndAnEmptyFieldReadsZero) {
    TempShop shop;
    Tbuxianjin dialog(*shop.context);
    auto* edit = child<QLineEdit>(dialog, "Edit1");
    dialog.setShortfallAmount(QStringLiteral("5"));
    dialog.show();
    edit->setText(QString());
    // The field is set back to "0" only once pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), "0");
    edit->setText(QStringLiteral("7"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), "0");
    edit->selectAll();
    // Letters and the minus sign are dropped as typed, leaving "12.5".
    QTest::keyClicks(edit, "a1-2.5x");
    EXPECT_EQ(edit->text(), "12.5");
    // A trailing point is kept as a partly typed number.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "12.");
}

}  // namespace
