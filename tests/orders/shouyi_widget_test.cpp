#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "orders/cancellation/returnlistcommands.h"
#include "orders/pickers/receivingpicker.h"
#include "orders/receiving/paihaoshuomingfrm.h"
#include "orders/receiving/receivinggrid.h"
#include "orders/receiving/receivinglines.h"
#include "orders/receiving/shouyifrm.h"
#include "orders/registerordersforms.h"
#include "orders/returns/returndesksearch.h"
#include "orders/returns/returnhandback.h"
#include "platform/db/boundquerymodel.h"
#include "platform/print/captureprintbackend.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "support/modalscript.h"
#include "support/tempshop.h"

namespace {

// A shop with a small catalogue, one member, the shell's and the orders' long-lived
// forms created as at start-up, and the desk shown.
class DeskFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.emptyTables(TempShop::catalogueTables() << QStringLiteral("鞋牌"));
        shop.write(
            QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES "
                           "('干洗', 'GX'), ('水洗', 'SX')"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('1', '西装', '干洗', 25, 'XZ', 1), "
            "('2', '衬衫', '干洗', 12.5, 'CS', 1)"));
        shop.write(
            QStringLiteral("INSERT INTO \"服装颜色\" (\"服装颜色\", \"拼音\") VALUES "
                           "('红色', 'HS'), ('白色', 'BS')"));
        shop.write(
            QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('雅戈尔', 'YGE')"));
        shop.write(
            QStringLiteral("INSERT INTO \"瑕疵\" (\"瑕疵\", \"拼音\") VALUES ('破洞', 'PD')"));
        shop.write(
            QStringLiteral("INSERT INTO \"附件\" (\"附件\", \"拼音\") VALUES ('腰带', 'YD')"));
        for (int n = 1; n <= 6; ++n)
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES (?)"),
                       {QStringLiteral("T%1").arg(n)});
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"地址\", "
            "\"会员类型\", \"折扣\", \"卡内金额\", \"积分\") VALUES "
            "('A001', '张三', '13800001111', '北街1号', '金卡', 8, 100, 0)"));
        registerShellForms(catalog);
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
        desk = qobject_cast<Tshouyi*>(catalog.instance(QStringLiteral("shouyi")));
        ASSERT_NE(desk, nullptr);
    }
    void TearDown() override {
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    template <typename T>
    T* get(const char* name) {
        T* found = desk->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    QString cell(int line, int column) {
        auto* grid = get<QTableView>("AdvStringGrid1");
        return grid->model()->index(line, column).data().toString();
    }
    QString focused() {
        QWidget* w = desk->focusWidget();
        return w == nullptr ? QString() : w->objectName();
    }
    void enter(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    void setPopups(bool colour, bool brand, bool remarks, bool accessories, bool tag) {
        const char* keys[] = {"弹出颜色", "弹出品牌", "弹出备注", "弹出附件", "弹出牌号"};
        const bool values[] = {colour, brand, remarks, accessories, tag};
        for (int i = 0; i < 5; ++i) shop.settings->setFlag(QString::fromUtf8(keys[i]), values[i]);
        ASSERT_TRUE(shop.settings->save());
    }
    static ModalScript::Step pick(const QString& caption) {
        return [caption](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("ListView1"));
            const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchEndsWith);
            ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(found.first()).center());
        };
    }
    static ModalScript::Step closeWithoutPick() {
        return [](QDialog& d) { d.reject(); };
    }
    void doubleClick(QLineEdit* e) { QTest::mouseDClick(e, Qt::LeftButton); }

    TempShop shop;
    FormCatalog catalog;
    Tshouyi* desk = nullptr;
};

TEST_F(DeskFixture, ShowingTheDeskLaysItOutAfresh) {
    shop.settings->setText(QStringLiteral("a2"), QStringLiteral("140"));
    shop.settings->setText(QStringLiteral("常用价格3"), QStringLiteral("18"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    EXPECT_EQ(desk->windowTitle(), QStringLiteral("收件"));
    EXPECT_EQ(desk->pos(), QPoint(0, 80));
    auto* grid = get<QTableView>("AdvStringGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 1000);
    EXPECT_EQ(grid->model()->columnCount(), 16);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(999, 0), QStringLiteral("1000"));
    EXPECT_EQ(grid->model()->headerData(10, Qt::Horizontal).toString(),
              QStringLiteral("备注(瑕疵)"));
    EXPECT_TRUE(grid->isColumnHidden(14));
    EXPECT_EQ(grid->columnWidth(2), 140);
    EXPECT_EQ(grid->columnWidth(1), 105);
    EXPECT_EQ(get<QLabel>("gridTitle")->text(), QStringLiteral("收    件    单"));
    EXPECT_EQ(get<QPushButton>("BitBtn17")->text(), QStringLiteral("18元"));
    EXPECT_EQ(get<QPushButton>("BitBtn24")->text(), QStringLiteral("10元"));
    EXPECT_EQ(get<QLabel>("Label8")->text(), QStringLiteral("1"));
    EXPECT_EQ(get<QLabel>("Label4")->text(), QStringLiteral("261212001"));
    EXPECT_TRUE(get<QDateEdit>("DateTimePicker2")->isEnabled());
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 15));
    EXPECT_TRUE(get<QPushButton>("BitBtn14")->isVisible());
    EXPECT_EQ(get<QGroupBox>("GroupBox18")->height(), 47);
    EXPECT_TRUE(get<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_FALSE(get<QGroupBox>("GroupBox19")->isVisible());
    EXPECT_TRUE(get<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_FALSE(get<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(focused(), QStringLiteral("Edit1"));
    const QString hint = QStringLiteral("从设置好的信息里选择请用鼠标双击，直接打字用鼠标单击。");
    EXPECT_EQ(edit("Edit10")->toolTip(), hint);
    EXPECT_EQ(edit("Edit16")->toolTip(),
              hint + QStringLiteral("可在服务项目栏里输入“快捷编号”后回车，快速录入！"));

    desk->close();
    EXPECT_FALSE(desk->isVisible());
    EXPECT_EQ(shop.settings->text(QStringLiteral("a2"), {}), QStringLiteral("140"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("付款"), {}), QStringLiteral("已"));
}

TEST_F(DeskFixture, OnlyTheAdministratorMayChangeTheReceivingDate) {
    shop.session.logIn(QStringLiteral("0002"), QString());
    shop.settings->setFlag(QStringLiteral("预览"), false);
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    EXPECT_FALSE(get<QDateEdit>("DateTimePicker2")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("BitBtn14")->isVisible());
    EXPECT_EQ(get<QGroupBox>("GroupBox18")->height(), 77);
    EXPECT_EQ(get<QDateEdit>("DateTimePicker2")->y(), 33);
}

// The item typed and left for another field of the desk takes its catalogue price;
// another window taking the focus takes none.
TEST_F(DeskFixture, LeavingTheItemForAnotherFieldTakesItsCataloguePrice) {
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    edit("Edit16")->setText(QStringLiteral("干洗"));
    edit("Edit10")->setFocus();
    edit("Edit10")->setText(QStringLiteral("西装"));
    edit("Edit12")->setText(QStringLiteral("9"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("9"));

    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    edit("Edit10")->setFocus();
    QTest::keyClick(edit("Edit10"), Qt::Key_Tab);
    EXPECT_NE(focused(), QStringLiteral("Edit10"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("25"));
}

TEST_F(DeskFixture, AMemberLineThroughTheCardAndThePickerChain) {
    setPopups(true, false, false, false, true);
    desk->show();
    edit("Edit1")->setText(QStringLiteral("A001"));
    enter(edit("Edit1"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("张三"));
    EXPECT_EQ(edit("Edit26")->text(), QStringLiteral("100"));
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));

    ModalScript script;
    script.then(QStringLiteral("danxuanxiangmu"), pick(QStringLiteral("干洗")))
        .then(QStringLiteral("danxuanleixing"), pick(QStringLiteral("衬衫")))
        .then(QStringLiteral("yanse"), pick(QStringLiteral("红色")))
        .then(QStringLiteral("xuanxiepai"), pick(QStringLiteral("T2")));
    doubleClick(edit("Edit16"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("衬衫"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(edit("Edit11")->text(), QStringLiteral("红色"));
    EXPECT_EQ(edit("Edit14")->text(), QStringLiteral("T2"));
    EXPECT_EQ(focused(), QStringLiteral("ComboBox3"));

    get<QSpinBox>("AdvSpinEdit1")->setValue(2);
    enter(get<QSpinBox>("AdvSpinEdit1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("干洗"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("衬衫"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("红色"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("8"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("10"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("20"));
    EXPECT_EQ(cell(0, 12), QStringLiteral("T2"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("20"));
    EXPECT_EQ(edit("Edit26")->text(), QStringLiteral("80"));
    EXPECT_EQ(edit("Edit10")->text(), QString());
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T2'"))
                  .toInt(),
              1);
}

TEST_F(DeskFixture, TheChainSkipsEachPickerItsKeySwitchesOffAndGoesPastAClosedOne) {
    const QStringList optional = {QStringLiteral("yanse"), QStringLiteral("pinpai"),
                                  QStringLiteral("xiaci"), QStringLiteral("duoxuanfujian"),
                                  QStringLiteral("xuanxiepai")};
    desk->show();
    for (int off = 0; off < optional.size(); ++off) {
        SCOPED_TRACE(off);
        setPopups(off != 0, off != 1, off != 2, off != 3, off != 4);
        QStringList expected = {QStringLiteral("danxuanxiangmu"), QStringLiteral("danxuanleixing")};
        for (int i = 0; i < optional.size(); ++i)
            if (i != off) expected << optional[i];
        {
            ModalScript script;
            script.then(expected[0], pick(QStringLiteral("干洗")));
            for (int i = 1; i < expected.size(); ++i) script.then(expected[i], closeWithoutPick());
            doubleClick(edit("Edit16"));
            EXPECT_EQ(script.seen, expected);
        }
    }
    // A service picker closed without a pick on an empty service field: the item
    // launcher reports that there is nothing to list and the chain goes on.
    setPopups(true, false, false, false, false);
    edit("Edit16")->clear();
    ModalScript script;
    script.then(QStringLiteral("danxuanxiangmu"), closeWithoutPick())
        .then(QStringLiteral("yanse"), closeWithoutPick());
    doubleClick(edit("Edit16"));
    EXPECT_EQ(script.seen.size(), 2);
    ASSERT_FALSE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.last().text.startsWith(QStringLiteral("您没有选择任何服务项目")));
}

TEST_F(DeskFixture, AWalkInLineThroughAQuickCode) {
    setPopups(false, false, false, false, false);
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_TRUE(get<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_FALSE(get<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_TRUE(get<QGroupBox>("GroupBox19")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Edit7"));
    edit("Edit7")->setText(QStringLiteral("李四"));

    QTest::keyClicks(edit("Edit25"), QStringLiteral(" 2"));
    EXPECT_EQ(edit("Edit25")->text(), QStringLiteral("2"));
    enter(edit("Edit25"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("衬衫"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("12.5"));
    // No picker: the focus goes where the last one would have left it.
    EXPECT_EQ(focused(), QStringLiteral("ComboBox3"));
    for (const char* step : {"ComboBox3", "Edit12", "ComboBox2"}) {
        EXPECT_EQ(focused(), QString::fromLatin1(step));
        enter(desk->findChild<QWidget*>(step));
    }
    EXPECT_EQ(focused(), QStringLiteral("AdvSpinEdit1"));
    enter(get<QSpinBox>("AdvSpinEdit1"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("衬衫"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("12.5"));
    EXPECT_EQ(focused(), QStringLiteral("Edit25"));

    edit("Edit25")->setText(QStringLiteral("99"));
    enter(edit("Edit25"));
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("该快捷编号不存在！"));
    EXPECT_EQ(edit("Edit25")->text(), QString());
}

TEST_F(DeskFixture, DeletingLineThreeOfFiveMovesTheRestUpAndFreesItsTag) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    for (int n = 1; n <= 5; ++n) {
        edit("Edit14")->setText(QStringLiteral("T%1").arg(n));
        get<QPushButton>("BitBtn15")->click();
    }
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("50"));
    auto* grid = get<QTableView>("AdvStringGrid1");
    grid->setCurrentIndex(grid->model()->index(2, 2));
    shop.prompt.answerOk();
    get<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("确实要删除选中的一行？"));
    EXPECT_EQ(cell(2, 12), QStringLiteral("T4"));
    EXPECT_EQ(cell(3, 12), QStringLiteral("T5"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("4"));
    EXPECT_EQ(cell(4, 1), QString());
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("40"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T3'"))
                  .toInt(),
              0);

    // A right click makes the cell under the mouse current for the pop-up's 删除当前行.
    const QRect line1 = grid->visualRect(grid->model()->index(0, 3));
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, line1.center());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    shop.prompt.answerCancel();
    desk->findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(cell(0, 12), QStringLiteral("T1"));
}

TEST_F(DeskFixture, NumberColumnsTakeOnlyANumbersCharacters) {
    struct Case {
        int column;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{5, "7", true},  {5, ".", true},   {6, "-", true},
                          {8, "a", false}, {9, "\r", false}, {15, "x", false},
                          {2, "a", true},  {13, "张", true}, {7, "\b", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ReceivingGrid::acceptsCharacter(c.column, QString::fromUtf8(c.text)), c.accepted)
            << c.column << " " << c.text;
    desk->show();
    auto* grid = get<QTableView>("AdvStringGrid1");
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 9)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 5)) & Qt::ItemIsEditable);
}

TEST_F(DeskFixture, TheIntervalDialogSavesAndThePickupDateFollows) {
    desk->show();
    ModalScript script;
    script.then(QStringLiteral("jiange"), [](QDialog& d) {
        auto* days = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        EXPECT_EQ(days->text(), QStringLiteral("3"));
        days->setText(QStringLiteral("5"));
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    get<QPushButton>("BitBtn6")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("配置成功！"));
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 17));
}

TEST_F(DeskFixture, ThePriceMethodAsksTheAdministratorThreeTimes) {
    desk->show();
    shop.prompt.answerOk();
    shop.prompt.answerCancel();
    get<QPushButton>("BitBtn7")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("询问"));
    EXPECT_TRUE(
        shop.prompt.shown[1].text.endsWith(QStringLiteral("再次核对：确实要修改价格计算方式吗？")));

    shop.prompt.clear();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    ModalScript script;
    script.then(QStringLiteral("jiagefangshi"), [](QDialog& d) {
        const QList<QRadioButton*> items = d.findChildren<QRadioButton*>();
        EXPECT_TRUE(items.at(0)->isChecked());
        items.at(1)->click();
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    get<QPushButton>("BitBtn7")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("价格方式"), {}), QStringLiteral("削去"));

    shop.prompt.clear();
    shop.session.logIn(QStringLiteral("0002"), QString());
    get<QPushButton>("BitBtn7")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"));
}

TEST_F(DeskFixture, SwitchingThePreviewOffHidesTheButtonAndMovesTheDate) {
    desk->show();
    shop.prompt.answerCancel();
    get<QPushButton>("BitBtn14")->click();
    EXPECT_TRUE(get<QPushButton>("BitBtn14")->isVisible());
    shop.prompt.answerOk();
    get<QPushButton>("BitBtn14")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("打印预览关闭成功！"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("预览"), {}), QStringLiteral("否"));
    EXPECT_FALSE(get<QPushButton>("BitBtn14")->isVisible());
    EXPECT_EQ(get<QGroupBox>("GroupBox18")->height(), 77);
}

TEST_F(DeskFixture, TheTagHelpShowsItsNineteenLines) {
    const QStringList lines = Tpaihaoshuoming::lines();
    ASSERT_EQ(lines.size(), 19);
    for (int i : {0, 2, 4, 9, 15, 17}) EXPECT_TRUE(lines[i].isEmpty()) << i;
    for (int i : {1, 3, 5, 10, 16, 18})
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("  ")) && !lines[i].at(2).isSpace()) << i;
    EXPECT_EQ(lines[8], QStringLiteral("具体操作请仔细看第三条。"));
    desk->show();
    ModalScript script;
    script.then(QStringLiteral("paihaoshuoming"), [&lines](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("本软件关于牌号使用的说明"));
        EXPECT_EQ(d.findChild<QPlainTextEdit*>()->toPlainText(), lines.join(QLatin1Char('\n')));
        d.reject();
    });
    get<QPushButton>("SpeedButton2")->click();
}

// A member stored without a discount, NULL or blank, shows an empty discount box, and
// the line added next is priced at "10", not at 0.
TEST_F(DeskFixture, AMemberWithoutADiscountShowsABlankBoxAndALineTakesTen) {
    shop.write(QStringLiteral(
        "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\", \"折扣\") "
        "VALUES ('B001', '李四', 100, NULL), ('B002', '王五', 100, '')"));
    setPopups(false, false, false, false, false);
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    auto* discount = get<QComboBox>("ComboBox2");
    int line = 0;
    for (const auto& [card, name] : {std::pair{"B001", "李四"}, std::pair{"B002", "王五"}}) {
        SCOPED_TRACE(card);
        edit("Edit1")->clear();
        QTest::keyClicks(edit("Edit1"), QString::fromLatin1(card));
        enter(edit("Edit1"));
        ASSERT_EQ(edit("Edit2")->text(), QString::fromUtf8(name));
        EXPECT_EQ(discount->currentText(), QString());

        QTest::keyClicks(edit("Edit12"), QStringLiteral("25"));
        enter(get<QSpinBox>("AdvSpinEdit1"));
        EXPECT_EQ(cell(line, 6), QStringLiteral("10"));
        EXPECT_EQ(cell(line, 9), QStringLiteral("25"));
        EXPECT_EQ(discount->currentText(), QStringLiteral("10"));
        ++line;
    }
    // The quick-price buttons add their lines the same way.
    edit("Edit1")->clear();
    QTest::keyClicks(edit("Edit1"), QStringLiteral("B001"));
    enter(edit("Edit1"));
    get<QPushButton>("BitBtn15")->click();
    EXPECT_EQ(cell(line, 9), QStringLiteral("30"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("80"));
}

// 合计积分 follows the lines: once the last line with points is deleted it shows 0.
TEST_F(DeskFixture, DeletingEveryLineWithPointsShowsZeroPoints) {
    shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
    shop.settings->setText(QStringLiteral("常用价格2"), QStringLiteral("25"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    edit("Edit1")->setText(QStringLiteral("A001"));
    enter(edit("Edit1"));
    get<QPushButton>("BitBtn15")->click();  // 10 at 8折: 0.8 points
    get<QPushButton>("BitBtn16")->click();  // 25 at 8折: 2 points
    ASSERT_EQ(edit("Edit30")->text(), QStringLiteral("2.8"));

    auto* grid = get<QTableView>("AdvStringGrid1");
    for (const char* left : {"2", "0"}) {
        grid->setCurrentIndex(grid->model()->index(0, 2));
        shop.prompt.answerOk();
        get<QPushButton>("BitBtn4")->click();
        EXPECT_EQ(edit("Edit30")->text(), QString::fromLatin1(left));
    }
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("0"));
}

// The desk's member search left on a long list, the desk then hidden as 退出 hides it:
// no read stays open, so another program's checkpoint folds in the whole log; shown
// again, the list goes on within the rows its search matched.
TEST_F(DeskFixture, ALongMemberSearchLeftOnTheHiddenDeskHoldsNoRead) {
    const int many = BoundQueryModel::kStep + 50;
    for (int i = 0; i < many; ++i)
        shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                                  "\"联系电话\") VALUES (?, '李四', ?)"),
                   {QStringLiteral("B%1").arg(i),
                    QStringLiteral("1389999%1").arg(i, 4, 10, QLatin1Char('0'))});
    desk->show();
    edit("Edit8")->setText(QStringLiteral("138"));
    auto* members = get<QTableView>("DBGridEh5");
    ASSERT_LT(members->model()->rowCount(), many + 1);
    desk->hide();
    shop.write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"联系电话\") VALUES "
                       "('LATE', '13800000000')"));
    for (int i = 0; i < 20; ++i)
        shop.write(
            QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ? WHERE \"会员卡号\" = 'A001'"),
            {i});

    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open_v2(shop.db().fileName().toUtf8().constData(), &outside,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(outside, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
        SQLITE_OK);
    int frames = -1;
    int copied = -1;
    EXPECT_EQ(
        sqlite3_wal_checkpoint_v2(outside, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied),
        SQLITE_OK);
    sqlite3_close(outside);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(copied, frames);

    desk->show();
    QTest::keyClick(members, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(members->model()->rowCount(), many + 1);  // the late member never joins
}

TEST_F(DeskFixture, TheSearchesPickAMemberAndAWalkIn) {
    desk->show();
    edit("Edit8")->setText(QStringLiteral("138"));
    ASSERT_TRUE(get<QGroupBox>("GroupBox5")->isVisible());
    auto* members = get<QTableView>("DBGridEh5");
    ASSERT_EQ(members->model()->rowCount(), 1);
    members->setFocus();
    QTest::keyClick(members, Qt::Key_Return);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("A001"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("张三"));
    EXPECT_FALSE(get<QGroupBox>("GroupBox5")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));
}

}  // namespace

namespace {

TEST_F(DeskFixture, TypingInACellRecomputesTheLineAsItIsTyped) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("30"));

    auto* grid = get<QTableView>("AdvStringGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 7));
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2a5"));  // the letter is dropped
    EXPECT_EQ(editor->text(), QStringLiteral("25"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("8.3"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("25"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("25"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(cell(0, 9), QStringLiteral("2"));
}

TEST_F(DeskFixture, ACellIsTypedAsAPersonTypesIt) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    get<QPushButton>("BitBtn15")->click();
    auto* grid = get<QTableView>("AdvStringGrid1");
    const auto press = [this](Qt::Key key) { QTest::keyClick(desk->windowHandle(), key); };
    const auto type = [this](const char* keys) {
        for (const char* key = keys; *key; ++key) QTest::keyClick(desk->windowHandle(), *key);
    };
    const auto editor = [grid] { return grid->indexWidget(grid->currentIndex()); };

    // The first key opens the 折后价 editor over the old price; Enter there is dropped.
    grid->setCurrentIndex(grid->model()->index(0, 7));
    grid->setFocus();
    type("25");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(cell(0, 9), QStringLiteral("25"));
    press(Qt::Key_Return);
    ASSERT_NE(editor(), nullptr);
    // Keys that type nothing still edit: Delete, with the DEL character a keyboard
    // sends as its text, takes the character after the cursor.
    press(Qt::Key_Left);
    QTest::sendKeyEvent(QTest::Click, desk->windowHandle(), Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    EXPECT_EQ(cell(0, 9), QStringLiteral("2"));

    // A click onto another cell keeps what was typed; Enter in a text cell takes it.
    const QRect tagCell = grid->visualRect(grid->model()->index(0, 12));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, tagCell.center());
    EXPECT_EQ(grid->currentIndex().column(), 12);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(0, 7), QStringLiteral("2"));
    type("T9");
    press(Qt::Key_Return);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(0, 12), QStringLiteral("T9"));
    EXPECT_EQ(grid->currentIndex().column(), 12);
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
}

// A scanner's code typed a few milliseconds a key, the event loop running between the
// keys, into a text cell just clicked (onto it from another cell, or on the cursor's
// own cell again): every character lands in that cell, twenty times.
TEST_F(DeskFixture, AScannedCodeKeepsEveryCharacterInTheCellClicked) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    get<QPushButton>("BitBtn15")->click();
    auto* grid = get<QTableView>("AdvStringGrid1");
    const auto click = [grid](int column) {
        const QRect at = grid->visualRect(grid->model()->index(0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    };
    const auto scan = [this](const char* code, int msPerKey) {
        for (const char* key = code; *key; ++key)
            QTest::keyClick(desk->windowHandle(), *key, Qt::NoModifier, msPerKey);
        QTest::keyClick(desk->windowHandle(), Qt::Key_Return, Qt::NoModifier, msPerKey);
    };
    for (const int msPerKey : {10, 60}) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            SCOPED_TRACE(testing::Message() << msPerKey << " ms a key, try " << attempt);
            click(ReceivingLines::Remarks);
            scan("6901234567892", msPerKey);
            EXPECT_EQ(cell(0, ReceivingLines::Remarks), QStringLiteral("6901234567892"));
            click(ReceivingLines::Tag);
            QTest::qWait(20);
            click(ReceivingLines::Tag);  // the cursor's own cell again
            scan("T6901234567885", msPerKey);
            EXPECT_EQ(cell(0, ReceivingLines::Tag), QStringLiteral("T6901234567885"));
            EXPECT_EQ(grid->currentIndex().column(), ReceivingLines::Tag);
        }
    }
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
}

TEST_F(DeskFixture, ASecondShowEmptiesTheLinesAndFreesTheirTags) {
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    edit("Edit14")->setText(QStringLiteral("T1"));
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 12), QStringLiteral("T1"));
    desk->close();
    EXPECT_EQ(cell(0, 12), QStringLiteral("T1"));  // hidden, not freed: the lines stay
    desk->show();
    EXPECT_EQ(cell(0, 12), QString());
    EXPECT_EQ(edit("Edit4")->text(), QString());
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T1'"))
                  .toInt(),
              0);
    EXPECT_EQ(get<RadioGroup>("RzRadioGroup1")->itemIndex(), 0);
}

TEST_F(DeskFixture, ASearchTextStaysWhenTheDeskComesBackAndGoesWhenTheFieldIsEntered) {
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    auto* search = edit("Edit8");
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("138"));
    QWidget elsewhere;  // a message box or another window
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(desk);
    ASSERT_EQ(focused(), QStringLiteral("Edit8"));
    EXPECT_EQ(search->text(), QStringLiteral("138"));
    edit("Edit16")->setFocus();
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(search->text(), QString());
}

TEST_F(DeskFixture, TheWalkInSearchPicksANameAndPhoneFoundAsTyped) {
    const QString line =
        QStringLiteral("INSERT INTO \"收衣明细\" (\"顾客姓名\", \"联系电话\") VALUES (?, ?)");
    shop.write(line, {QStringLiteral("O'Brien"), QStringLiteral("139")});
    shop.write(line, {QStringLiteral("王五"), QStringLiteral("137")});
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_FALSE(get<QGroupBox>("GroupBox4")->isVisible());
    edit("Edit19")->setText(QStringLiteral("'"));
    ASSERT_TRUE(get<QGroupBox>("GroupBox20")->isVisible());
    auto* walkIns = get<QTableView>("DBGridEh1");
    ASSERT_EQ(walkIns->model()->rowCount(), 1);
    enter(edit("Edit19"));
    EXPECT_EQ(focused(), QStringLiteral("DBGridEh1"));
    QTest::keyClick(walkIns, Qt::Key_Return);
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(edit("Edit9")->text(), QStringLiteral("139"));
    EXPECT_FALSE(get<QGroupBox>("GroupBox20")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));
}

}  // namespace

namespace {

// The return desk's tag change shows the tag picker without a way back into the pickers
// that fill the receiving desk: a line half entered there stays as it was.
TEST_F(DeskFixture, TheReturnDesksTagPickerLeavesTheReceivingDeskAlone) {
    shop.write(QStringLiteral(
        "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"衣架\", \"取走\", \"撤单标志\", "
        "\"备注2\") VALUES (1, 1, 'T1', 0, '否', '未转出')"));
    desk->show();
    edit("Edit16")->setText(QStringLiteral("干洗"));
    edit("Edit10")->setText(QStringLiteral("西装"));
    edit("Edit12")->setText(QStringLiteral("25"));
    ModalScript script;
    script.then(QStringLiteral("xuanxiepai"), [](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
        pick(QStringLiteral("T3"))(d);
    });
    const TagChange::Result changed = ReturnListCommands::chooseTag(
        *shop.context, catalog, TagChange::Row{QStringLiteral("1"), QStringLiteral("T1")});
    EXPECT_TRUE(changed.outcome.done());
    EXPECT_EQ(changed.tag, QStringLiteral("T3"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("西装"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("25"));
    EXPECT_EQ(edit("Edit14")->text(), QString());

    // Opened from the desk, the tag picker leads back through the desk's pickers.
    script.then(QStringLiteral("xuanxiepai"), [](QDialog& d) {
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
        d.reject();
    });
    doubleClick(edit("Edit14"));
    EXPECT_EQ(script.seen.size(), 2);
}

TEST_F(DeskFixture, SaveEmptiesTheDeskAndReprintPrintsTheStoredOrder) {
    CapturePrintBackend capture;
    shop.context->print = &capture;
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    edit("Edit7")->setText(QStringLiteral("李四"));
    edit("Edit14")->setText(QStringLiteral("T1"));
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("10"));

    shop.dialogs.answer(true);
    shop.prompt.answerCancel();
    // The print question comes over the emptied desk, the order's numbers still shown.
    bool asked = false;
    shop.prompt.whenShown = [&](const ScriptedPrompt::Shown& box) {
        if (box.caption != QStringLiteral("询问")) return;
        asked = true;
        EXPECT_EQ(cell(0, 9), QString());
        EXPECT_EQ(edit("Edit7")->text(), QString());
        EXPECT_EQ(get<QLabel>("Label8")->text(), QStringLiteral("1"));
    };
    get<QPushButton>("BitBtn1")->click();
    shop.prompt.whenShown = nullptr;
    EXPECT_TRUE(asked);
    EXPECT_EQ(shop.dialogs.changeShown, QStringList{QStringLiteral("10")});
    EXPECT_EQ(shop.count(QStringLiteral("收衣明细")), 1);
    EXPECT_EQ(cell(0, 9), QString());
    EXPECT_EQ(edit("Edit7")->text(), QString());
    EXPECT_EQ(get<QLabel>("Label8")->text(), QStringLiteral("2"));
    EXPECT_EQ(focused(), QStringLiteral("Edit7"));
    EXPECT_TRUE(shop.desktop.clipboard.startsWith(QStringLiteral("单号:1，")));

    shop.prompt.answerInput(QStringLiteral("1"));
    get<QPushButton>("BitBtn5")->click();
    EXPECT_EQ(capture.jobs.size(), 1);
}

}  // namespace

namespace {

// The desk as it dates, numbers, tags and credits what it saves, driven at its controls.
class DeskSaveFixture : public DeskFixture {
  protected:
    void SetUp() override {
        DeskFixture::SetUp();
        shop.context->print = &capture;
        shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("正常即时"), QStringLiteral("正常"));
        ASSERT_TRUE(shop.settings->save());
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
    }
    void walkIn(const char* name) {
        get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
        edit("Edit7")->setText(QString::fromUtf8(name));
    }
    void activate() {
        desk->show();
        QApplication::setActiveWindow(desk);
        ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    }
    // Steps a date picker's day by the arrow keys, as an operator does.
    static void stepDays(QDateEdit* picker, int days) {
        picker->setFocus();
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        for (int i = 0; i < std::abs(days); ++i)
            QTest::keyClick(picker, days > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // 保存, confirmed; the ticket printed (one copy) or declined.
    void save(bool print) {
        shop.dialogs.answer(true);
        if (print) {
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
        } else {
            shop.prompt.answerCancel();
        }
        get<QPushButton>("BitBtn1")->click();
    }
    QString stored(const char* column, int id) {
        return shop.db()
            .scalar(QStringLiteral("SELECT \"%1\" FROM \"收衣明细\" WHERE \"id\" = ?")
                        .arg(QString::fromUtf8(column)),
                    {id})
            .toString();
    }
    // The last ticket's texts run together.
    QString ticket() {
        if (capture.jobs.isEmpty()) return {};
        return capture.jobs.last().layout.texts().join(QString()).remove(QLatin1Char(' '));
    }

    CapturePrintBackend capture;
};

TEST_F(DeskSaveFixture, ThePickupDateIsSavedAndPrintedAsPicked) {
    desk->show();
    auto* pickup = get<QDateEdit>("DateTimePicker1");
    ASSERT_EQ(pickup->date(), QDate(2026, 12, 15));
    stepDays(pickup, 4);  // a week from the receiving date
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("10"));
    EXPECT_EQ(pickup->date(), QDate(2026, 12, 19));
    save(true);
    EXPECT_EQ(stored("预计取衣时间", 1), QStringLiteral("2026-12-19"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("预计取件:2026-12-19"))) << ticket().toStdString();
    // The desk keeps the date picked for the next order.
    EXPECT_EQ(pickup->date(), QDate(2026, 12, 19));
}

// Left on screen over night, the desk dates the morning's order with the morning's
// day, as its serial number does, and the pickup date the customer is told follows
// that day; a pickup date or a receiving date the operator picked stays.
TEST_F(DeskSaveFixture, ADeskShownInTheEveningDatesTheMorningsOrderThatMorning) {
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    desk->show();
    ASSERT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 15));
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    save(true);
    ASSERT_EQ(shop.count(QStringLiteral("收衣明细")), 1);
    EXPECT_EQ(stored("收衣日期", 1), QStringLiteral("2026-12-13"));
    EXPECT_EQ(stored("收衣时间", 1), QStringLiteral("08:15:00"));
    EXPECT_EQ(stored("流水号", 1), QStringLiteral("261213001"));
    EXPECT_EQ(stored("预计取衣时间", 1), QStringLiteral("2026-12-16"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("日期:2026-12-13"))) << ticket().toStdString();
    EXPECT_TRUE(ticket().contains(QStringLiteral("预计取件:2026-12-16"))) << ticket().toStdString();
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"日期\" FROM \"收款记录\" WHERE \"类别\" = '现金'"))
            .toString(),
        QStringLiteral("2026-12-13"));
    // The next order is shown under the new day.
    EXPECT_EQ(get<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 13));
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 16));
    EXPECT_EQ(get<QLabel>("Label4")->text(), QStringLiteral("261213002"));

    stepDays(get<QDateEdit>("DateTimePicker2"), -2);
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 14));
    edit("Edit7")->setText(QStringLiteral("王五"));
    get<QPushButton>("BitBtn15")->click();
    shop.clock.set(QDateTime(QDate(2026, 12, 14), QTime(7, 0)));
    save(false);
    EXPECT_EQ(stored("收衣日期", 2), QStringLiteral("2026-12-11"));
    EXPECT_EQ(stored("预计取衣时间", 2), QStringLiteral("2026-12-14"));
}

TEST_F(DeskSaveFixture, APickupDatePickedTheEveningBeforeIsKeptTheNextMorning) {
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    desk->show();
    auto* pickup = get<QDateEdit>("DateTimePicker1");
    stepDays(pickup, 4);
    ASSERT_EQ(pickup->date(), QDate(2026, 12, 19));
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    save(true);
    EXPECT_EQ(stored("收衣日期", 1), QStringLiteral("2026-12-13"));
    EXPECT_EQ(stored("预计取衣时间", 1), QStringLiteral("2026-12-19"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("预计取件:2026-12-19"))) << ticket().toStdString();
    EXPECT_EQ(get<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 13));
    EXPECT_EQ(pickup->date(), QDate(2026, 12, 19));
}

// A tag typed into the 牌号 cell with a blank is stored as the pool knows it: the
// return desk finds the item by 牌号, and handing back another item on the same tag
// leaves it occupied.
TEST_F(DeskSaveFixture, ATagTypedIntoTheGridWithABlankIsStoredTrimmed) {
    activate();
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    auto* grid = get<QTableView>("AdvStringGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 12)).center());
    for (const char key : {'T', '2', ' '}) QTest::keyClick(desk->windowHandle(), key);
    QTest::keyClick(desk->windowHandle(), Qt::Key_Return);
    ASSERT_EQ(cell(0, 12), QStringLiteral("T2 "));
    save(false);

    edit("Edit7")->setText(QStringLiteral("王五"));
    edit("Edit14")->setText(QStringLiteral("T2"));
    get<QPushButton>("BitBtn15")->click();
    save(false);
    ASSERT_EQ(shop.count(QStringLiteral("收衣明细")), 2);
    EXPECT_EQ(stored("衣架", 1), QStringLiteral("T2"));

    const ReturnDeskSearch::Result found =
        ReturnDeskSearch(*shop.context).exact(ReturnDeskSearch::ByTag, QStringLiteral("T2"));
    EXPECT_EQ(found.rows.size(), 2);
    ReturnHandBack::Request request;
    request.items << ReturnHandBack::Item{QStringLiteral("2"), false, 10};
    request.pickupDate = shop.clock.today();
    shop.prompt.answerOk();
    ASSERT_EQ(ReturnHandBack(*shop.context).run(request).kind(), Outcome::Done);
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral(
                      "SELECT \"状态1\" || \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T2'"))
                  .toString(),
              QStringLiteral("11"));
}

// Points go to members only, decided by the customer at the save: a walk-in's lines
// show and store none and the ticket promises none; a line added before the operator
// switched to a member shows and keeps its points for the member.
TEST_F(DeskSaveFixture, OnlyAMembersOrderEarnsAndPrintsPoints) {
    desk->show();
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("10"));
    EXPECT_EQ(cell(0, 15), QStringLiteral("0"));
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("0"));
    save(true);
    EXPECT_EQ(stored("优惠", 1), QStringLiteral("0"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("合计折后价:10"))) << ticket().toStdString();
    EXPECT_FALSE(ticket().contains(QStringLiteral("本单增加积分")));

    edit("Edit7")->setText(QStringLiteral("王五"));
    get<QPushButton>("BitBtn15")->click();
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("0"));
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(cell(0, 15), QStringLiteral("1"));
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("1"));
    edit("Edit1")->setText(QStringLiteral("A001"));
    enter(edit("Edit1"));
    ASSERT_EQ(edit("Edit2")->text(), QStringLiteral("张三"));
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("1"));
    save(true);
    EXPECT_EQ(stored("优惠", 2), QStringLiteral("1"));
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"积分\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A001'"))
            .toString(),
        QStringLiteral("1"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("本单增加积分:1"))) << ticket().toStdString();
}

}  // namespace
