/*
 * Tests the item catalogue against a temporary shop database. Each fixture empties the catalogue
 * tables, drives checks and writes through ItemCatalogue, then reads the item-type and service
 * tables back with direct SQL. Refusals are checked for their text, the field they focus and what
 * they clear. Writes are checked for how item rows share, move and drop their service rows.
 * Deletion is tried under different logged-in operators with queued prompt answers. The import
 * tests write a small xls sheet into the shop folder and read it back through importSheet.
 */
#include "shell/catalogues/itemcatalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "platform/export/sheetimporterror.h"
#include "platform/export/xlsworkbook.h"
#include "support/tempshop.h"

namespace {

using Field = CatalogRefusal::Field;

struct ItemCatalogueTest : ::testing::Test {
    TempShop shop;
    // Declared after shop, so the shop context already exists when the catalogue is built from it.
    ItemCatalogue catalogue{*shop.context};

    // Runs after both members are built, so every test starts from empty catalogue tables and
    // service ids start over.
    ItemCatalogueTest() { shop.emptyTables(TempShop::catalogueTables()); }

    ItemEntry entry(const QString& service, const QString& item, const QString& code,
                    const QString& price, const QString& serviceInitials = "SI") {
        // Item initials are always "II"; only the service initials can be chosen, and they are
        // what the service-sharing tests compare.
        return {service, serviceInitials, item, "II", code, price, true};
    }
    void add(const ItemEntry& e) {
        // A failed ASSERT here leaves only this helper, so addNew is skipped but the calling test
        // goes on; the message shows the refusal text.
        ASSERT_FALSE(catalogue.checkNew(e)) << catalogue.checkNew(e)->text.toStdString();
        catalogue.addNew(e);
    }
    qint64 idOf(const QString& item) {
        return shop.db()
            .scalar("SELECT id FROM \"服装类型\" WHERE \"服装类型\" = ?", {item})
            .toLongLong();
    }
    ItemKey keyOf(const QString& item) {
        QSqlQuery q = shop.db().exec(
            "SELECT id, \"服装类型\", \"服务项目\", \"编号\" FROM \"服装类型\" WHERE \"服装类型\" "
            "= ?",
            {item});
        // With no matching row the values read below are invalid and give a zero id and empty
        // strings.
        EXPECT_TRUE(q.next());
        return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toString()};
    }
    QStringList services() {
        QStringList names;
        QSqlQuery q = shop.db().exec("SELECT \"服务项目\" FROM \"服务项目\" ORDER BY id");
        while (q.next()) names << q.value(0).toString();
        return names;
    }
};

TEST_F(ItemCatalogueTest, NewItemRefusalsWriteNothing) {
    add(entry("干洗", "西服", "1", "25"));
    // Each case breaks exactly one rule of an otherwise valid new entry; the duplicate cases
    // collide with the 干洗/西服 row and code "1" added just above.
    struct Case {
        ItemEntry e;
        QString text;
        Field focus;
        bool clears;
    };
    const QList<Case> cases{
        {entry("", "大衣", "2", "1"), "服务项目不能为空！", Field::Service, false},
        {entry("干洗", "", "2", "1"), "物品名称不能为空！", Field::Item, false},
        {entry("干洗", "西服", "2", "1"), "该服务项目/物品名称已经存在！", Field::Item, true},
        {entry("干洗", "大衣", "", "1"), "必须输入一个快捷编号！", Field::QuickCode, false},
        {entry("干洗", "大衣", "1", "1"), "该快捷编号已经存在！", Field::QuickCode, true},
        {entry("干洗", "大衣", "2", ""), "必须输入一个价格！", Field::Price, false},
        {entry("干洗", "大衣", "2", "5-3"), "价格必须是一个数字，例如：1、23、34.8！", Field::Price,
         false},
        {entry("干洗", "大衣", "2", "-"), "价格必须是一个数字，例如：1、23、34.8！", Field::Price,
         false},
        {entry("干洗", "大衣", "2", "1.2.3"), "价格必须是一个数字，例如：1、23、34.8！",
         Field::Price, false},
    };
    // Only checkNew is called, never addNew, so the row count below shows that refusing writes
    // nothing.
    for (const Case& c : cases) {
        const auto refusal = catalogue.checkNew(c.e);
        ASSERT_TRUE(refusal) << c.text.toStdString();
        EXPECT_EQ(refusal->text, c.text);
        EXPECT_EQ(refusal->focus, c.focus) << c.text.toStdString();
        EXPECT_EQ(refusal->clearFocused, c.clears) << c.text.toStdString();
    }
    EXPECT_EQ(shop.count("服装类型"), 1);
}

TEST_F(ItemCatalogueTest, NewItemsShareTheirServiceRowAndKeepQuotes) {
    // "0" is accepted for a new item, while checkModify refuses it further down.
    add(entry("干洗", "西服", "0", "25", "GX"));  // "0" is a valid code for a new item
    add(entry("干洗", "O'Neil's \"大衣\"", "2", "34.80", "other initials"));
    // The second item reuses the service row, which keeps the initials of the first add ("GX"),
    // not "other initials".
    EXPECT_EQ(services(), QStringList{"干洗"});
    EXPECT_EQ(shop.db().scalar("SELECT \"项目拼音\" FROM \"服务项目\"").toString(), QString("GX"));
    // The price typed as "34.80" reads back as the number 34.8.
    EXPECT_EQ(shop.db().scalar("SELECT \"价格\" FROM \"服装类型\" WHERE \"编号\" = '2'").toDouble(),
              34.8);
    EXPECT_EQ(shop.prompt.texts(), (QStringList{"增加服务项目-物品名称-价格成功！",
                                                "增加服务项目-物品名称-价格成功！"}));
    EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Information);
}

TEST_F(ItemCatalogueTest, ModifyRules) {
    add(entry("干洗", "西服", "1", "25"));
    add(entry("干洗", "大衣", "2", "30"));
    add(entry("水洗", "衬衫", "3", "8"));

    // Unchanged pair and code: the row is not its own duplicate.
    ItemKey coat = keyOf("大衣");
    // The key passed in is the row being edited, so its own pair and code do not count as
    // duplicates.
    EXPECT_FALSE(catalogue.checkModify(entry("干洗", "大衣", "2", "31"), coat));

    const auto zero = catalogue.checkModify(entry("干洗", "大衣", "0", "31"), coat);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->text, QString("快捷编号不能空白！"));
    EXPECT_TRUE(zero->clearFocused);

    // A pair clash with another row asks the form to clear both service and item, not just the
    // focused field.
    const auto pair = catalogue.checkModify(entry("干洗", "西服", "2", "31"), coat);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->text, QString("该服务项目/物品名称已经存在！"));
    EXPECT_TRUE(pair->clearServiceAndItem);
    EXPECT_EQ(catalogue.checkModify(entry("干洗", "大衣", "3", "31"), coat)->text,
              QString("该快捷编号已经存在！"));
    EXPECT_EQ(catalogue.checkModify(entry("干洗", "", "2", "31"), coat)->text,
              QString("物品名称不能为空！"));
    EXPECT_EQ(catalogue.checkModify(entry("干洗", "大衣", "2", ""), coat)->text,
              QString("价格不能为空！"));
    EXPECT_EQ(catalogue.checkModify(entry("干洗", "大衣", "2", "1.2.3"), coat)->focus,
              Field::Price);

    // Moving one of two items keeps the old service; moving the only one drops it.
    catalogue.modify(entry("皮具", "大衣", "2", "31", "PJ"), coat);
    // 干洗 still holds 西服, so it stays; 皮具 is new and comes last because the list is ordered by id.
    EXPECT_EQ(services(), (QStringList{"干洗", "水洗", "皮具"}));
    // The key is read before the call, while 衬衫 is still the only item under 水洗, so that service
    // row is dropped.
    catalogue.modify(entry("皮具", "衬衫", "3", "8", "PJ"), keyOf("衬衫"));
    EXPECT_EQ(services(), (QStringList{"干洗", "皮具"}));
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"价格\" FROM \"服装类型\" WHERE \"服装类型\" = '大衣'")
                  .toDouble(),
              31.0);

    // Service initials edited without a change of service: only the item's row changes.
    catalogue.modify(entry("干洗", "西服", "1", "25", "NEW"), keyOf("西服"));
    // The service row keeps the "SI" from its first add; only the item row takes the new initials.
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"项目拼音\" FROM \"服务项目\" WHERE \"服务项目\" = '干洗'")
                  .toString(),
              QString("SI"));
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"项目拼音\" FROM \"服装类型\" WHERE \"服装类型\" = '西服'")
                  .toString(),
              QString("NEW"));
}

TEST_F(ItemCatalogueTest, DeleteOneNeedsTheAdministratorAndKeepsSharedServices) {
    add(entry("干洗", "西服", "1", "25"));
    add(entry("干洗", "大衣", "2", "30"));
    add(entry("水洗", "衬衫", "3", "8"));
    shop.prompt.clear();

    // No selected id ends the call before any box is shown.
    EXPECT_FALSE(catalogue.deleteOne(std::nullopt).done());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    // Operator "0002" is not the administrator, so deletion is refused with an error box before
    // any question.
    shop.session.logIn("0002", "");
    EXPECT_FALSE(catalogue.deleteOne(idOf("西服")).done());
    EXPECT_EQ(shop.prompt.texts(), QStringList{ItemCatalogue::kDeleteRefusal});
    EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Error);

    shop.session.logIn(Session::kAdministratorCode, "");
    shop.prompt.answerCancel();
    // Cancelling the confirmation leaves all three items.
    EXPECT_FALSE(catalogue.deleteOne(idOf("西服")).done());
    EXPECT_EQ(shop.count("服装类型"), 3);

    shop.prompt.answerOk();
    // 干洗 survives because 大衣 still uses it.
    EXPECT_TRUE(catalogue.deleteOne(idOf("西服")).done());
    EXPECT_EQ(services(), (QStringList{"干洗", "水洗"}));
    shop.prompt.answerOk();
    EXPECT_TRUE(catalogue.deleteOne(idOf("衬衫")).done());
    EXPECT_EQ(services(), QStringList{"干洗"});
    // The last box is the confirmation itself, so deleting one item shows nothing after it.
    EXPECT_EQ(shop.prompt.shown.last().text,
              QString("确实删除该服务项目-物品名称-价格？该操作不可恢复！请谨慎操作！"));
}

TEST_F(ItemCatalogueTest, DeleteAllAndDiscountFlags) {
    add(entry("干洗", "西服", "1", "25"));
    catalogue.setDiscount(idOf("西服"), false);
    EXPECT_EQ(shop.db().scalar("SELECT \"享受折扣\" FROM \"服装类型\"").toInt(), 0);
    // No check follows this call, so it only has to run without throwing.
    catalogue.setDiscount(std::nullopt, true);

    shop.session.logIn("0002", "");
    EXPECT_FALSE(catalogue.deleteAll().done());
    shop.session.logIn(Session::kAdministratorCode, "");
    // The refused attempt's boxes are cleared, so only the question and the success box of the
    // administrator's run are compared.
    shop.prompt.clear();
    shop.prompt.answerOk();
    EXPECT_TRUE(catalogue.deleteAll().done());
    EXPECT_EQ(shop.count("服装类型"), 0);
    EXPECT_EQ(shop.count("服务项目"), 0);
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{"确实删除全部服务项目-物品名称-价格？该操作不可恢复！请谨慎操作！",
                           "删除全部服务项目-物品名称-价格成功！"}));
}

// Items are read back through the statement searchStatement returns, with its values bound, so the
// text never becomes part of the SQL.
TEST_F(ItemCatalogueTest, SearchMatchesNamesAndInitialsButNotQuickCodes) {
    add({"干洗", "GX", "白衬衫", "BCS", "77", "8", true});
    add({"水洗", "SX", "100%羊毛", "YM", "78", "9", true});
    auto found = [&](const QString& text) {
        const auto s = ItemCatalogue::searchStatement(text);
        QStringList items;
        QSqlQuery q = shop.db().exec(s.sql, s.values);
        while (q.next()) items << q.value("服装类型").toString();
        return items;
    };
    // "CS" matches inside the item initials "BCS", and "SX" matches the service initials.
    EXPECT_EQ(found("CS"), QStringList{"白衬衫"});
    EXPECT_EQ(found("衬"), QStringList{"白衬衫"});
    EXPECT_EQ(found("SX"), QStringList{"100%羊毛"});
    // Quick codes are not searched, so "77" finds nothing.
    EXPECT_TRUE(found("77").isEmpty());
    EXPECT_EQ(found("0%"), QStringList{"100%羊毛"});
    // A lone quote is matched as a plain character and finds no item.
    EXPECT_TRUE(found("'").isEmpty());
}

struct ItemImportTest : ItemCatalogueTest {
    // Every call overwrites the same 服务项目.xls in the shop folder; the file is closed when QFile
    // goes out of scope at return.
    QString writeSheet(const QStringList& titles, const QList<QVariantList>& rows) {
        const QString path = shop.dir.filePath("服务项目.xls");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(XlsWorkbook::file({titles, rows}, "Sheet1"));
        return path;
    }
    const QStringList sheetTitles{"服务项目",     "服务项目拼音", "物品名称",
                                  "物品名称拼音", "快捷编号",     "价格"};
};

TEST_F(ItemImportTest, ImportsEveryKeyedRowWithDuplicatesAndEmptyPricesAsZero) {
    add({"干洗", "GX", "西服", "XF", "1", "25", false});
    // Row 1 repeats the existing item with a trailing blank on the service; row 2 has no item name
    // and an empty price; row 3 has no service; row 4 has a text code.
    const QString path = writeSheet(sheetTitles, {{"干洗 ", "GX", "西服", "XF", 1.0, 25.0},
                                                  {"水洗", "SX", "", "", 2.0, QString()},
                                                  {QString(), "", "无服务", "", 3.0, 1.0},
                                                  {"水洗", "SX", "衬衫", "CS", "A3", 8.5}});
    // Three rows are imported: the one without a service is skipped, and its 无服务 item never
    // reaches the table, as the count of 4 shows.
    EXPECT_EQ(catalogue.importSheet(path, "sheet1"), 3);
    EXPECT_EQ(services(), (QStringList{"干洗", "水洗"}));
    EXPECT_EQ(shop.count("服装类型"), 4);
    // The numeric code 1.0 is stored as the text '1', and the repeated row is added, not merged.
    EXPECT_EQ(shop.db().scalar("SELECT COUNT(*) FROM \"服装类型\" WHERE \"编号\" = '1'").toInt(),
              2);
    EXPECT_EQ(shop.db().scalar("SELECT \"价格\" FROM \"服装类型\" WHERE \"编号\" = '2'").toDouble(),
              0.0);
    // The imported row has the discount flag set, while the hand-added row was given false.
    EXPECT_EQ(
        shop.db().scalar("SELECT \"享受折扣\" FROM \"服装类型\" WHERE \"编号\" = 'A3'").toInt(), 1);
    EXPECT_EQ(
        shop.db().scalar("SELECT \"价格\" FROM \"服装类型\" WHERE \"编号\" = 'A3'").toDouble(),
        8.5);
}

TEST_F(ItemImportTest, AMissingColumnWritesNothingAndABadRowStopsThere) {
    QStringList noCode = sheetTitles;
    noCode.removeAt(4);
    const QString path = writeSheet(noCode, {{"干洗", "GX", "西服", "XF", 25.0}});
    // The missing quick-code column is caught before anything is written, services included.
    EXPECT_THROW(catalogue.importSheet(path, "sheet1"), SheetImportError);
    EXPECT_EQ(shop.count("服装类型") + shop.count("服务项目"), 0);

    const QString bad = writeSheet(sheetTitles, {{"干洗", "GX", "西服", "XF", 1.0, 25.0},
                                                 {"水洗", "SX", "衬衫", "CS", 2.0, "1.2.3"},
                                                 {"皮具", "PJ", "皮鞋", "PX", 3.0, 9.0}});
    // The price "1.2.3" stops the import at row 2; row 1 stays written and row 3 is never reached.
    EXPECT_THROW(catalogue.importSheet(bad, "sheet1"), SheetImportError);
    EXPECT_EQ(services(), QStringList{"干洗"});
    EXPECT_EQ(shop.count("服装类型"), 1);
}

TEST_F(ItemImportTest, TheShippedTemplateImports) {
    // An empty sheet name is given, and the shipped template must still yield at least one row.
    EXPECT_GT(catalogue.importSheet(shop.paths.shareFile("服务项目.xls"), ""), 0);
    EXPECT_GT(shop.count("服务项目"), 0);
}

}  // namespace
