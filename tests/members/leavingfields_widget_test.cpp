// Fields that act when they are left (a card look-up, an amount copied on) act only
// when the operator moves on to another field of the same form: never for an exit or
// search button, another MDI child, another window or a message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "members/cardissue/xinkafafangfrm.h"
#include "members/cardloss/kamimaxiugaifrm.h"
#include "members/cardloss/zhaohuimimafrm.h"
#include "members/points/dangejifenfrm.h"
#include "members/points/duihuanfrm.h"
#include "members/recharge/chongzhifrm.h"
#include "support/tempshop.h"

namespace {

using Open = std::function<QWidget*(Context&)>;

template <class Form>
Open make() {
    return [](Context& context) { return new Form(context); };
}

template <class T>
T* child(QWidget* form, const char* name) {
    auto* widget = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The main window's MDI area, as the forms are opened from the menus.
struct Desktop {
    Desktop() {
        main.setCentralWidget(area);
        main.resize(1200, 740);
        main.show();
        QApplication::setActiveWindow(&main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    QWidget* open(QWidget* form) {
        QMdiSubWindow* frame = area->addSubWindow(form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        area->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        return form;
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);
};

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Another top-level window taking the focus, as the operator clicks into it or
// switches to it with Alt+Tab.
void activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
}

struct ExitCase {
    const char* form;
    Open open;
    const char* card;
    const char* exit;
};

const ExitCase kExits[] = {
    {"会员卡密码修改", make<Tkamimaxiugai>(), "Edit1", "SpeedButton1"},
    {"会员充值", make<Tchongzhi>(), "Edit2", "SpeedButton1"},
    {"单个会员赠送积分", make<Tdangejifen>(), "Edit1", "SpeedButton2"},
    {"积分兑换", make<Tduihuan>(), "Edit1", "SpeedButton2"},
    {"会员密码忘记", make<Tzhaohuimima>(), "Edit1", "BitBtn1"},
};

TEST(LeavingFields, ExitWithAnEmptyOrUnknownCardClosesAtOnceWithoutABox) {
    for (const ExitCase& c : kExits) {
        for (const QString& card : {QString(), QStringLiteral("X9")}) {
            SCOPED_TRACE(std::string(c.form) + " card '" + card.toStdString() + "'");
            TempShop shop;
            Desktop desktop;
            QPointer<QWidget> form = desktop.open(c.open(*shop.context));
            auto* field = child<QLineEdit>(form, c.card);
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field, card);
            auto* exit = child<QPushButton>(form, c.exit);
            EXPECT_EQ(exit->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(exit, Qt::LeftButton);
            settle();
            EXPECT_TRUE(form.isNull() || !form->isVisible());
            EXPECT_EQ(shop.prompt.texts(), QStringList());
        }
    }
}

TEST(LeavingFields, TheFuzzySearchButtonLeavesTheCardFieldAlone) {
    TempShop shop;
    Desktop desktop;
    QWidget* form = desktop.open(new Tdangejifen(*shop.context));
    auto* field = child<QLineEdit>(form, "Edit1");
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, QStringLiteral("X9"));
    auto* search = child<QPushButton>(form, "SpeedButton1");
    EXPECT_EQ(search->focusPolicy(), Qt::NoFocus);
    // Its search is its own test; here only that pressing it is no leave.
    QObject::disconnect(search, &QPushButton::clicked, nullptr, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    settle();
    EXPECT_EQ(shop.prompt.texts(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// The password window with an unknown card and the recharge with an empty one, side by
// side, and the member file in a window of its own: going between them shows nothing
// and leaves each form's focus where the operator left it.
TEST(LeavingFields, SwitchingBetweenFormsAndWindowsShowsNothingAndMovesNoFocus) {
    TempShop shop;
    Desktop desktop;
    QWidget* password = desktop.open(new Tkamimaxiugai(*shop.context));
    auto* passwordCard = child<QLineEdit>(password, "Edit1");
    passwordCard->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(passwordCard, QStringLiteral("X9"));

    // Opening the recharge beside it.
    QWidget* recharge = desktop.open(new Tchongzhi(*shop.context));
    settle();
    auto* rechargeCard = child<QLineEdit>(recharge, "Edit2");
    EXPECT_EQ(QApplication::focusWidget(), rechargeCard);
    EXPECT_EQ(shop.prompt.texts(), QStringList());

    // A click into the password window, and back into the recharge.
    QTest::mouseClick(passwordCard, Qt::LeftButton);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), passwordCard);
    QTest::mouseClick(rechargeCard, Qt::LeftButton);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), rechargeCard);
    EXPECT_EQ(shop.prompt.texts(), QStringList());

    // The member file, a window of its own, keeps the focus it took.
    QWidget memberFile;
    auto* search = new QLineEdit(&memberFile);
    memberFile.show();
    activate(&memberFile);
    search->setFocus();
    QTest::mouseClick(search, Qt::LeftButton);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), search);
    activate(&desktop.main);
    EXPECT_EQ(QApplication::focusWidget(), rechargeCard);
    EXPECT_EQ(shop.prompt.texts(), QStringList());

    // Moving on within the form still looks the card up.
    QTest::mouseClick(passwordCard, Qt::LeftButton);
    QTest::keyClick(passwordCard, Qt::Key_Tab);
    settle();
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("此卡号不存在!")});
}

// 首次充值 and 本次充值 copy into 实收金额 when the operator moves on in the form; a
// cash amount typed afterwards survives a message box or a window switch.
TEST(LeavingFields, TheAmountIsCopiedOnlyWhenTheOperatorMovesOn) {
    struct Case {
        const char* form;
        Open open;
    };
    const Case cases[] = {
        {"会员充值", make<Tchongzhi>()},
        {"新卡发放",
         [](Context& context) -> QWidget* {
             return new Txinkafafang(context, Txinkafafang::Links{});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TempShop shop;
        std::unique_ptr<QWidget> form(c.open(*shop.context));
        form->show();
        activate(form.get());
        auto* amount = child<QLineEdit>(form.get(), "Edit4");
        auto* received = child<QLineEdit>(form.get(), "Edit5");
        amount->setEnabled(true);
        received->setEnabled(true);

        // Leaving the empty card first: the recharge's look-up moves on to the phone.
        amount->setFocus(Qt::OtherFocusReason);
        settle();
        amount->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(amount, QStringLiteral("100"));
        QTest::mouseClick(received, Qt::LeftButton);
        EXPECT_EQ(received->text(), QStringLiteral("100"));

        received->selectAll();
        QTest::keyClicks(received, QStringLiteral("80"));
        QTest::mouseClick(amount, Qt::LeftButton);
        // Away to another window and back, then a box over the form.
        QWidget other;
        other.show();
        activate(&other);
        activate(form.get());
        EXPECT_EQ(QApplication::focusWidget(), amount);
        QWidget box(form.get(), Qt::Dialog);
        box.show();
        activate(&box);
        box.close();
        activate(form.get());
        EXPECT_EQ(received->text(), QStringLiteral("80"));

        QTest::keyClick(amount, Qt::Key_Tab);
        EXPECT_EQ(received->text(), QStringLiteral("100"));
    }
}

}  // namespace
