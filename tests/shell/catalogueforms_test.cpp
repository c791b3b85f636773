/*
 * Checks the catalogue list and editor forms against a `TempShop` whose catalogue tables the
 * fixture empties first. The forms covered are the item list's footer and header sorting, its
 * export to an xls sheet, the new and modify item editors, the add-colour dialog, the tabbed
 * window built through `FormCatalog`, and which row is current after successive deletes.
 * `seedItems` fills the item and service tables in one transaction. `cell` reads stored values
 * back from a grid's model. Each test drives a form through its accessors and buttons, then judges
 * the outcome by `shop.prompt`, `shop.db()` and `shop.count`.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/db/boundquerymodel.h"
#include "platform/export/xlssheet.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/refreshingcombobox.h"
#include "shell/catalogues/attributelist.h"
#include "shell/catalogues/itementryfields.h"
#include "shell/catalogues/meixieleixingfrm.h"
#include "shell/catalogues/xiangmufrm.h"
#include "shell/catalogues/xinxiangmufrm.h"
#include "shell/catalogues/xinyansefrm.h"
#include "shell/catalogues/xiugaileixingfrm.h"
#include "shell/catalogues/yewuyuanfrm.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "shell/tags/xiepaifrm.h"
#include "support/tempshop.h"

namespace {

// Each test gets a fresh shop. The constructor empties the catalogue tables, so the row counts and
// first rows below come only from what each test writes.
struct CatalogueFormsTest : ::testing::Test {
    TempShop shop;

    CatalogueFormsTest() { shop.emptyTables(TempShop::catalogueTables()); }

    // Item i goes to 干洗 when i is odd and to 水洗 when even, is named 物品i with code i, and costs
    // 1000.5 - i: i = 1 gives 999.5, i = 2 gives 998.5, i = 300 gives 700.5. Only i = 7 gets
    // initials "BCS", all others "WP", so a search for "CS" matches one row.
    void seedItems(int count) {
        Tx tx(shop.db());
        for (int i = 1; i <= count; ++i)
            tx.exec(
                "INSERT INTO \"服装类型\" (\"服务项目\", \"服装类型\", \"价格\", \"编号\", "
                "\"享受折扣\", "
                "\"类型拼音\", \"项目拼音\") VALUES (?, ?, ?, ?, 1, ?, ?)",
                {i % 2 ? "干洗" : "水洗", QString("物品%1").arg(i), 1000.5 - i, QString::number(i),
                 i == 7 ? "BCS" : "WP", "GX"});
        // The two services go in the same transaction as the items and become visible together at
        // `commit()`.
        tx.exec(
            "INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES ('干洗', 'GX'), ('水洗', "
            "'SX')");
        tx.commit();
    }
    // Reads from the model's record rather than the view, so the result is the stored value and
    // not any display formatting.
    QString cell(FooterGrid* grid, int row, const QString& field) {
        return grid->model()->record(row).value(field).toString();
    }
};

// With 300 rows the footer still reports all 300. The price column shows the title "价格（元）" and
// 999.5 for the first row. The first header click sorts prices ascending, putting 物品300 (700.5)
// first. The second click sorts descending, putting 物品1 (999.5) first, and the running statement
// ends in `DESC`.
TEST_F(CatalogueFormsTest, ListFooterCountsEveryRowAndTitlesSort) {
    seedItems(300);
    Tmeixieleixing form(*shop.context, nullptr);
    form.show();
    FooterGrid* grid = form.grid();
    EXPECT_EQ(form.windowTitle(), QString("设置服务项目-物品名称-价格"));
    EXPECT_EQ(grid->footerText(0), QString("合计数量"));
    EXPECT_EQ(grid->footerText(1), QString("300"));
    EXPECT_EQ(cell(grid, 0, "服装类型"), QString("物品1"));
    EXPECT_EQ(grid->view()
                  ->model()
                  ->headerData(grid->model()->record().indexOf("价格"), Qt::Horizontal)
                  .toString(),
              QString("价格（元）"));
    EXPECT_EQ(
        grid->view()->model()->index(0, grid->model()->record().indexOf("价格")).data().toString(),
        QString("999.5"));

    const int priceColumn = grid->model()->record().indexOf("价格");
    emit grid->view()->horizontalHeader()->sectionClicked(priceColumn);
    EXPECT_EQ(cell(grid, 0, "服装类型"), QString("物品300"));
    emit grid->view()->horizontalHeader()->sectionClicked(priceColumn);
    EXPECT_EQ(cell(grid, 0, "服装类型"), QString("物品1"));
    EXPECT_TRUE(grid->runningStatement().endsWith("ORDER BY \"价格\" DESC"));

    // Only 物品7 has initials containing "CS", so the footer count drops to 1 and it becomes the
    // first row.
    form.searchEdit()->setText("CS");
    EXPECT_EQ(grid->footerText(1), QString("1"));
    EXPECT_EQ(cell(grid, 0, "服装类型"), QString("物品7"));
}

// The prompt answers the file dialog with a path that has no extension, and the export adds
// ".xls". All 300 rows are written, not only those the grid has fetched. A discount flag of 1 is
// written as "是", and the written file is opened once.
TEST_F(CatalogueFormsTest, ExportWritesAllRowsNotOnlyTheFetchedOnes) {
    seedItems(300);
    Tmeixieleixing form(*shop.context, nullptr);
    form.show();
    const QString path = shop.dir.filePath("list");
    shop.prompt.answerFile(path);
    form.exportGrid();
    const XlsSheet sheet = XlsSheet::read(path + ".xls", "sheet1");
    EXPECT_EQ(sheet.titles,
              (QStringList{"服务项目", "物品名称", "价格（元）", "快捷编号", "是否享受折扣"}));
    ASSERT_EQ(sheet.rows.size(), 300);
    EXPECT_EQ(sheet.rows.at(0), (QStringList{"干洗", "物品1", "999.5", "1", "是"}));
    EXPECT_EQ(shop.desktop.opened, QStringList{path + ".xls"});

    // After logging in as operator 0002 the export is refused with the administrator-only message.
    shop.session.logIn("0002", "");
    form.exportGrid();
    EXPECT_EQ(shop.prompt.shown.last().text,
              QString("只有系统管理员有导出数据的权限！请用系统管理员身份登陆后进行操作！"));
}

// The service and item names fill their initials fields. On save the quick code " 7 " is trimmed
// to "7" even though the price "5-3" is refused. Focus then goes to the price field and nothing is
// written.
TEST_F(CatalogueFormsTest, NewItemEditorFillsInitialsRefusesBadPricesAndKeepsTheService) {
    int refreshed = 0;
    Txinxiangmu form(*shop.context, [&] { ++refreshed; });
    form.show();
    ItemEntryFields* f = form.fields();
    f->serviceBox()->setEditText("干洗");
    f->itemBox()->setEditText("白衬衫");
    EXPECT_EQ(f->serviceInitialsEdit()->text(), QString("GX"));
    EXPECT_EQ(f->itemInitialsEdit()->text(), QString("BCS"));
    f->quickCodeEdit()->setText(" 7 ");
    f->priceEdit()->setText("5-3");
    form.save();
    EXPECT_EQ(shop.prompt.shown.last().text, QString("价格必须是一个数字，例如：1、23、34.8！"));
    EXPECT_EQ(form.focusWidget(), f->priceEdit());
    EXPECT_EQ(f->quickCodeEdit()->text(), QString("7"));
    EXPECT_EQ(shop.count("服装类型"), 0);

    // A valid save stores `享受折扣` as 0 for the no-discount choice and calls the refresh callback
    // once. It keeps the service, its initials and the discount choice, clears the item and price,
    // and focuses the item box ready for the next item of the same service.
    f->priceEdit()->setText("34.8");
    f->noDiscountButton()->setChecked(true);
    form.save();
    EXPECT_EQ(shop.prompt.shown.last().text, QString("增加服务项目-物品名称-价格成功！"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(
        shop.db().scalar("SELECT \"享受折扣\" FROM \"服装类型\" WHERE \"编号\" = '7'").toInt(), 0);
    EXPECT_EQ(f->serviceBox()->currentText(), QString("干洗"));
    EXPECT_EQ(f->serviceInitialsEdit()->text(), QString("GX"));
    EXPECT_TRUE(f->itemBox()->currentText().isEmpty());
    EXPECT_TRUE(f->priceEdit()->text().isEmpty());
    EXPECT_TRUE(f->noDiscountButton()->isChecked());
    EXPECT_EQ(form.focusWidget(), f->itemBox());

    // Enter moves on: item, quick code, price, the discount choice.
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), f->quickCodeEdit());
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), f->noDiscountButton());

    // Choosing a discount moves on to the save button, and Enter there saves.
    f->itemBox()->setEditText("黑衬衫");
    f->quickCodeEdit()->setText("8");
    f->priceEdit()->setText("20");
    f->discountButton()->click();
    EXPECT_EQ(form.focusWidget(), form.findChild<QPushButton*>("BitBtn1"));
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(shop.count("服装类型"), 2);
}

// Opening the list makes row 0 current, so `prepareModify` succeeds without a click. Row 1 is 物品2:
// even, so 水洗, code "2", price 1000.5 - 2 = 998.5. Saving price 12 with no discount updates that
// row in the database and in the grid.
TEST_F(CatalogueFormsTest, ModifyEditorSavesTheCurrentRowAndKeepsItsOldValues) {
    seedItems(3);
    Tmeixieleixing list(*shop.context, nullptr);
    list.show();
    Txiugaileixing* modify = list.modifyForm();
    // The first row is current as soon as the list opens, without a click.
    ASSERT_TRUE(list.prepareModify());
    EXPECT_EQ(modify->OldItemName, QString("物品1"));

    list.grid()->view()->selectRow(1);
    ASSERT_TRUE(list.prepareModify());
    EXPECT_EQ(modify->OldItemName, QString("物品2"));
    EXPECT_EQ(modify->OldService, QString("水洗"));
    EXPECT_EQ(modify->OldQuickCode, QString("2"));
    EXPECT_EQ(modify->fields()->priceEdit()->text(), QString("998.5"));

    modify->fields()->priceEdit()->setText("12");
    modify->fields()->noDiscountButton()->setChecked(true);
    modify->save();
    EXPECT_EQ(shop.prompt.shown.last().text, QString("修改服务项目/物品名称/价格成功！"));
    EXPECT_EQ(shop.db().scalar("SELECT \"价格\" FROM \"服装类型\" WHERE \"编号\" = '2'").toDouble(),
              12.0);
    EXPECT_EQ(
        shop.db().scalar("SELECT \"享受折扣\" FROM \"服装类型\" WHERE \"编号\" = '2'").toInt(), 0);
    EXPECT_EQ(list.grid()
                  ->view()
                  ->model()
                  ->index(1, list.grid()->model()->record().indexOf("价格"))
                  .data()
                  .toString(),
              QString("12"));
}

// The initials field follows the name, spaces included: "  深蓝色 " gives "  SLS ". The user-edited "
// SL " is stored as "SL", and the query by the bare name shows the name is stored trimmed too.
// After a save the dialog stays open, clears both fields and refocuses the name.
TEST_F(CatalogueFormsTest, AddDialogStoresTheInitialsAsLeftAndStaysOpen) {
    int refreshed = 0;
    Txinyanse dialog(*shop.context, [&] { ++refreshed; });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("新增颜色"));
    dialog.nameEdit()->setText("  深蓝色 ");
    EXPECT_EQ(dialog.initialsEdit()->text(), QString("  SLS "));
    dialog.initialsEdit()->setText(" SL ");
    dialog.save();
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"拼音\" FROM \"服装颜色\" WHERE \"服装颜色\" = '深蓝色'")
                  .toString(),
              QString("SL"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(dialog.nameEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.initialsEdit()->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit());

    // "深蓝色 " equals the stored name once trimmed, so it is refused as existing. The name field is
    // cleared and the table still holds one row.
    dialog.nameEdit()->setText("深蓝色 ");
    dialog.save();
    EXPECT_EQ(shop.prompt.shown.last().text, QString("此颜色已经存在！"));
    EXPECT_TRUE(dialog.nameEdit()->text().isEmpty());
    EXPECT_EQ(shop.count("服装颜色"), 1);
}

// Both list classes are registered. "Txiangmu" is created through the catalog with no parent and
// owned by the `unique_ptr`, and it has four tabs in this order.
TEST_F(CatalogueFormsTest, WordListWindowHasItsTabsAndIsRegistered) {
    FormCatalog catalog;
    registerShellForms(catalog);
    EXPECT_TRUE(catalog.hasClass("Tmeixieleixing"));
    ASSERT_TRUE(catalog.hasClass("Txiangmu"));
    std::unique_ptr<QWidget> widget(catalog.create("Txiangmu", *shop.context, nullptr));
    auto* window = qobject_cast<Txiangmu*>(widget.get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QString("颜色/备注(瑕疵)/品牌/附件设置"));
    QStringList tabs;
    for (int i = 0; i < window->tabs()->count(); ++i) tabs << window->tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"颜色设置", "备注(瑕疵)设置", "品牌设置", "附件设置"}));

    // The brand row is written before `show()`, so the grid on tab 2 loads it even though tab 0 is
    // current. Deleting it after one queued OK empties that grid.
    shop.write("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('Nike', 'Nike')");
    window->show();
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
    EXPECT_EQ(window->grid(2)->rowCount(), 1);
    window->grid(2)->view()->selectRow(0);
    shop.prompt.answerOk();
    window->deleteOne(2);
    EXPECT_EQ(window->grid(2)->rowCount(), 0);
}

// Deleting one row after another: the row that takes the deleted one's place is
// current next, and after the last row the new last row.
TEST_F(CatalogueFormsTest, AfterADeleteTheNextRowIsCurrentForTheNextDelete) {
    // `open` creates each form with `new`; the `unique_ptr` in the loop takes ownership. `grid`
    // casts back to the concrete form to reach its grid.
    struct Case {
        const char* name;
        const char* rows;  // three rows, in the order listed
        std::function<QWidget*(Context&)> open;
        std::function<FooterGrid*(QWidget*)> grid;
        const char* deleteButton;  // a button, or else the action named
    };
    // Explicit ids 1 to 3 let the checks name the current row by id, whatever order each grid
    // sorts by.
    const Case cases[] = {
        {"服务项目-物品名称-价格",
         "INSERT INTO \"服装类型\" (\"id\", \"服务项目\", \"服装类型\", \"价格\", \"编号\") "
         "VALUES (1, '干洗', 'A', 1, '1'), (2, '干洗', 'B', 1, '2'), (3, '干洗', 'C', 1, '3')",
         [](Context& c) { return new Tmeixieleixing(c, nullptr); },
         [](QWidget* w) { return static_cast<Tmeixieleixing*>(w)->grid(); }, "N1"},
        {"颜色",
         "INSERT INTO \"服装颜色\" (\"id\", \"服装颜色\") VALUES (1, 'A'), (2, 'B'), (3, 'C')",
         [](Context& c) { return new Txiangmu(c); },
         [](QWidget* w) { return static_cast<Txiangmu*>(w)->grid(0); }, "BitBtn2"},
        {"业务员",
         "INSERT INTO \"业务员\" (\"id\", \"业务员\") VALUES (1, 'A'), (2, 'B'), (3, 'C')",
         [](Context& c) { return new Tyewuyuan(c); },
         [](QWidget* w) { return static_cast<Tyewuyuan*>(w)->grid(); }, "BitBtn2"},
        {"牌号",
         "INSERT INTO \"鞋牌\" (\"id\", \"鞋牌\", \"状态1\", \"状态2\") VALUES "
         "(1, 'A', 0, 0), (2, 'B', 0, 0), (3, 'C', 0, 0)",
         [](Context& c) { return new Txiepai(c); },
         [](QWidget* w) { return static_cast<Txiepai*>(w)->grid(); }, "deleteSelectedTagAction"},
    };
    // Each case empties `业务员` and `鞋牌` and then writes its own three rows, so every window opens
    // on exactly three.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.emptyTables({QStringLiteral("业务员"), QStringLiteral("鞋牌")});
        shop.write(QString::fromUtf8(c.rows));
        const std::unique_ptr<QWidget> window(c.open(*shop.context));
        window->show();
        FooterGrid* grid = c.grid(window.get());
        ASSERT_EQ(grid->rowCount(), 3);
        // Each delete clears the prompt record and queues exactly one OK for its confirmation. It
        // clicks the button of that object name if there is one, and otherwise triggers the action
        // of that name.
        auto deleteCurrent = [&] {
            shop.prompt.clear();
            shop.prompt.answerOk();  // the question each asks
            const QString name = QString::fromLatin1(c.deleteButton);
            if (auto* button = window->findChild<QPushButton*>(name))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                window->findChild<QAction*>(name)->trigger();
        };
        // Trace: rows have ids 1, 2, 3 and current row 1 is id 2. Deleting it leaves ids 1, 3 with
        // index 1, now id 3, current. Deleting that last row makes the new last row, index 0 and
        // id 1, current.
        grid->setCurrentRow(1);
        deleteCurrent();
        // Passes only if the queued OK was used, that is, the delete asked its question.
        shop.prompt.expectAllAnswered();
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(grid->currentValue(QStringLiteral("id")).toInt(), 3);
        deleteCurrent();
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentValue(QStringLiteral("id")).toInt(), 1);
    }
}

}  // namespace
