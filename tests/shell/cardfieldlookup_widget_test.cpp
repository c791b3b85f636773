// The card field runs its lookup on the trigger its form's row names and on no other:
// a leave-form ignores Enter, an Enter-form ignores leaving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "members/cards/membercardlookup.h"
#include "shell/common/cardfieldlookup.h"
#include "support/tempshop.h"

namespace {

using Form = MemberCardLookup::Form;

// A form with a card field under the form's name, a field after it and the recharge's
// phone field.
struct CardForm {
    // Builds the three edits in one vertical layout, shows the window and waits until it is
    // active, because Qt only sends focus-out events inside an active window and the leave-form
    // lookups depend on them. The card field gets focus last, so the first `leave()` has a field
    // to leave.
    explicit CardForm(const QString& cardName) {
        card = new QLineEdit(&window);
        card->setObjectName(cardName);
        next = new QLineEdit(&window);
        next->setObjectName(QStringLiteral("next"));
        phone = new QLineEdit(&window);
        phone->setObjectName(QStringLiteral("Edit11"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(card);
        layout->addWidget(next);
        layout->addWidget(phone);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        card->setFocus(Qt::OtherFocusReason);
    }
    // Tab focus moves away from the card field as a user's Tab would. `processEvents` lets any
    // queued focus handling run before the test checks its results.
    void leave() {
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // The key goes straight to the card field whichever widget has focus. The events are then
    // flushed, as `leave()` does.
    void pressEnter() {
        QTest::keyClick(card, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The window is the parent of all three edits and deletes them. The pointers are only views
    // into its children.
    QWidget window;
    QLineEdit* card;
    QLineEdit* next;
    QLineEdit* phone;
};

// Each test gets its own `TempShop` seeded with one member under card number `A100`, so a lookup
// of that number can succeed and any other number is refused.
class CardFieldLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\") "
                           "VALUES ('A100', '张三')"));
    }
    // The form's card entry, keeping the members it finds in `found`.
    CardEntry entry(Form form) {
        // A fresh `MemberCardLookup` is built on the shop database for each call. The callback
        // appends every member it reports to `found`, so a count of 0 means no lookup succeeded.
        return MemberCardLookup(shop.db()).entry(
            form, [this](const CardHolder& member) { found << member; });
    }
    TempShop shop;
    QList<CardHolder> found;
};

// The `Tchongzhi` form with field `Edit2` looks up only on leaving. Enter neither looks up nor
// trims, so the surrounding spaces survive. Leaving trims " A100 " to "A100", finds the seeded
// member and writes the trimmed number back without a prompt.
TEST_F(CardFieldLookupTest, LeaveFormLooksUpOnLeavingOnly) {
    CardForm form(QStringLiteral("Edit2"));
    CardFieldLookup lookup(*shop.context, entry(Form::Tchongzhi), form.card);
    form.card->setText(QStringLiteral(" A100 "));

    form.pressEnter();
    EXPECT_EQ(found.count(), 0);
    EXPECT_EQ(form.card->text(), QStringLiteral(" A100 "));

    form.leave();
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.at(0).name, QStringLiteral("张三"));
    EXPECT_EQ(form.card->text(), QStringLiteral("A100"));  // written back trimmed
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

// The `Tshouyi` form with field `Edit1` ignores leaving: neither `found` nor `refused` changes.
TEST_F(CardFieldLookupTest, EnterFormLooksUpOnEnterOnly) {
    CardForm form(QStringLiteral("Edit1"));
    CardFieldLookup lookup(*shop.context, entry(Form::Tshouyi), form.card);
    QSignalSpy refused(&lookup, &CardFieldLookup::refused);
    form.card->setText(QStringLiteral("A100"));

    form.leave();
    EXPECT_EQ(found.count() + refused.count(), 0);

    // `leave()` moved focus to `next`, so the card field is focused again before Enter, as a user
    // would do it.
    form.card->setFocus(Qt::OtherFocusReason);
    form.pressEnter();
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(refused.count(), 0);
}

// "X9" matches no member. On `Tshouyi` Enter gives one refusal and one prompt with this caption
// and text. The field is then emptied and keeps focus.
TEST_F(CardFieldLookupTest, ARefusalIsShownTheFieldEmptiedAsTheFormDoesAndFocused) {
    CardForm form(QStringLiteral("Edit1"));
    CardFieldLookup lookup(*shop.context, entry(Form::Tshouyi), form.card);
    QSignalSpy refused(&lookup, &CardFieldLookup::refused);
    form.card->setText(QStringLiteral("X9"));
    form.pressEnter();
    ASSERT_EQ(refused.count(), 1);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("卡号不正确！请刷卡或输入正确的卡号后回车！"));
    EXPECT_EQ(form.card->text(), QString());
    EXPECT_EQ(form.window.focusWidget(), form.card);

    // The points forms keep a number no member has, after leaving the field.
    CardForm points(QStringLiteral("Edit1"));
    // `Tdangejifen` refuses on leaving with a shorter text. It keeps "X9" in the field and pulls
    // focus back from `next`.
    CardFieldLookup pointsLookup(*shop.context, entry(Form::Tdangejifen), points.card);
    points.card->setText(QStringLiteral("X9"));
    points.leave();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("卡号不正确！"));
    EXPECT_EQ(points.card->text(), QStringLiteral("X9"));
    EXPECT_EQ(points.window.focusWidget(), points.card);
}

// An empty card on the `Tchongzhi` form is passed rather than refused. `passed` carries the object
// name `Edit11`, focus moves to the phone field and no prompt appears.
TEST_F(CardFieldLookupTest, AnEmptyRechargeCardMovesOnToThePhoneWithoutABox) {
    CardForm form(QStringLiteral("Edit2"));
    CardFieldLookup lookup(*shop.context, entry(Form::Tchongzhi), form.card);
    QSignalSpy passed(&lookup, &CardFieldLookup::passed);
    form.leave();
    ASSERT_EQ(passed.count(), 1);
    EXPECT_EQ(passed.at(0).at(0).toString(), QStringLiteral("Edit11"));
    EXPECT_EQ(form.window.focusWidget(), form.phone);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

}  // namespace
