#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "app/startup.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/stock/xinshangpinfrm.h"
#include "goods/stock/xiugaikucunfrm.h"
#include "goods/stock/zengjiashuliangfrm.h"
#include "members/cardissue/cardissue.h"
#include "members/cardissue/introducerpicker.h"
#include "members/cardissue/xinkafafangfrm.h"
#include "members/cardissue/xuankahaofrm.h"
#include "members/cardloss/kamimaxiugaifrm.h"
#include "members/points/dangejifenfrm.h"
#include "members/points/songjifenfrm.h"
#include "members/recharge/chongzhifrm.h"
#include "members/recharge/recharge.h"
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

class FirstIntroducer : public IntroducerPicker {
  public:
    QString pick(const QList<CardHolder>& candidates) override { return candidates.first().card; }
};

// The amounts the operator types by keys down a save's Enter chain are the amounts
// saved, also where the form filled the field in first: recharge 100, Enter, 80 takes
// 80 in cash; a cost price shown as 3 and typed over as 3.5 is 3.5.
TEST(EnterChains, WhatIsTypedOverAFilledFieldIsWhatIsSaved) {
    struct Step {
        const char* field;  // where the focus is
        const char* typed;  // typed there before Enter
    };
    struct Case {
        const char* form;
        std::function<std::unique_ptr<QWidget>(TempShop&)> open;
        QList<Step> steps;  // the last Enter presses the save
        const char* saved;  // SELECT of the amount saved
        double amount;
    };
    const Case cases[] = {
        {"会员充值",
         [](TempShop& shop) {
             shop.write(
                 QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                                "\"卡内金额\", \"折扣\") VALUES ('A1', '张三', 50, 8)"));
             shop.prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
             shop.prompt.answerCancel();
             return std::make_unique<Tchongzhi>(*shop.context);
         },
         {{"Edit2", "A1"},
          {"ComboBox2", ""},
          {"ComboBox3", ""},
          {"Edit4", "100"},
          {"Edit5", "80"},
          {"ComboBox1", ""},
          {"Edit6", ""},
          {"BitBtn4", ""}},
         "SELECT \"金额\" FROM \"收款记录\"",
         80},
        {"新卡发放",
         [](TempShop& shop) {
             shop.write(QStringLiteral(
                 "INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") VALUES ('金卡', 8)"));
             shop.prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
             shop.prompt.answerCancel();
             Txinkafafang::Links links;
             links.picker = [] {
                 static FirstIntroducer picker;
                 return &picker;
             };
             return std::make_unique<Txinkafafang>(*shop.context, links);
         },
         {{"Edit6", "N1"},
          {"Edit1", "Wang"},
          {"Edit2", ""},
          {"Edit3", ""},
          {"ComboBox4", ""},
          {"ComboBox2", ""},
          {"Edit11", ""},
          {"Edit4", "100"},
          {"Edit5", "80"},
          {"ComboBox1", ""},
          {"Edit7", ""},
          {"Edit8", ""},
          {"BitBtn1", ""}},
         "SELECT \"金额\" FROM \"收款记录\"",
         80},
        {"增加库存",
         [](TempShop& shop) {
             shop.write(QStringLiteral(
                 "INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", \"进价\", "
                 "\"售价\", \"数量\") VALUES ('ABC', '毛巾', '条', 3, 5, 0)"));
             return std::make_unique<Tzengjiashuliang>(*shop.context);
         },
         {{"Edit6", "ABC"},
          {"ComboBox1", ""},
          {"Edit2", ""},
          {"Edit3", "3.5"},
          {"Edit4", ""},
          {"Edit5", "10"},
          {"DateTimePicker1", ""},
          {"ComboBox2", ""}},
         "SELECT \"总进价\" FROM \"商品入库记录\"",
         35},
        {"修改商品",
         [](TempShop& shop) {
             shop.write(QStringLiteral(
                 "INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", \"进价\", "
                 "\"售价\", \"数量\") VALUES ('ABC', '毛巾', '条', 3, 5, 0)"));
             auto dialog = std::make_unique<Txiugaikucun>(*shop.context);
             dialog->fill({"ABC", "毛巾", "条", "3", "5"});
             return dialog;
         },
         {{"Edit2", ""}, {"ComboBox1", ""}, {"Edit3", "3.5"}, {"Edit4", ""}},
         "SELECT \"进价\" FROM \"商品管理\"",
         3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TempShop shop;
        std::unique_ptr<QWidget> form = c.open(shop);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The card issue may start on the date the administrator can change: Enter
        // passes over it.
        if (qobject_cast<QDateEdit*>(QApplication::focusWidget()))
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        for (const Step& step : c.steps) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            ASSERT_EQ(at->objectName(), QString::fromUtf8(step.field));
            QTest::keyClicks(at, QString::fromUtf8(step.typed));
            QTest::keyClick(at->window()->windowHandle(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_DOUBLE_EQ(shop.db().scalar(QString::fromUtf8(c.saved)).toDouble(), c.amount)
            << shop.prompt.texts().join(QLatin1Char('|')).toStdString();
        shop.prompt.expectAllAnswered();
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

// The text a field holds as the operator sees it, when the operator can type into it:
// a line edit, an editable box or a number box, enabled and not read-only.
std::optional<QString> typedText(QWidget* widget) {
    if (!widget || !widget->isEnabled()) return std::nullopt;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->isReadOnly() ? std::nullopt : std::optional(edit->text());
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->isEditable() ? std::optional(box->currentText()) : std::nullopt;
    if (auto* number = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (number->isReadOnly() || qobject_cast<QDateTimeEdit*>(number)) return std::nullopt;
        return number->text();
    }
    return std::nullopt;
}

// Every Enter chain walked by keys from the field its window starts in: an empty
// field gets a figure typed in, so that what the form fills on leaving it (a copy, a
// look-up) is filled; a field the focus reaches already filled is typed over, and
// holds only what was typed. The buttons do nothing here: what a save does is its
// form's own test.
TEST_F(EveryForm, EnterEntersTheNextFieldSoThatTypingReplacesWhatItHolds) {
    int typedOver = 0;
    // A member on card "1" for the forms that look a card up.
    shop.write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"折扣\", "
                       "\"会员类型\") VALUES ('1', '王芳', 8, '金卡')"));
    forEachForm([&](QWidget* form, const QString&) {
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            if (!qobject_cast<QRadioButton*>(button) && !qobject_cast<QCheckBox*>(button))
                QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QWidget* at = QApplication::focusWidget();
        QSet<QWidget*> reached;
        while (at && form->isAncestorOf(at) && !reached.contains(at) &&
               !qobject_cast<QAbstractButton*>(at)) {
            reached.insert(at);
            std::optional<QString> typed;
            if (const std::optional<QString> before = typedText(at)) {
                SCOPED_TRACE(describe(at).toStdString() + " held \"" + before->toStdString() +
                             "\"");
                typed = before->isEmpty() ? QStringLiteral("1") : QStringLiteral("2");
                QTest::keyClicks(at, *typed);
                EXPECT_EQ(typedText(at), typed);
                if (!before->isEmpty()) ++typedOver;
            }
            QTest::keyClick(at->window()->windowHandle(), Qt::Key_Return);
            QCoreApplication::processEvents();
            // Nor does Enter put an item of an editable box's list in place of the text.
            if (auto* box = qobject_cast<QComboBox*>(at); box && typed) {
                EXPECT_EQ(box->currentText(), *typed) << describe(at).toStdString();
            }
            // Where Enter stays (a look-up refused what was typed, a field that ends
            // its chain), the operator goes on with Tab.
            if (QApplication::focusWidget() == at) {
                QTest::keyClick(at->window()->windowHandle(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            at = QApplication::focusWidget();
        }
    });
    EXPECT_GT(typedOver, 20);
}

}  // namespace
