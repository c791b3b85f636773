/*
 * Exercises the two receiving dialogs as real widgets. Tshoujiantishi shows an order summary and
 * counts as confirmed only when BitBtn1 closes it. Tzhaoling fills Edit1 with the amount due,
 * works out change as cash is typed, and filters typed characters. child finds widgets by object
 * name.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "orders/receiving/shoujiantishifrm.h"
#include "orders/receiving/zhaolingfrm.h"

namespace {

// Looks a widget up by object name and records a failure naming any widget that is not found.
template <class W>
W* child(QWidget& form, const char* name) {
    W* widget = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The dialog has no close button. The four summary texts land in labels, from Label2 for the
// amount to Label12 for the pickup kind.
TEST(TshoujiantishiWidget, OnlyTheContinueButtonConfirms) {
    Tshoujiantishi dialog;
    EXPECT_EQ(dialog.windowTitle(), "本次收件具体信息，请核对");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    dialog.setSummary({QStringLiteral("35 元"), QStringLiteral("散客(现金支付)"),
                       QStringLiteral("已付款"), QStringLiteral("正常取件")});
    EXPECT_EQ(child<QLabel>(dialog, "Label2")->text(), "35 元");
    EXPECT_EQ(child<QLabel>(dialog, "Label12")->text(), "正常取件");

    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "BitBtn1"));
    child<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_TRUE(dialog.confirmed());

    // Shown again, closed another way: not confirmed.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.confirmed());
    dialog.show();
    child<QPushButton>(dialog, "BitBtn3")->click();
    EXPECT_FALSE(dialog.confirmed());
}

TEST(TzhaolingWidget, ChangeFollowsTheCashTypedAndKeysAreFiltered) {
    Tzhaoling dialog;
    EXPECT_EQ(dialog.windowTitle(), "收款找零计算");
    dialog.setAmountDue(QStringLiteral("25.5"));
    dialog.show();
    // Edit1 starts at the amount due, so the change is 0.
    auto* received = child<QLineEdit>(dialog, "Edit1");
    EXPECT_EQ(received->text(), "25.5");
    EXPECT_EQ(dialog.change(), "0");

    received->clear();
    // Letters are dropped as typed, giving 100, and the change is 100 − 25.5 = 74.5.
    QTest::keyClicks(received, "1a0x0");
    EXPECT_EQ(received->text(), "100");
    EXPECT_EQ(dialog.change(), "74.5");
    // A half-typed amount leaves the change standing.
    received->setText(QStringLiteral("-"));
    EXPECT_EQ(dialog.change(), "74.5");
    QTest::keyClick(received, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());

    // Every show starts again from the amount due.
    dialog.setAmountDue(QStringLiteral("10"));
    EXPECT_EQ(dialog.change(), "0");
    EXPECT_EQ(received->text(), "10");
}

TEST(TzhaolingWidget, TheAmountFieldFiltersTypedCharactersOnly) {
    Tzhaoling dialog;
    dialog.setAmountDue(QStringLiteral("25.5"));
    dialog.show();
    auto* received = child<QLineEdit>(dialog, "Edit1");
    received->setFocus();
    received->setCursorPosition(0);
    // Delete with the DEL character a keyboard sends as its text.
    QTest::sendKeyEvent(QTest::Click, received, Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    EXPECT_EQ(received->text(), "5.5");
    QTest::keyClick(received, Qt::Key_Tab);  // on to "确定"
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "BitBtn1"));
    received->setFocus();
    QTest::keyClick(received, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Escape closes the dialog as rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
