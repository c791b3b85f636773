#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

#include "goods/sale/goodssale.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/sale/salegrid.h"
#include "members/recharge/chongzhifrm.h"
#include "members/records/xinleibiefrm.h"
#include "members/records/xiugaihuiyuanfrm.h"
#include "orders/receiving/shouyifrm.h"
#include "orders/registerordersforms.h"
#include "shell/catalogues/xinxiangmufrm.h"
#include "shell/catalogues/xiugaileixingfrm.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "shell/operators/login.h"
#include "support/tempshop.h"

namespace {

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// The forms with editable lists over one shop: the services 干洗 and ws, each with an
// item, the member types 金卡 at 8.5 折 and vip at 9, the member A001 and the goods
// 6901 at 12.5.
class EditableLists : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.emptyTables(TempShop::catalogueTables() << QStringLiteral("会员类型"));
        shop.write(
            QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") "
                           "VALUES ('干洗', 'GX')"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('2', '衬衫', '干洗', 12.5, 'CS', 1)"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES ('ws', 'WS')"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('3', 'cs', 'ws', 10, 'CS', 1)"));
        shop.write(
            QStringLiteral("INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") VALUES "
                           "('金卡', 8.5), ('vip', 9)"));
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                           "\"会员类型\", \"折扣\", \"卡内金额\", \"积分\") VALUES "
                           "('A001', '张三', '13800001111', '金卡', 8, 1000, 0)"));
        shop.write(QStringLiteral(
            "INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", \"进价\", "
            "\"售价\", \"数量\") VALUES ('6901', '毛巾', '条', 3, 12.5, 100)"));
        for (const char* key : {"弹出颜色", "弹出品牌", "弹出备注", "弹出附件", "弹出牌号"})
            shop.settings->setFlag(QString::fromUtf8(key), false);
        shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("拍照"), QStringLiteral("否"));
        ASSERT_TRUE(shop.settings->save());
        registerShellForms(catalog);
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
    }
    void TearDown() override {
        owned.clear();
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    template <typename T>
    static T* child(QWidget* form, const char* name) {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Keys and clicks through the window, as the keyboard and the mouse send them: a
    // list open over the window takes them first.
    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = kNone) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }
    static void type(QWidget* window, const char* keys) {
        for (const char* key = keys; *key; ++key) QTest::keyClick(window->windowHandle(), *key);
        QCoreApplication::processEvents();
    }
    static void click(QWidget* target) {
        QWidget* window = target->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, kNone,
                          target->mapTo(window, target->rect().center()));
        QCoreApplication::processEvents();
    }
    // The box entered as Tab enters it, its text selected, and typed over.
    static void typeOver(QWidget* field, const char* keys) {
        field->setFocus(Qt::TabFocusReason);
        if (auto* box = qobject_cast<QComboBox*>(field)) box->lineEdit()->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        type(field->window(), keys);
    }
    template <typename Form, typename... Args>
    QWidget* own(Args&&... args) {
        owned.push_back(std::make_unique<Form>(*shop.context, std::forward<Args>(args)...));
        return owned.back().get();
    }

    TempShop shop;
    FormCatalog catalog;
    std::vector<std::unique_ptr<QWidget>> owned;
};

// "7" typed over the member's 8 and 保存 clicked once: the sale is saved at 7 折.
TEST_F(EditableLists, OneClickOnTheGoodsSalesSaveAfterTheDiscountSaves) {
    Tpeijianxiaoshou counter(*shop.context);
    activate(&counter);
    typeOver(child<QLineEdit>(&counter, "Edit3"), "A001");
    press(&counter, Qt::Key_Return);
    counter.grid()->setCurrentCell(0, 1);
    counter.grid()->setFocus();
    type(&counter, "6901\r2\r");
    typeOver(child<QComboBox>(&counter, "ComboBox2"), "7");

    shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    shop.prompt.answerCancel();  // no ticket
    click(child<QPushButton>(&counter, "BitBtn1"));
    EXPECT_TRUE(shop.prompt.allAnswered());
    EXPECT_EQ(shop.count(QStringLiteral("商品销售记录")), 1);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"折扣\" FROM \"商品销售记录\"")).toString(),
              QStringLiteral("7"));
}

// "0001" typed over the code shown and 登陆 clicked once: logged in.
TEST_F(EditableLists, OneClickOnLoginAfterTheCodeLogsIn) {
    shop.session = Session();
    Tloginform login(*shop.context);
    activate(&login);
    typeOver(child<QComboBox>(&login, "cbusername"), "0001");
    click(child<QPushButton>(&login, "button1"));
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(shop.session.operatorCode(), QStringLiteral("0001"));
}

// "1" typed as the new type's discount, whose list ("1.5" under "1") would lie over
// 保存, and 保存 clicked once: the type is saved at 1 折.
TEST_F(EditableLists, OneClickOnTheNewMemberTypesSaveAfterTheDiscountSaves) {
    Txinleibie add(*shop.context);
    activate(&add);
    typeOver(child<QLineEdit>(&add, "Edit1"), "gold");
    typeOver(child<QComboBox>(&add, "ComboBox1"), "1");
    click(child<QPushButton>(&add, "BitBtn1"));
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("新增会员类型成功！")});
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"折扣\" FROM \"会员类型\" WHERE \"会员类型\" = 'gold'"))
            .toDouble(),
        1);
}

// An editable list whose form acts on a choice from it.
struct Choice {
    const char* form;
    std::function<QWidget*()> open;
    const char* box;
    const char* typed;  // an item of the list, which Qt reports chosen when the box is left
    const char* card;   // a member's card is looked up there first, or none
    // Whether the form did what it does on a choice (moved the focus on, set a value).
    std::function<bool(QWidget* form)> acted;
};

std::function<bool(QWidget*)> focusOn(const char* name) {
    return [name](QWidget* form) {
        return form->focusWidget() && form->focusWidget()->objectName() == QLatin1String(name);
    };
}

// Opened by Alt+Down and closed by Esc, the list chooses nothing: the focus stays in
// the box, the next key goes on in it, and the form does nothing of a choice. An item
// picked by Down and Enter, or by a click, is a choice.
TEST_F(EditableLists, EscInAnOpenedListChoosesNothingAndAPickIsAChoice) {
    const auto desk = [this] { return catalog.instance(QStringLiteral("shouyi")); };
    const Choice choices[] = {
        {"会员充值 type", [this] { return own<Tchongzhi>(); }, "ComboBox2", "vip", "Edit2",
         focusOn("ComboBox3")},
        {"会员充值 discount", [this] { return own<Tchongzhi>(); }, "ComboBox3", "7", "Edit2",
         focusOn("Edit4")},
        {"收衣 discount", desk, "ComboBox2", "9", nullptr, focusOn("AdvSpinEdit1")},
        {"新增会员类型", [this] { return own<Txinleibie>(); }, "ComboBox1", "1", nullptr,
         focusOn("BitBtn1")},
        {"新增项目 service", [this] { return own<Txinxiangmu>([] {}); }, "ComboBox1", "ws", nullptr,
         focusOn("ComboBox2")},
        {"新增项目 item", [this] { return own<Txinxiangmu>([] {}); }, "ComboBox2", "cs", nullptr,
         focusOn("Edit3")},
        {"修改项目 service", [this] { return own<Txiugaileixing>(); }, "ComboBox1", "ws", nullptr,
         focusOn("Edit4")},
        {"修改会员信息 type", [this] { return own<Txiugaihuiyuan>([] {}); }, "ComboBox2", "vip",
         nullptr, [](QWidget* form) { return !child<QLineEdit>(form, "Edit4")->text().isEmpty(); }},
    };
    // The form shown, its member looked up where it has a card field, and the box
    // entered and typed into.
    const auto typeInto = [this](const Choice& choice) {
        QWidget* form = choice.open();
        activate(form);
        if (choice.card) {
            typeOver(child<QLineEdit>(form, choice.card), "A001");
            press(form, Qt::Key_Return);
        }
        auto* box = child<QComboBox>(form, choice.box);
        typeOver(box, choice.typed);
        return form;
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.form);
        QWidget* form = typeInto(choice);
        auto* box = child<QComboBox>(form, choice.box);
        ASSERT_TRUE(box->hasFocus());
        ASSERT_FALSE(choice.acted(form));

        press(form, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(box->view()->isVisible());
        ASSERT_GT(box->count(), 0);
        press(form, Qt::Key_Escape);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(box->hasFocus());
        EXPECT_FALSE(choice.acted(form));
        type(form, "5");
        EXPECT_EQ(box->currentText(), QString::fromLatin1(choice.typed) + QLatin1Char('5'));

        press(form, Qt::Key_Down, Qt::AltModifier);
        press(form, Qt::Key_Down);
        press(form, Qt::Key_Return);
        EXPECT_TRUE(choice.acted(form)) << "by Enter";

        form = typeInto(choice);
        box = child<QComboBox>(form, choice.box);
        ASSERT_FALSE(choice.acted(form));
        press(form, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, kNone,
                          list->visualRect(list->model()->index(0, 0)).center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(choice.acted(form)) << "by a click";
        form->hide();
    }
}

}  // namespace
