/*
 * Widget tests for the goods forms. They cover the stock list Tpeijiankucun with its three dialogs
 * Txinshangpin, Tzengjiashuliang and Txiugaikucun, and the main window's menu. Tests find children
 * by object name, click them, type keys and press Enter through each form's focus chain, then
 * check the database through GoodsShop and the boxes the scripted prompt recorded. Modal dialogs
 * are handled with whileShown, which queues checks to run inside the dialog's event loop and then
 * rejects it, so the click that opened the dialog returns.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "goods/goodsfixture.h"
#include "goods/records/goodsreturn.h"
#include "goods/sale/goodssale.h"
#include "goods/sale/salecounter.h"
#include "goods/stock/peijiankucunfrm.h"
#include "goods/stock/stockintake.h"
#include "goods/stock/xinshangpinfrm.h"
#include "goods/stock/xiugaikucunfrm.h"
#include "goods/stock/zengjiashuliangfrm.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/refreshingcombobox.h"
#include "shell/formstubs.h"
#include "shell/frame/mainfrm.h"

namespace {

const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

// A missing child fails the test but still returns null.
template <class T = QLineEdit>
T* field(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QWidget* focused(QWidget& form) { return form.window()->focusWidget(); }

// Return goes to whatever holds focus in the form's window, so each Enter continues the chain from
// the previous one.
void enter(QWidget& form) { QTest::keyClick(focused(form), Qt::Key_Return); }

// Tests that depend on focus-out behaviour need the window truly active, so this waits for
// activation.
void activate(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The stock list over its three dialogs, as the program puts them together.
struct StockListTest : ::testing::Test {
    GoodsShop shop;
    // The dialogs are built once. The list is built in open, so a test can change data or rights
    // first, and GoodsDialogs hands it these instances.
    Txinshangpin newGoods{*shop.context};
    Tzengjiashuliang addStock{*shop.context};
    Txiugaikucun edit{*shop.context};
    std::unique_ptr<Tpeijiankucun> list;

    StockListTest() {
        shop.addGoods("6901", "洗衣液", "瓶", 10, 15, 3);
        shop.addGoods("7702", "衣架", "个", 1, 2, 50);
        shop.addGoods("8803", "鞋油", "盒", 2, 5, -3);
    }
    void open() {
        list = std::make_unique<Tpeijiankucun>(
            *shop.context, GoodsDialogs{[this] { return &newGoods; }, [this] { return &addStock; },
                                        [this] { return &edit; }});
        list->show();
    }
    QString current(const char* column) {
        return list->grid()->currentValue(QString::fromUtf8(column)).toString();
    }
    QString text(const char* name) { return field(*list, name)->text(); }
    void click(const char* name) { field<QAbstractButton>(*list, name)->click(); }
    // Runs `inside` while `dialog` is shown modally, then closes it.
    static void whileShown(QDialog& dialog, std::function<void()> inside) {
        // The zero-delay timer fires once the modal loop runs, so whileShown must be called before
        // the click that shows the dialog. reject ends that loop so the click returns.
        QTimer::singleShot(0, &dialog, [&dialog, inside] {
            inside();
            dialog.reject();
        });
    }
};

TEST_F(StockListTest, ListsSearchesAndTotalsWithTheLastRowCurrent) {
    open();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("商品库存管理"));
    EXPECT_EQ(list->grid()->rowCount(), 3);
    // After loading, the last row in name order is current.
    EXPECT_EQ(current("商品编号"), QStringLiteral("8803"));  // 洗衣液, 衣架, 鞋油
    EXPECT_EQ(text("Edit1"), QStringLiteral("74"));          // 30 + 50 - 6
    EXPECT_EQ(text("Edit2"), QStringLiteral("130"));         // 45 + 100 - 15
    EXPECT_EQ(list->grid()->footerText(2), QStringLiteral("合计"));
    // Column 5 sums the stock: 3 + 50 - 3 = 50.
    EXPECT_EQ(list->grid()->footerText(5), QStringLiteral("50"));
    EXPECT_EQ(focused(*list), field(*list, "Edit3"));

    // Changing the search text refilters at once: 衣 matches 洗衣液 and 衣架, giving cost 30 + 50 = 80
    // and stock 53.
    field(*list, "Edit3")->setText(QStringLiteral("衣"));
    EXPECT_EQ(list->grid()->rowCount(), 2);
    EXPECT_EQ(current("商品编号"), QStringLiteral("7702"));
    EXPECT_EQ(text("Edit1"), QStringLiteral("80"));
    EXPECT_EQ(list->grid()->footerText(5), QStringLiteral("53"));

    field(*list, "Edit3")->setText(QStringLiteral("无此商品"));
    EXPECT_EQ(text("Edit1"), QStringLiteral("0"));
    EXPECT_EQ(text("Edit2"), QStringLiteral("0"));
    shop.addGoods("9", "无此商品2", "个", 1, 1, 1);
    click("BitBtn7");  // the refresh keeps the search
    EXPECT_EQ(list->grid()->rowCount(), 1);
    // The one new row adds 1 × 1.
    EXPECT_EQ(text("Edit1"), QStringLiteral("1"));

    // Shown again, the search is emptied.
    list->hide();
    list->show();
    EXPECT_EQ(text("Edit3"), QString());
    // The cleared search lists all four rows again.
    EXPECT_EQ(list->grid()->rowCount(), 4);
}

TEST_F(StockListTest, AddStockPassesTheCurrentCodeAndTheListFollowsTheSave) {
    open();
    list->grid()->setCurrentRow(0);
    whileShown(addStock, [this] {
        // The current row's code fills both code fields, and its cost 10 is prefilled.
        EXPECT_EQ(field(addStock, "Edit6")->text(), QStringLiteral("6901"));
        EXPECT_EQ(field(addStock, "Edit1")->text(), QStringLiteral("6901"));
        EXPECT_EQ(field(addStock, "Edit3")->text(), QStringLiteral("10"));
        field(addStock, "Edit5")->setText(QStringLiteral("2"));
        field<QToolButton>(addStock, "SpeedButton2")->click();
        // The list under the dialog shows the intake at once.
        EXPECT_EQ(list->grid()->footerText(5), QStringLiteral("52"));
    });
    click("BitBtn5");
    EXPECT_EQ(shop.goods("6901", "数量").toDouble(), 5);
    // After the dialog closes, the reloaded list makes the last row current again.
    EXPECT_EQ(current("商品编号"), QStringLiteral("8803"));

    // The grid's menu presses the same button.
    whileShown(addStock,
               [this] { EXPECT_EQ(field(addStock, "Edit6")->text(), QStringLiteral("8803")); });
    // The popup menu's N1 opens the same dialog, here with the current code 8803.
    QMenu* menu = field<QMenu>(*list, "PopupMenu1");
    ASSERT_NE(menu, nullptr);
    QAction* n1 = menu->findChild<QAction*>("N1");
    ASSERT_NE(n1, nullptr);
    n1->trigger();
}

TEST_F(StockListTest, AddStockOnAnEmptyListShowsTheNotFoundBox) {
    shop.emptyTables({"商品管理"});
    open();
    whileShown(addStock, [this] {
        EXPECT_EQ(focused(addStock), field(addStock, "Edit6"));
        EXPECT_EQ(field(addStock, "Edit1")->text(), QString());
    });
    click("BitBtn5");
    // With no rows there is no code to pass, and the single recorded box is the not-found text
    // under the error caption.
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(shop.prompt.shown[0].text, StockIntake::codeNotFound());
}

TEST_F(StockListTest, EditFillsTheDialogFromTheCurrentRowAndTheListShowsTheChange) {
    open();
    whileShown(edit, [this] {
        EXPECT_EQ(field(edit, "Edit1")->text(), QStringLiteral("8803"));
        EXPECT_EQ(field<RefreshingComboBox>(edit, "ComboBox1")->currentText(),
                  QStringLiteral("盒"));
        EXPECT_EQ(field(edit, "Edit4")->text(), QStringLiteral("5"));
        EXPECT_EQ(focused(edit), field(edit, "Edit2"));
        field(edit, "Edit4")->setText(QStringLiteral("6"));
        field<QPushButton>(edit, "BitBtn1")->click();
        EXPECT_FALSE(edit.isVisible());
    });
    click("BitBtn8");
    EXPECT_EQ(shop.goods("8803", "售价").toDouble(), 6);
    EXPECT_EQ(shop.goods("8803", "数量").toDouble(), -3);
    // Sale value becomes 45 + 100 + 6 × -3 = 127, while the stock of -3 is untouched.
    EXPECT_EQ(text("Edit2"), QStringLiteral("127"));
}

TEST_F(StockListTest, DeleteRemovesTheGoodsChosenBeforeItsQuestions) {
    open();
    list->grid()->setCurrentRow(1);
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    click("BitBtn1");
    EXPECT_FALSE(shop.goods("7702", "id").isValid());
    EXPECT_EQ(shop.count("商品管理"), 2);
    EXPECT_EQ(list->grid()->rowCount(), 2);
    // After the delete, the last row is current again, and cost drops to 30 - 6 = 24.
    EXPECT_EQ(current("商品编号"), QStringLiteral("8803"));
    EXPECT_EQ(text("Edit1"), QStringLiteral("24"));
}

TEST_F(StockListTest, ASaleAndItsReturnCommittedElsewhereShowInTheOpenList) {
    open();
    SaleCounter counter;
    counter.member = false;
    counter.saleDate = shop.clock.today();
    counter.lines[0] = {
        QStringLiteral("7702"), QStringLiteral("衣架"), QStringLiteral("个"), QStringLiteral("50"),
        QStringLiteral("2"),    QStringLiteral("4"),    QStringLiteral("8"),  QString()};
    // The print question may be asked inside the sale's transaction, and the Cancel queued next
    // declines the ticket.
    shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    shop.prompt.answerCancel();  // no ticket
    ASSERT_TRUE(GoodsSale(*shop.context, counter).run().outcome.done());
    // The list, open all along, follows a sale committed elsewhere: stock 50 - 4 and cost 74 - 4 ×
    // 1.
    EXPECT_EQ(list->grid()->footerText(5), QStringLiteral("46"));  // 50 - 4
    EXPECT_EQ(text("Edit1"), QStringLiteral("70"));

    const qint64 sale =
        shop.db().scalar(QStringLiteral("SELECT \"id\" FROM \"商品销售记录\"")).toLongLong();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    ASSERT_TRUE(GoodsReturn(*shop.context).run(sale).done());
    // The return puts back the stock and the cost totals.
    EXPECT_EQ(list->grid()->footerText(5), QStringLiteral("50"));
    EXPECT_EQ(text("Edit1"), QStringLiteral("74"));
}

TEST_F(StockListTest, ExportWritesTheListUnderItsPresetName) {
    open();
    const QString path = shop.dir.filePath("stock");
    shop.prompt.answerFile(path);
    click("BitBtn3");
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs[0].fileName, QStringLiteral("商品库存查询"));
    // The answered path has no extension, so ".xls" is added, and that file is handed to the
    // desktop.
    EXPECT_TRUE(QFile::exists(path + ".xls"));
    EXPECT_EQ(shop.desktop.opened, QStringList{path + ".xls"});
}

TEST_F(StockListTest, OtherOperatorsMayNotEditDeleteOrExport) {
    shop.session.logIn(QStringLiteral("0002"), QString());
    open();
    for (const char* button : {"BitBtn8", "BitBtn1", "BitBtn3"}) click(button);
    // Each of the three buttons shows the administrator-only box. Nothing is deleted, and the edit
    // dialog never opens.
    ASSERT_EQ(shop.prompt.shown.size(), 3);
    for (const auto& box : shop.prompt.shown) {
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.text, kAdministratorOnly);
    }
    EXPECT_EQ(shop.count("商品管理"), 3);
    EXPECT_FALSE(edit.isVisible());
}

TEST_F(StockListTest, EnterSaleGoesThroughTheMainWindowsMenuItem) {
    QStringList log;
    FormCatalog catalog;
    registerStubClasses(catalog, {"Tpeijianxiaoshou"}, {}, log);
    TMAIN main(*shop.context, catalog);
    shop.context->frame = &main;
    for (const bool right : {false, true}) {
        // Right 31 decides whether the main window's menu item opens the sale form. The list is
        // rebuilt for each setting.
        shop.session.setRight(31, right);
        main.applyRights(shop.session);
        open();
        click("BitBtn6");
        EXPECT_EQ(log.size(), right ? 1 : 0);
    }
    EXPECT_EQ(log, QStringList{"modal:Tpeijianxiaoshou"});
    // The list is destroyed and the frame pointer cleared while main still exists; otherwise the
    // fixture's list would outlive the local main.
    list.reset();
    shop.context->frame = nullptr;
}

TEST(GoodsEditDialog, EnterMovesOnAndTheLastFieldSaves) {
    GoodsShop shop;
    shop.addGoods("ABC", "毛巾", "条", 1, 2, 7);
    Txiugaikucun dialog(*shop.context);
    dialog.fill({"ABC", "毛巾", "条", "1", "2"});
    dialog.show();
    // The edit dialog starts on the name, since the code is fixed.
    EXPECT_EQ(focused(dialog), field(dialog, "Edit2"));
    enter(dialog);
    EXPECT_EQ(focused(dialog), field<QWidget>(dialog, "ComboBox1"));
    enter(dialog);
    EXPECT_EQ(focused(dialog), field(dialog, "Edit3"));
    // Typed over the cost shown; the key filter drops letters.
    QTest::keyClicks(focused(dialog), "a1.5x");
    // Letters are filtered out of the cost field, leaving only the number typed.
    EXPECT_EQ(field(dialog, "Edit3")->text(), QStringLiteral("1.5"));
    enter(dialog);
    // The next Enter reaches the sale price, and the one after that saves and closes the dialog.
    enter(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(shop.goods("ABC", "进价").toDouble(), 1.5);
}

struct NewGoodsDialogTest : ::testing::Test {
    GoodsShop shop;
    Txinshangpin dialog{*shop.context};
    NewGoodsDialogTest() { shop.addGoods("ABC", "毛巾", "条", 1, 2, 7); }
};

TEST_F(NewGoodsDialogTest, EnterChainLeavingTheCodeChecksItAndSaveClearsButKeepsTheDate) {
    activate(dialog);
    EXPECT_EQ(focused(dialog), field(dialog, "Edit1"));
    EXPECT_EQ(field<QDateEdit>(dialog, "DateTimePicker1")->date(), shop.clock.today());
    QTest::keyClicks(field(dialog, "Edit1"), " abc ");
    enter(dialog);
    // Leaving the code field with an existing code, even spaced and in lower case, shows the
    // warning, clears the field and keeps focus there.
    EXPECT_EQ(shop.prompt.texts(), QStringList{StockIntake::codePresentOnLeaving()});
    EXPECT_EQ(field(dialog, "Edit1")->text(), QString());
    EXPECT_EQ(focused(dialog), field(dialog, "Edit1"));

    QTest::keyClicks(field(dialog, "Edit1"), " G1 ");
    enter(dialog);
    // A new code is trimmed when the field is left, and focus moves on to the date.
    EXPECT_EQ(field(dialog, "Edit1")->text(), QStringLiteral("G1"));
    EXPECT_EQ(focused(dialog), field<QWidget>(dialog, "DateTimePicker1"));
    field<QDateEdit>(dialog, "DateTimePicker1")->setDate(QDate(2026, 12, 1));
    const char* order[] = {"Edit2", "ComboBox1", "Edit3", "Edit4", "Edit5", "ComboBox2"};
    for (const char* next : order) {
        enter(dialog);
        EXPECT_EQ(focused(dialog), field<QWidget>(dialog, next)) << next;
    }
    field(dialog, "Edit2")->setText(QStringLiteral("衣架"));
    field(dialog, "Edit5")->setText(QStringLiteral("4"));
    enter(dialog);  // Enter in the remark saves
    EXPECT_EQ(shop.goods("G1", "数量").toDouble(), 4);
    EXPECT_EQ(shop.lastIntake("日期").toString(), QStringLiteral("2026-12-01"));
    // The save clears the entries but keeps the picked date, returns focus to the code and leaves
    // the dialog open.
    EXPECT_EQ(field(dialog, "Edit2")->text(), QString());
    EXPECT_EQ(field<QDateEdit>(dialog, "DateTimePicker1")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(focused(dialog), field(dialog, "Edit1"));
    EXPECT_TRUE(dialog.isVisible());
}

// An intake dialog left open over midnight dates the morning's intake with that
// morning's day, unless the operator picked a date; any operator may pick one.
TEST_F(NewGoodsDialogTest, ADialogLeftOpenOverMidnightDatesTheIntakeWithTheDayOfTheSave) {
    shop.session.logIn(QStringLiteral("0002"), QString());
    // The dialog opens in the evening and is saved the next morning on the shop's clock.
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    activate(dialog);
    auto* date = field<QDateEdit>(dialog, "DateTimePicker1");
    // The date picker is enabled even for a non-administrator.
    EXPECT_TRUE(date->isEnabled());
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    const auto intake = [this](const char* code) {
        field(dialog, "Edit1")->setText(QString::fromLatin1(code));
        field(dialog, "Edit2")->setText(QStringLiteral("毛巾"));
        field(dialog, "Edit5")->setText(QStringLiteral("1"));
        field<QAbstractButton>(dialog, "BitBtn1")->click();
    };
    intake("G1");
    // The date wasn't touched, so the intake takes the day of the save, and the picker moves to
    // that day too.
    EXPECT_EQ(shop.lastIntake("日期").toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 13));

    date->setFocus();
    // Down steps the focused section of the date, here the year, back by one.
    QTest::keyClick(date, Qt::Key_Down);  // the operator steps the year back
    intake("G2");
    EXPECT_EQ(shop.lastIntake("日期").toString(), QStringLiteral("2025-12-13"));
}

struct AddStockDialogTest : ::testing::Test {
    GoodsShop shop;
    Tzengjiashuliang dialog{*shop.context};
    AddStockDialogTest() {
        shop.addGoods("ABC", "毛巾", "条", 1, 2, 7);
        shop.addGoods("XYZ", "衣架", "个", 3, 4, 9);
    }
    void save() { field<QToolButton>(dialog, "SpeedButton2")->click(); }
};

TEST_F(AddStockDialogTest, OpenedOnACodeSavesForItAtOnceAndReturnsToTheEntry) {
    // Setting the code before showing prefills the goods and puts focus on the unit combo.
    dialog.setEntryCode("ABC");
    activate(dialog);
    EXPECT_EQ(field(dialog, "Edit2")->text(), QStringLiteral("毛巾"));
    EXPECT_EQ(focused(dialog), field<QWidget>(dialog, "ComboBox1"));
    field(dialog, "Edit5")->setText(QStringLiteral("5"));
    field<QDateEdit>(dialog, "DateTimePicker1")->setDate(QDate(2026, 11, 1));
    save();
    // 7 + 5 = 12, saved without any message.
    EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), 12);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_EQ(field(dialog, "Edit6")->text(), QString());
    EXPECT_EQ(field(dialog, "Edit1")->text(), QString());
    // After saving, the fields are cleared, the date resets to today and focus returns to the
    // code.
    EXPECT_EQ(field<QDateEdit>(dialog, "DateTimePicker1")->date(), shop.clock.today());
    EXPECT_EQ(focused(dialog), field(dialog, "Edit6"));

    // The next code typed and entered prefills its goods; the chain runs to the save.
    QTest::keyClicks(field(dialog, "Edit6"), "xyz");
    // The lower-case code is looked up and replaced by the stored one, and that goods item's sale
    // price 4 is prefilled.
    enter(dialog);
    EXPECT_EQ(field(dialog, "Edit1")->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(field(dialog, "Edit4")->text(), QStringLiteral("4"));
    const char* order[] = {"Edit2", "Edit3", "Edit4", "Edit5", "DateTimePicker1", "ComboBox2"};
    for (const char* next : order) {
        enter(dialog);
        EXPECT_EQ(focused(dialog), field<QWidget>(dialog, next)) << next;
    }
    enter(dialog);
    // The Enter from the remark saves: an intake row is recorded even though no quantity was
    // entered.
    EXPECT_EQ(shop.count("商品入库记录"), 2);
    EXPECT_EQ(shop.goods("XYZ", "数量").toDouble(), 9);  // an empty quantity adds 0
}

TEST_F(AddStockDialogTest, ACodeTypedAndNotLeftIsLookedUpNotSaved) {
    dialog.setEntryCode("ABC");
    dialog.show();
    field(dialog, "Edit3")->setText(QStringLiteral("99"));
    field(dialog, "Edit6")->setText(QStringLiteral("XYZ"));  // no focus change: not looked up
    // The code changed without focus leaving the field, so saving looks it up and refills the
    // fields from XYZ (cost 3). Nothing is recorded, and ABC keeps cost 1.
    save();
    EXPECT_EQ(shop.count("商品入库记录"), 0);
    EXPECT_EQ(shop.goods("ABC", "进价").toDouble(), 1);
    EXPECT_EQ(field(dialog, "Edit1")->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(field(dialog, "Edit3")->text(), QStringLiteral("3"));
    // Now the fields belong to the code typed; the same code in other case saves.
    field(dialog, "Edit6")->setText(QStringLiteral(" xyz"));
    // The code now matches the filled goods apart from spaces and case, so the intake is saved
    // under the stored code.
    save();
    EXPECT_EQ(shop.count("商品入库记录"), 1);
    EXPECT_EQ(shop.lastIntake("商品编号").toString(), QStringLiteral("XYZ"));

    field(dialog, "Edit6")->setText(QStringLiteral("NONE"));
    save();
    EXPECT_EQ(shop.prompt.texts(), QStringList{StockIntake::codeNotFound()});
    // An unknown code shows the not-found box, clears the code field and records nothing.
    EXPECT_EQ(field(dialog, "Edit6")->text(), QString());
    EXPECT_EQ(shop.count("商品入库记录"), 1);
}

TEST_F(AddStockDialogTest, ComponentsCarryTheirNamesAndTexts) {
    dialog.show();
    shop.prompt.clear();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("增加商品库存数量"));
    // The save button takes no focus, so clicking it doesn't move focus out of the field being
    // edited.
    EXPECT_EQ(field<QToolButton>(dialog, "SpeedButton2")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field<QToolButton>(dialog, "SpeedButton1")->text(), QStringLiteral("退出"));
    // These rows are added after the dialog is shown.
    shop.write(
        "INSERT INTO \"商品入库记录\" (\"商品编号\", \"备注\") VALUES ('ABC', '补货'), "
        "('ABC', '补货'), ('ABC', '退回')");
    auto* remarks = field<RefreshingComboBox>(dialog, "ComboBox2");
    remarks->showPopup();
    // Opening the popup reloads the remarks from the intake records, and the repeated remark
    // appears once.
    EXPECT_EQ(remarks->count(), 2);
    remarks->hidePopup();
}

}  // namespace
