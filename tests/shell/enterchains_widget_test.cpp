/*
 * Walks a table of forms and checks a shared Enter-key rule on each of them. Return in the form's
 * last field moves the focus to a named button without pressing it, and a second Return presses
 * that button exactly once. Each form is opened over a fresh temporary shop, made the active
 * window, and first checked to have no default push button. For forms whose button depends on a
 * card lookup, a member row is inserted and its card typed in before the checks. The button's own
 * slots are disconnected, so only the press is counted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "goods/sale/peijianxiaoshoufrm.h"
#include "members/cardissue/xinkafafangfrm.h"
#include "members/cardloss/kamimaxiugaifrm.h"
#include "members/points/dangejifenfrm.h"
#include "members/points/songjifenfrm.h"
#include "members/recharge/chongzhifrm.h"
#include "members/records/kaleibiexiugaifrm.h"
#include "reports/activity/huoyuetongjifrm.h"
#include "shell/operators/xinzengcaozuorenyuan.h"
#include "shell/settings/dayinshezhifrm.h"
#include "support/tempshop.h"

namespace {

// A form whose Enter chain ends on a button: Enter in its last field, then Enter on
// the button the focus went to. Some forms enable the button only for a card found
// on leaving the card field.
struct Chain {
    const char* form;
    // Builds the form over the given shop's context. The test owns the result.
    std::function<std::unique_ptr<QWidget>(Context&)> open;
    // A null value means the form needs no card lookup before its button is enabled.
    const char* cardField;
    const char* lastField;
    const char* button;
};

// Factory for forms whose constructor takes only the context.
template <class Form>
std::function<std::unique_ptr<QWidget>(Context&)> make() {
    return [](Context& context) { return std::make_unique<Form>(context); };
}

const Chain kChains[] = {
    {"商品销售", make<Tpeijianxiaoshou>(), nullptr, "Edit6", "BitBtn1"},
    {"单个积分", make<Tdangejifen>(), nullptr, "Memo1", "BitBtn1"},
    {"送积分", make<Tsongjifen>(), nullptr, "Edit1", "BitBtn1"},
    {"新卡发放",
     [](Context& context) {
         // This form also needs a Links argument, which is passed default-constructed here.
         return std::make_unique<Txinkafafang>(context, Txinkafafang::Links{});
     },
     nullptr, "Edit8", "BitBtn1"},
    {"会员充值", make<Tchongzhi>(), "Edit2", "Edit6", "BitBtn4"},
    {"卡密码修改", make<Tkamimaxiugai>(), "Edit1", "Edit4", "BitBtn1"},
    {"卡类别修改", make<Tkaleibiexiugai>(), nullptr, "ComboBox1", "BitBtn1"},
    {"活跃客户统计", make<Thuoyuetongji>(), nullptr, "Edit1", "BitBtn1"},
    {"小票打印设置", make<Tdayinshezhi>(), nullptr, "Edit2", "BitBtn1"},
    {"新增操作人员", make<Txinzengcaozuorenyuan>(), nullptr, "Edit4", "BitBtn1"},
};

TEST(EnterChains, EnterMovesOnToTheButtonAndEnterOnTheButtonPressesIt) {
    for (const Chain& chain : kChains) {
        SCOPED_TRACE(chain.form);
        TempShop shop;
        std::unique_ptr<QWidget> form = chain.open(*shop.context);
        form->show();
        // The form must be the active window so that the key clicks sent to its window handle
        // reach its focus widget.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // A default push button would also react to Return pressed in other fields, which would
        // break the chain being tested.
        for (const QPushButton* any : form->findChildren<QPushButton*>())
            EXPECT_FALSE(any->isDefault()) << any->objectName().toStdString();

        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(chain.button));
        auto* last = form->findChild<QWidget*>(QString::fromLatin1(chain.lastField));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(last, nullptr);
        if (chain.cardField) {
            shop.write(
                QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\") "
                               "VALUES ('A100', '王芳')"));
            auto* card = form->findChild<QLineEdit*>(QString::fromLatin1(chain.cardField));
            ASSERT_NE(card, nullptr);
            card->setFocus();
            QTest::keyClicks(card, QStringLiteral("A100"));
            last->setFocus();
            // The card is typed first, and the focus is then moved away so that the lookup can run
            // and enable the button.
            QCoreApplication::processEvents();  // the lookup runs once the focus has left
            ASSERT_TRUE(button->isEnabled());
        }
        // What the button does is its form's own test; here only whether it is pressed.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy pressed(button, &QAbstractButton::clicked);

        last->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), button);
        EXPECT_EQ(pressed.count(), 0);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1);
    }
}

}  // namespace
