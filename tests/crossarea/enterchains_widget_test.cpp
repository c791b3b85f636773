#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/stock/xinshangpinfrm.h"
#include "goods/stock/xiugaikucunfrm.h"
#include "goods/stock/zengjiashuliangfrm.h"
#include "members/cardissue/xinkafafangfrm.h"
#include "members/cardissue/xuankahaofrm.h"
#include "members/cardloss/kamimaxiugaifrm.h"
#include "members/points/dangejifenfrm.h"
#include "members/points/songjifenfrm.h"
#include "members/recharge/chongzhifrm.h"
#include "members/records/kaleibiexiugaifrm.h"
#include "members/records/xinleibiefrm.h"
#include "members/records/xiugaihuiyuanfrm.h"
#include "orders/payment/buxianjinfrm.h"
#include "orders/receiving/jiagefangshifrm.h"
#include "orders/receiving/jiangefrm.h"
#include "orders/returns/fujianxinxifrm.h"
#include "reports/activity/huoyuetongjifrm.h"
#include "shell/catalogues/xinxiangmufrm.h"
#include "shell/catalogues/xinyewufrm.h"
#include "shell/catalogues/xiugaileixingfrm.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"
#include "shell/operators/xinzengcaozuorenyuan.h"
#include "shell/operators/xiugaicaozuoyuan.h"
#include "shell/settings/dayinshezhifrm.h"
#include "shell/settings/tanchushezhifrm.h"
#include "shell/tags/piliangfakafrm.h"
#include "support/tempshop.h"

namespace {

// A form whose Enter chain ends on a button: Enter in its last field, then Enter on
// the button the focus went to. Some forms enable the button only for a card found
// on leaving the card field.
struct Chain {
    const char* form;
    std::function<std::unique_ptr<QWidget>(Context&)> open;
    const char* cardField;
    const char* lastField;
    const char* button;
};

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
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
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

// Every window of the program: the forms the menus create and those made at start-up,
// read from the form catalogue, and the dialogs the forms make on the spot.
class EveryForm : public ::testing::Test {
  protected:
    EveryForm() {
        Startup::registerAllForms(catalog);
        main = std::make_unique<TMAIN>(*shop.context, catalog);
        shop.context->frame = main.get();
        catalog.createLongLived(*shop.context, main.get());
        main->applyRights(shop.session);
        main->show();
        // The administrator is logged in already: no login dialog over the test.
        if (auto* login = main->findChild<QTimer*>(QStringLiteral("Timer1"))) login->stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    ~EveryForm() override { main.reset(); }

    using Visit = std::function<void(QWidget* form, const QString& name)>;

    // Shows each form as the program does (a dialog on its own, any other form as an
    // MDI child) and hands it to `visit` while it is the active window.
    void forEachForm(const Visit& visit) {
        for (const QString& name : catalog.classNames()) {
            QWidget* form = catalog.create(name, *shop.context, main.get());
            ASSERT_NE(form, nullptr) << name.toStdString();
            if (qobject_cast<QDialog*>(form)) {
                const std::unique_ptr<QWidget> dialog(form);
                showOnItsOwn(form, name, visit);
                continue;
            }
            main->openChild(form, name);
            activate(main.get());
            SCOPED_TRACE(name.toStdString());
            visit(form, name);
            if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) frame->close();
        }
        for (const QString& name : catalog.longLivedOrder()) {
            QWidget* form = catalog.instance(name);
            ASSERT_NE(form, nullptr) << name.toStdString();
            showOnItsOwn(form, name, visit);
        }
        Context& context = *shop.context;
        const auto nothing = [] {};
        const std::pair<const char*, std::function<QWidget*()>> onTheSpot[] = {
            {"Tjiange", [&] { return new Tjiange(context); }},
            {"Tjiagefangshi", [&] { return new Tjiagefangshi(context); }},
            {"Tbuxianjin", [&] { return new Tbuxianjin(context); }},
            {"Tfujianxinxi", [] { return new Tfujianxinxi; }},
            {"Txuankahao", [] { return new Txuankahao; }},
            {"Txinyewu", [&] { return new Txinyewu(context, nothing); }},
            {"Txinxiangmu", [&] { return new Txinxiangmu(context, nothing); }},
            {"Txiugaileixing", [&] { return new Txiugaileixing(context); }},
            {"Tpiliangfaka", [&] { return new Tpiliangfaka(context, nothing); }},
            {"Txinleibie", [&] { return new Txinleibie(context); }},
            {"Txiugaihuiyuan", [&] { return new Txiugaihuiyuan(context, nothing); }},
            {"Tzengjiashuliang", [&] { return new Tzengjiashuliang(context); }},
            {"Txiugaikucun", [&] { return new Txiugaikucun(context); }},
            {"Txinshangpin", [&] { return new Txinshangpin(context); }},
            {"Txiugaicaozuoyuan", [&] { return new Txiugaicaozuoyuan(context); }},
            {"Ttanchushezhi", [&] { return new Ttanchushezhi(context); }},
        };
        for (const auto& [name, make] : onTheSpot) {
            const std::unique_ptr<QWidget> dialog(make());
            showOnItsOwn(dialog.get(), QString::fromLatin1(name), visit);
        }
    }

    void showOnItsOwn(QWidget* form, const QString& name, const Visit& visit) {
        SCOPED_TRACE(name.toStdString());
        form->show();
        activate(form);
        visit(form, name);
        form->hide();
    }

    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    static QString describe(const QWidget* widget) {
        QString text = widget->objectName();
        if (const auto* button = qobject_cast<const QPushButton*>(widget))
            text += QStringLiteral(" \"%1\"").arg(button->text());
        return text;
    }

    TempShop shop;
    FormCatalog catalog;
    std::unique_ptr<TMAIN> main;
};

// A save, pay, send or confirm button the keyboard reaches presses on Enter, whether
// or not a field's Enter chain led there; what it does is its form's own test.
TEST_F(EveryForm, EnterOnAFocusedButtonPressesIt) {
    int buttons = 0;
    forEachForm([&](QWidget* form, const QString&) {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !(button->focusPolicy() & Qt::TabFocus) || button->menu())
                continue;
            SCOPED_TRACE(describe(button).toStdString());
            // Some are enabled only for a member found or a line entered.
            button->setEnabled(true);
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QSignalSpy pressed(button, &QAbstractButton::clicked);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), button);
            QTest::keyClick(button->window()->windowHandle(), Qt::Key_Return);
            EXPECT_EQ(pressed.count(), 1);
            ++buttons;
        }
    });
    EXPECT_GT(buttons, 150);
}

// Esc cancels a dialog as in Qt's own boxes, but a form that holds entered lines or
// typed values stays with everything in it: Esc in any of its fields closes nothing
// and empties nothing. The MDI children never close on Esc.
TEST_F(EveryForm, EscClosesADialogButNoFormThatHoldsWhatWasTyped) {
    const QStringList keepsEscape = {
        // goods: the sale counter, the stock list, the record windows, intake, new goods,
        // the stock edit
        QStringLiteral("Tpeijianxiaoshou"), QStringLiteral("Tpeijiankucun"),
        QStringLiteral("Tpeijianrukuchaxun"), QStringLiteral("Tpeijianxiaoshouchaxun"),
        QStringLiteral("Tzengjiashuliang"), QStringLiteral("Txinshangpin"),
        QStringLiteral("Txiugaikucun"),
        // the member forms
        QStringLiteral("Txinkafafang"), QStringLiteral("Tdangejifen"), QStringLiteral("Tduihuan"),
        QStringLiteral("Tsongjifen"), QStringLiteral("Tjifencanshu"),
        QStringLiteral("Tkaleibiexiugai"), QStringLiteral("Txinleibie"),
        QStringLiteral("Txiugaihuiyuan"), QStringLiteral("Tduanxin"),
        QStringLiteral("Tduanxinneirong"), QStringLiteral("Ttixingbiaozhun"),
        // the desks
        QStringLiteral("Tqiankuanjiezhang"), QStringLiteral("Tzhuanchu"),
        // the other new-entry and edit dialogs and settings typed in
        QStringLiteral("Txiugaileixing"), QStringLiteral("Txiugaicaozuoyuan"),
        QStringLiteral("Txinxiangmu"), QStringLiteral("Txinyewu"),
        QStringLiteral("AttributeAddDialog"), QStringLiteral("Tchichu"), QStringLiteral("Tbeijing"),
        QStringLiteral("Tdayinshezhi"), QStringLiteral("Tchangyongcaozuo"),
        QStringLiteral("Tpiliangfaka"), QStringLiteral("Twanshan"),
        // only a password ends the lock, only 退出 the login
        QStringLiteral("Tguaqi"), QStringLiteral("Tloginform")};
    int closed = 0;
    forEachForm([&](QWidget* form, const QString&) {
        const QString className = QString::fromLatin1(form->metaObject()->className());
        auto* dialog = qobject_cast<QDialog*>(form);
        if (dialog != nullptr && !keepsEscape.contains(className)) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(form->isVisible()) << className.toStdString();
            EXPECT_EQ(dialog->result(), QDialog::Rejected) << className.toStdString();
            ++closed;
            return;
        }
        for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
            if (!field->isVisible() || !field->isEnabled() || field->isReadOnly() ||
                !(field->focusPolicy() & Qt::TabFocus))
                continue;
            SCOPED_TRACE(describe(field).toStdString());
            field->setFocus(Qt::TabFocusReason);
            const QString typed = field->text();
            QTest::keyClick(field->window()->windowHandle(), Qt::Key_Escape);
            QTest::keyClick(field->window()->windowHandle(), Qt::Key_Escape);
            ASSERT_TRUE(form->isVisible());
            EXPECT_EQ(field->text(), typed);
        }
    });
    EXPECT_GT(closed, 20);
}

}  // namespace
