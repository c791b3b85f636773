#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "goods/sale/goodssale.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/sale/salegrid.h"
#include "members/recharge/chongzhifrm.h"
#include "members/recharge/recharge.h"
#include "orders/receiving/shouyifrm.h"
#include "orders/registerordersforms.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/refreshingcombobox.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "support/tempshop.h"

namespace {

// A discount as the operator types it into a discount box, key by key, and what it
// makes of a goods sale of 25 and of a desk line of 20. Each begins like a longer item
// of a list ("8" like "8.5", "1" like "10"), or is no item at all.
struct TypedDiscount {
    const char* keys;
    double saleOf25;
    double lineOf20;
};
const TypedDiscount kTyped[] = {
    {"8", 20, 16}, {"9", 22.5, 18}, {"1", 2.5, 2}, {"0.5", 1.25, 1}, {"8.5", 21.25, 17}};
// The box is left by Enter or by Tab.
const Qt::Key kLeavingKeys[] = {Qt::Key_Return, Qt::Key_Tab};

std::string describe(const TypedDiscount& typed, Qt::Key leaving) {
    return std::string(typed.keys) + (leaving == Qt::Key_Tab ? " Tab" : " Enter");
}

// The goods sale, the receiving desk and the recharge over one shop: goods 6901 at
// 12.5, a shirt at 12.5 under quick code 2, and the member A001 at 8 折 with 1000 on
// the card.
class TypedDiscounts : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.emptyTables(TempShop::catalogueTables() << QStringLiteral("鞋牌"));
        shop.write(
            QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") "
                           "VALUES ('干洗', 'GX')"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('2', '衬衫', '干洗', 12.5, 'CS', 1)"));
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
        shop.settings->setText(QStringLiteral("正常即时"), QStringLiteral("正常"));
        ASSERT_TRUE(shop.settings->save());
        registerShellForms(catalog);
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
    }
    void TearDown() override {
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    template <typename T = QLineEdit>
    T* child(QWidget* form, const char* name) {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Keys as the keyboard sends them: to the window, and so to a list dropped down
    // over it while one is open.
    static void press(QWidget* window, Qt::Key key) {
        QTest::keyClick(window->windowHandle(), key);
        QCoreApplication::processEvents();
    }
    static void type(QWidget* window, const char* keys) {
        for (const char* key = keys; *key; ++key) QTest::keyClick(window->windowHandle(), *key);
        QCoreApplication::processEvents();
    }
    // A field entered as Tab enters it, its text selected, typed over and left.
    static void typeOver(QWidget* field, const char* keys, Qt::Key leaving = Qt::Key_Return) {
        field->setFocus(Qt::TabFocusReason);
        if (auto* box = qobject_cast<QComboBox*>(field)) box->lineEdit()->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        type(field->window(), keys);
        press(field->window(), leaving);
    }
    QVariant last(const char* column, const char* table) {
        return shop.db().scalar(
            QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid DESC LIMIT 1")
                .arg(QString::fromUtf8(column), QString::fromUtf8(table)));
    }
    double member(const char* column) {
        return shop.db()
            .scalar(QStringLiteral("SELECT \"%1\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A001'")
                        .arg(QString::fromUtf8(column)))
            .toDouble();
    }

    TempShop shop;
    FormCatalog catalog;
};

// The member buys two towels and the discount is typed over the member's 8: the card
// is charged, and the sale rows store, the sale at the discount typed.
TEST_F(TypedDiscounts, TheGoodsSaleChargesTheDiscountTyped) {
    Tpeijianxiaoshou counter(*shop.context);
    activate(&counter);
    auto* discount = child<QComboBox>(&counter, "ComboBox2");
    ASSERT_GE(discount->findText(QStringLiteral("8.5")), 0);
    for (const Qt::Key leaving : kLeavingKeys) {
        for (const TypedDiscount& typed : kTyped) {
            SCOPED_TRACE(describe(typed, leaving));
            typeOver(child(&counter, "Edit3"), "A001");
            ASSERT_EQ(discount->currentText(), QStringLiteral("8"));
            counter.grid()->setCurrentCell(0, 1);
            counter.grid()->setFocus();
            type(&counter, "6901\r2\r");
            ASSERT_EQ(child(&counter, "Edit1")->text(), QStringLiteral("25"));

            typeOver(discount, typed.keys, leaving);
            EXPECT_EQ(discount->currentText(), QString::fromLatin1(typed.keys));
            EXPECT_EQ(child(&counter, "Edit8")->text(), DecimalText::format(typed.saleOf25));

            const double balance = member("卡内金额");
            shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
            shop.prompt.answerCancel();  // no ticket
            QTest::mouseClick(child<QPushButton>(&counter, "BitBtn1"), Qt::LeftButton);
            EXPECT_TRUE(shop.prompt.allAnswered());
            EXPECT_DOUBLE_EQ(balance - member("卡内金额"), typed.saleOf25);
            EXPECT_EQ(last("折扣", "商品销售记录").toString(), QString::fromLatin1(typed.keys));
            EXPECT_DOUBLE_EQ(last("折后金额", "商品销售记录").toDouble(), typed.saleOf25);
        }
    }
}

// A walk-in's shirt priced at 20 by keys, then the discount typed: the line, the
// stored item and the cash taken are the line at the discount typed.
TEST_F(TypedDiscounts, TheReceivingDeskPricesTheLineAtTheDiscountTyped) {
    auto* desk = qobject_cast<Tshouyi*>(catalog.instance(QStringLiteral("shouyi")));
    activate(desk);
    child<RadioGroup>(desk, "RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    auto* discount = child<QComboBox>(desk, "ComboBox2");
    ASSERT_GE(discount->findText(QStringLiteral("10")), 0);
    auto* grid = child<QTableView>(desk, "AdvStringGrid1");
    const auto cell = [grid](int column) {
        return grid->model()->index(0, column).data().toString();
    };
    for (const Qt::Key leaving : kLeavingKeys) {
        for (const TypedDiscount& typed : kTyped) {
            SCOPED_TRACE(describe(typed, leaving));
            child(desk, "Edit7")->setText(QStringLiteral("李四"));  // typed by an IME
            typeOver(child(desk, "Edit25"), "2");
            ASSERT_EQ(desk->focusWidget(), child<QComboBox>(desk, "ComboBox3"));
            press(desk, Qt::Key_Return);  // no salesperson
            type(desk, "20\r");
            ASSERT_EQ(desk->focusWidget(), discount);
            // The chain selected the discount shown: the keys type it over.
            type(desk, typed.keys);
            press(desk, leaving);
            EXPECT_EQ(desk->focusWidget(), child<QSpinBox>(desk, "AdvSpinEdit1"));
            press(desk, Qt::Key_Return);
            EXPECT_EQ(cell(6), QString::fromLatin1(typed.keys));
            EXPECT_EQ(cell(9), DecimalText::format(typed.lineOf20));

            shop.dialogs.answer(true);   // the order confirmed
            shop.prompt.answerCancel();  // no ticket
            QTest::mouseClick(child<QPushButton>(desk, "BitBtn1"), Qt::LeftButton);
            EXPECT_TRUE(shop.prompt.allAnswered());
            EXPECT_DOUBLE_EQ(last("折扣", "收衣明细").toDouble(),
                             QByteArray(typed.keys).toDouble());
            EXPECT_DOUBLE_EQ(last("总价格", "收衣明细").toDouble(), typed.lineOf20);
            EXPECT_DOUBLE_EQ(last("金额", "收款记录").toDouble(), typed.lineOf20);
        }
    }
}

// The member tops up 10 and the discount is typed over: the member keeps the discount
// typed. Its list is read when it first drops down, as the operator has had it once.
TEST_F(TypedDiscounts, TheRechargeStoresTheDiscountTyped) {
    Tchongzhi recharge(*shop.context);
    activate(&recharge);
    recharge.ComboBox3->setFocus();
    press(&recharge, Qt::Key_F4);
    press(&recharge, Qt::Key_Escape);
    ASSERT_GE(recharge.ComboBox3->findText(QStringLiteral("10")), 0);
    for (const Qt::Key leaving : kLeavingKeys) {
        for (const TypedDiscount& typed : kTyped) {
            SCOPED_TRACE(describe(typed, leaving));
            typeOver(recharge.Edit2, "A001");
            ASSERT_TRUE(recharge.ComboBox2->hasFocus());
            press(&recharge, Qt::Key_Return);  // the type as it is
            ASSERT_TRUE(recharge.ComboBox3->hasFocus());
            type(&recharge, typed.keys);
            press(&recharge, leaving);
            EXPECT_EQ(recharge.ComboBox3->currentText(), QString::fromLatin1(typed.keys));
            EXPECT_TRUE(recharge.Edit4->hasFocus());
            type(&recharge, "10\r");

            const double balance = member("卡内金额");
            shop.prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
            shop.prompt.answerCancel();  // no ticket
            QTest::mouseClick(recharge.BitBtn4, Qt::LeftButton);
            EXPECT_TRUE(shop.prompt.allAnswered());
            EXPECT_DOUBLE_EQ(member("卡内金额") - balance, 10);
            EXPECT_DOUBLE_EQ(member("折扣"), QByteArray(typed.keys).toDouble());
        }
    }
}

}  // namespace
