/*
 * Drives the salesperson performance window, its detail dialog and the item edit dialog as widgets
 * over fixture shops. The tests find children by object name, press buttons, tick boxes and
 * trigger menu actions. They then read footer cells and the prompts the shop records. Modal
 * dialogs are handled by a ModalScript step that runs against the named dialog while it is open.
 * Exports are answered with a cancelled file dialog, so no file is written. Logging in as a
 * different user shows how the administrator check changes the result.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/ui/footergrid.h"
#include "reports/performance/shouhuomingxifrm.h"
#include "reports/performance/yejifrm.h"
#include "reports/performancefixture.h"
#include "reports/records/iteminfoedit.h"
#include "reports/records/wanshanfrm.h"
#include "reports/registerreportsforms.h"
#include "shell/common/formcatalog.h"
#include "support/modalscript.h"

namespace {

using Kind = SalesPerformance::Kind;

// Looks a child up by object name. If the child is missing, the failure is reported under that
// name without ending the test, and null is returned.
template <typename T>
T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString footerSum(QWidget& form, const char* grid) {
    // Footer cell 1 holds a grid's sum. Cell 0 holds the 合计 caption.
    return child<FooterGrid>(form, grid)->footerText(1);
}

// The grid's double-click on its first row, as the view reports it.
void doubleClickFirstRow(FooterGrid* grid) {
    QTableView* view = grid->view();
    ASSERT_GT(view->model()->rowCount(), 0);
    // Emits the view's signal directly, so no mouse geometry is needed. The ASSERT only ends this
    // helper early when the grid is empty.
    emit view->doubleClicked(view->model()->index(0, 0));
}

const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

}  // namespace

TEST(PerformanceForms, RegisteredAsTheMainWindowExpects) {
    FormCatalog catalog;
    registerReportsForms(catalog);
    EXPECT_TRUE(catalog.hasClass(QStringLiteral("Tyiji")));
    EXPECT_TRUE(catalog.longLivedOrder().contains(QStringLiteral("wanshan")));
    TempShop shop;
    // An owner is passed to create, but the report comes back with no parent. The unique_ptr
    // therefore has to delete it.
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> report(
        catalog.create(QStringLiteral("Tyiji"), *shop.context, owner.get()));
    ASSERT_NE(qobject_cast<Tyiji*>(report.get()), nullptr);
    EXPECT_EQ(report->parentWidget(), nullptr);  // no owner
    EXPECT_EQ(report->windowTitle(), QStringLiteral("业务员业绩汇总报表"));
    EXPECT_FALSE(report->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(report->windowFlags() & Qt::WindowMaximizeButtonHint);
}

class PerformanceWindowTest : public ::testing::Test {
  protected:
    // processEvents lets the work queued by show run before a test reads the grids.
    std::unique_ptr<Tyiji> open() {
        auto form = std::make_unique<Tyiji>(*shop.context);
        form->show();
        QApplication::processEvents();
        return form;
    }
    PerformanceShop shop;
};

TEST_F(PerformanceWindowTest, OpensOverEveryDateAndSalesperson) {
    auto form = open();
    auto* names = child<QComboBox>(*form, "ComboBox1");
    // Only the two rows of the salesperson table are offered. Names found only in the credits,
    // such as 无, are not.
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->itemText(0), QStringLiteral("张丽"));  // name order
    EXPECT_EQ(names->currentText(), QStringLiteral("张丽"));
    // With both boxes ticked, the footers span every date and every salesperson, including rows
    // with a NULL or empty name. For example, the receiving footer is 200, and the cancelled 40 is
    // left out.
    EXPECT_TRUE(child<QCheckBox>(*form, "CheckBox1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*form, "CheckBox2")->isChecked());
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker1")->date(), QDate(2026, 4, 15));
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker2")->date(), QDate(2026, 4, 15));
    // Left to right: receiving, new card, old card, goods.
    EXPECT_EQ(footerSum(*form, "DBGridEh1"), QStringLiteral("200"));
    // 120 + 220 + 60: the credited amounts, not the 350 of cash taken.
    EXPECT_EQ(footerSum(*form, "DBGridEh2"), QStringLiteral("400"));
    // 55 + 30 + 20 + 80, which includes the 无 refund and the top-up with no salesperson.
    EXPECT_EQ(footerSum(*form, "DBGridEh4"), QStringLiteral("185"));
    EXPECT_EQ(footerSum(*form, "DBGridEh3"), QStringLiteral("64.5"));
    EXPECT_EQ(child<FooterGrid>(*form, "DBGridEh1")->footerText(0), QStringLiteral("合计"));
}

TEST_F(PerformanceWindowTest, RunsWithTheTrimmedNameAndTheDates) {
    auto form = open();
    // Unticking CheckBox2 limits the run to the typed name, which is trimmed first. 张丽 over all
    // dates gives 100 + 30 + 25 = 155.
    child<QCheckBox>(*form, "CheckBox2")->setChecked(false);
    child<QComboBox>(*form, "ComboBox1")->setEditText(QStringLiteral(" 张丽  "));
    child<QPushButton>(*form, "BitBtn1")->click();
    EXPECT_EQ(child<QComboBox>(*form, "ComboBox1")->currentText(), QStringLiteral("张丽"));
    EXPECT_EQ(footerSum(*form, "DBGridEh1"), QStringLiteral("155"));

    // With the dates limited to March, 张丽 has 30 + 25 receiving, 120 new card, 55 old card and 27
    // goods.
    child<QCheckBox>(*form, "CheckBox1")->setChecked(false);
    child<QDateEdit>(*form, "DateTimePicker1")->setDate(PerformanceShop::kMarchFirst);
    child<QDateEdit>(*form, "DateTimePicker2")->setDate(PerformanceShop::kMarchLast);
    child<QPushButton>(*form, "BitBtn1")->click();
    EXPECT_EQ(footerSum(*form, "DBGridEh1"), QStringLiteral("55"));
    EXPECT_EQ(footerSum(*form, "DBGridEh2"), QStringLiteral("120"));
    EXPECT_EQ(footerSum(*form, "DBGridEh4"), QStringLiteral("55"));
    EXPECT_EQ(footerSum(*form, "DBGridEh3"), QStringLiteral("27"));
}

TEST_F(PerformanceWindowTest, TheDetailMenuRunsAgainAndShowsTheSameRows) {
    auto form = open();
    auto* button = child<QPushButton>(*form, "RzMenuButton1");
    EXPECT_EQ(button->text(), QStringLiteral("查询明细"));
    QMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->objectName() + QLatin1Char(' ') + action->text();
    EXPECT_EQ(items, (QStringList{"N1 查询收件情况明细", "N2 查询新办理会员充值明细",
                                  "N4 查询旧卡充值明细", "N3 查询商品销售明细"}));

    // The filters changed since the last run count: the summary and the list agree.
    child<QCheckBox>(*form, "CheckBox1")->setChecked(false);
    // CheckBox2 is still ticked, so every salesperson counts. BitBtn1 is not pressed before the
    // detail opens.
    child<QDateEdit>(*form, "DateTimePicker1")->setDate(PerformanceShop::kMarchFirst);
    child<QDateEdit>(*form, "DateTimePicker2")->setDate(PerformanceShop::kMarchLast);
    QString caption;
    QString footer;
    // Each then step waits for the dialog with the given name to open modally, runs the lambda on
    // it, and the lambda closes it.
    ModalScript script;
    script.then(QStringLiteral("shouhuomingxi"), [&](QDialog& window) {
        caption = window.windowTitle();
        // The detail grid's sum sits in footer cell 15. March over every salesperson gives 30 + 25
        // + 25 + 5 + 7 = 92.
        footer = child<FooterGrid>(window, "DBGridEh1")->footerText(15);
        window.close();
    });
    child<QAction>(*form, "N1")->trigger();
    EXPECT_EQ(caption, QStringLiteral("收件情况明细（双击表格导出到EXCEL）"));
    EXPECT_EQ(footer, QStringLiteral("92"));
    // Triggering N1 ran the summary again with the new filters, so its footer also shows 92.
    EXPECT_EQ(footerSum(*form, "DBGridEh1"), QStringLiteral("92"));

    script.then(QStringLiteral("shangpinmingxi"), [&](QDialog& window) {
        caption = window.windowTitle();
        window.close();
    });
    child<QAction>(*form, "N3")->trigger();
    EXPECT_EQ(caption, QStringLiteral("商品销售明细（双击表格导出到EXCEL）"));
}

TEST_F(PerformanceWindowTest, ExportsAreTheAdministratorsWithTheirPresetNames) {
    auto form = open();
    // Queues a cancel for the next file dialog, so the export records the dialog's preset name and
    // writes nothing.
    shop.prompt.answerFileCancel();
    doubleClickFirstRow(child<FooterGrid>(*form, "DBGridEh4"));
    // The detail dialog is built straight from the window's receiving rows instead of through the
    // menu.
    Tshouhuomingxi detail(*shop.context, form->detailRows(Kind::Receiving));
    detail.show();
    shop.prompt.answerFileCancel();
    doubleClickFirstRow(detail.grid());
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 2);
    EXPECT_EQ(shop.prompt.fileDialogs.at(0).fileName, QStringLiteral("业务员旧卡充值业绩汇总"));
    EXPECT_EQ(shop.prompt.fileDialogs.at(1).fileName, QStringLiteral("收件业绩明细"));

    shop.prompt.clear();
    // After logging in as 0002, both double-clicks show the error box and open no file dialog.
    // Under the shop's starting session, both reached the file dialog.
    shop.session.logIn(QStringLiteral("0002"), QString());
    doubleClickFirstRow(child<FooterGrid>(*form, "DBGridEh1"));
    doubleClickFirstRow(detail.grid());
    EXPECT_TRUE(shop.prompt.fileDialogs.isEmpty());
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    for (const auto& box : shop.prompt.shown) {
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.text, kAdministratorOnly);
        EXPECT_EQ(box.icon, Prompt::Icon::Error);
    }
}

// The item edit dialog over a stored row, with the lists the caller hands it.
class ItemEditDialogTest : public ::testing::Test {
  protected:
    ItemEditDialogTest() {
        shop.write(QStringLiteral(
            "INSERT INTO \"收衣明细\" (\"收衣单号\", \"服装类型\", \"服务项目\", \"服装颜色\", "
            "\"品牌\", \"附件\", \"备注\", \"顾客姓名\", \"联系电话\", \"撤单标志\") VALUES "
            "(5, ' 大衣 ', '水洗', ' 红色', '雅戈尔 ', NULL, '掉扣', ' 张三', '139 ', '否'), "
            "(5, '衬衫', '干洗', '白色', '', '', '', '张三', '139', '否')"));
    }
    // Dereferences the looked-up row. Id 1 is the row stored with padded values and a NULL
    // attachment.
    ItemInfoRow row(qint64 id) { return *ItemInfoEdit::row(shop.db(), id); }
    QWidget* focused() { return dialog.focusWidget(); }

    TempShop shop;
    // One dialog object is reused for every edit call within a test.
    Twanshan dialog;
};

TEST_F(ItemEditDialogTest, ShowsTheRowAndMovesOnWithEnter) {
    QStringList order;
    std::optional<ItemInfo> edited;
    ModalScript script;
    script.then(QStringLiteral("wanshan"), [&](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "Label7")->text(), QStringLiteral("大衣"));
        EXPECT_EQ(child<QLabel>(d, "Label8")->text(), QStringLiteral("水洗"));
        EXPECT_EQ(child<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("红色"));
        EXPECT_EQ(child<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("雅戈尔"));
        EXPECT_EQ(child<QComboBox>(d, "ComboBox1")->count(), 2);  // " 红色", "白色"
        // Seven presses of Enter walk the focus through the fields. The last press lands on
        // BitBtn1 and saves.
        for (int step = 0; step < 7; ++step) {
            order << d.focusWidget()->objectName();
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
    });
    // edit runs the dialog modally and returns the entered values only when the dialog is saved.
    edited = dialog.edit(row(1), ItemInfoEdit::lists(shop.db()));
    EXPECT_EQ(order, (QStringList{"ComboBox2", "ComboBox1", "ComboBox3", "Memo1", "Edit1", "Edit2",
                                  "BitBtn1"}));
    ASSERT_TRUE(edited);  // Enter on the save button saves
    EXPECT_TRUE(dialog.confirmed());
    // The padded values come back trimmed, and the NULL attachment comes back as an empty string.
    EXPECT_EQ(*edited, (ItemInfo{"红色", "雅戈尔", "", "掉扣", "张三", "139"}));
}

TEST_F(ItemEditDialogTest, SavesOneRowAndForgetsWhatWasTypedBeforeLeaving) {
    ModalScript script;
    script.then(QStringLiteral("wanshan"), [](QDialog& d) {
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("李四"));
        child<QPushButton>(d, "BitBtn3")->click();
    });
    // BitBtn3 leaves without saving, so edit returns nothing and the dialog is not confirmed.
    EXPECT_FALSE(dialog.edit(row(1), ItemInfoEdit::lists(shop.db())));
    EXPECT_FALSE(dialog.confirmed());

    QString shownName;
    // The reopened dialog shows the stored name 张三, not the 李四 typed before leaving.
    script.then(QStringLiteral("wanshan"), [&shownName](QDialog& d) {
        shownName = child<QLineEdit>(d, "Edit1")->text();
        child<QComboBox>(d, "ComboBox3")->setEditText(QStringLiteral(" 腰带 "));
        child<QPlainTextEdit>(d, "Memo1")->setPlainText(QString());
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral(" 张三丰 "));
        child<QPushButton>(d, "BitBtn1")->click();
    });
    const std::optional<ItemInfo> edited = dialog.edit(row(1), ItemInfoEdit::lists(shop.db()));
    EXPECT_EQ(shownName, QStringLiteral("张三"));
    ASSERT_TRUE(edited);
    // save writes only the row with id 1.
    ItemInfoEdit(*shop.context).save(1, *edited);

    QSqlQuery rows = shop.db().exec(QStringLiteral(
        "SELECT \"附件\", \"备注\", \"顾客姓名\", \"联系电话\" FROM \"收衣明细\" ORDER BY \"id\""));
    QStringList stored;
    while (rows.next())
        stored << QStringList{rows.value(0).toString(), rows.value(1).toString(),
                              rows.value(2).toString(), rows.value(3).toString()}
                      .join(QLatin1Char('/'));
    // The typed values are stored trimmed, and the cleared memo is stored empty. The second row
    // keeps its empty values and 张三/139.
    EXPECT_EQ(stored, (QStringList{"腰带//张三丰/139", "//张三/139"}));
}
