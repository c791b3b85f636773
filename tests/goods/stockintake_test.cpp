/*
 * Tests `StockIntake`, which saves new goods with their first intake and adds intakes to listed
 * goods. It also covers the goods code look-up and the relative stock change in `GoodsStock::add`.
 * Each test builds a fresh `GoodsShop`, feeds an `IntakeEntry` and reads the result through
 * `answer()`. It then checks the prompts shown and the rows in 商品管理 and 商品入库记录. Refusals must show
 * one box and write nothing. Database faults must throw `DbError` and roll back both tables.
 */
#include "goods/stock/stockintake.h"

#include <gtest/gtest.h>

#include "goods/goodsfixture.h"
#include "goods/stock/goodscatalogue.h"
#include "goods/stock/goodsstock.h"

namespace {

// What the dialogs make of an intake's answer.
enum class Result { Saved, FocusCode, FocusName, Failed };

// A done outcome counts as saved even if it also names a focus. Any focus other than the code or
// name field maps to Failed.
Result answer(const StockIntake::Result& result) {
    if (result.outcome.done()) return Result::Saved;
    if (result.outcome.focus() == StockIntake::codeField()) return Result::FocusCode;
    if (result.outcome.focus() == StockIntake::nameField()) return Result::FocusName;
    return Result::Failed;
}

// `storedCode` is the code expected after trimming, and `stock` is both the new row's quantity and
// the intake's quantity.
struct NewGoodsCase {
    const char* name;
    const char* code;
    const char* cost;
    const char* sale;
    const char* quantity;
    const char* storedCode;
    double totalCost;
    double totalSale;
    double stock;
};

// Trimming keeps inner spaces, so "  G 1 " is stored as "G 1". An empty quantity saves as 0, and a
// negative first intake gives 0.1 × -3 = -0.3 and 0.3 × -3 = -0.9.
const NewGoodsCase kNewGoods[] = {
    {"empty_quantity", "G1", "2.5", "4", "", "G1", 0, 0, 0},
    {"totals", "G1", "2.5", "4", "3", "G1", 7.5, 12, 3},
    {"code_trimmed", "  G 1 ", " 2.5", "4 ", " 3 ", "G 1", 7.5, 12, 3},
    {"negative_first_intake", "G1", "0.1", "0.3", "-3", "G1", -0.3, -0.9, -3},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const NewGoodsCase& c, std::ostream* os) { *os << c.name; }

class NewGoods : public ::testing::TestWithParam<NewGoodsCase> {};

TEST_P(NewGoods, WritesTheIntakeAndTheGoodsRow) {
    const NewGoodsCase& c = GetParam();
    GoodsShop shop;
    // The name " 毛巾 " is passed padded so the test can check that it is stored trimmed.
    IntakeEntry entry = shop.entry(c.code, QStringLiteral(" 毛巾 "), c.cost, c.sale, c.quantity);
    const StockIntake::Result saved = StockIntake(*shop.context).createGoods(entry);
    ASSERT_EQ(answer(saved), Result::Saved);
    entry = saved.entry;
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    EXPECT_EQ(entry.code, QString(c.storedCode));  // the dialog shows what was saved
    EXPECT_EQ(entry.name, QStringLiteral("毛巾"));
    // Even an empty typed quantity comes back non-empty, because the form shows the saved value.
    EXPECT_FALSE(entry.quantity.isEmpty());
    EXPECT_EQ(shop.count("商品管理"), 1);
    EXPECT_EQ(shop.count("商品入库记录"), 1);
    EXPECT_EQ(shop.goods(c.storedCode, "数量").toDouble(), c.stock);
    EXPECT_EQ(shop.goods(c.storedCode, "商品名称").toString(), QStringLiteral("毛巾"));
    EXPECT_EQ(shop.goods(c.storedCode, "单位").toString(), QStringLiteral("个"));
    EXPECT_EQ(shop.lastIntake("商品编号").toString(), QString(c.storedCode));
    EXPECT_DOUBLE_EQ(shop.lastIntake("总进价").toDouble(), c.totalCost);
    EXPECT_DOUBLE_EQ(shop.lastIntake("总售价").toDouble(), c.totalSale);
    EXPECT_EQ(shop.lastIntake("数量").toDouble(), c.stock);
    EXPECT_EQ(shop.lastIntake("日期").toString(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(shop.lastIntake("经手人").toString(), QStringLiteral("0001"));
    EXPECT_EQ(shop.lastIntake("备注").toString(), QStringLiteral("进货"));
}

// Each instance is named by the case's name field, as in
// NewGoods/WritesTheIntakeAndTheGoodsRow/totals.
INSTANTIATE_TEST_SUITE_P(Cases, NewGoods, ::testing::ValuesIn(kNewGoods),
                         [](const ::testing::TestParamInfo<NewGoodsCase>& c) {
                             return std::string(c.param.name);
                         });

// A null caption means the box must carry `applicationTitle()`.
struct RefusalCase {
    const char* name;
    IntakeEntry entry;
    Result result;
    const char* caption;
    QString text;
};

// Every refusal of the new-goods save, on a shop that lists "ABC".
std::vector<RefusalCase> newGoodsRefusals() {
    // Builds an entry with the unit 个, a sale price of "4", no remark and a fixed date, so each
    // case varies only code, name, cost or quantity.
    const auto e = [](const char* code, const char* name, const char* cost, const char* quantity) {
        return IntakeEntry{code, name, "个", cost, "4", quantity, "", QDate(2026, 12, 12)};
    };
    // " abc " is refused as the listed "ABC", so the code match trims and ignores case. The number
    // checks reject a second point, a lone minus and a trailing minus.
    return {
        {"no_code", e("  ", "毛巾", "1", "1"), Result::FocusCode, "提示",
         "请填写商品编号(条形码)！"},
        {"no_name", e("G1", " ", "1", "1"), Result::FocusName, "提示", "请填写商品名称！"},
        {"code_in_other_case", e(" abc ", "毛巾", "1", "1"), Result::FocusCode, "提示",
         StockIntake::codePresentAtSave()},
        {"two_points", e("G1", "毛巾", "1.2.3", "1"), Result::Failed, nullptr,
         "进价“1.2.3”不是有效的数字！没有保存任何数据。"},
        {"lone_minus", e("G1", "毛巾", "1", "-"), Result::Failed, nullptr,
         "入库数量“-”不是有效的数字！没有保存任何数据。"},
        {"minus_after", e("G1", "毛巾", "5-", "1"), Result::Failed, nullptr,
         "进价“5-”不是有效的数字！没有保存任何数据。"},
    };
}

TEST(NewGoodsRefusals, ShowTheirBoxAndWriteNothing) {
    // Each case gets its own shop, so a write by one case cannot hide a write by another.
    for (RefusalCase& c : newGoodsRefusals()) {
        SCOPED_TRACE(c.name);
        GoodsShop shop;
        shop.addGoods("ABC", "旧", "个", 1, 2, 5);
        EXPECT_EQ(answer(StockIntake(*shop.context).createGoods(c.entry)), c.result);
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown[0].caption,
                  c.caption ? QString(c.caption) : applicationTitle());
        EXPECT_EQ(shop.prompt.shown[0].text, c.text);
        EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
        EXPECT_EQ(shop.count("商品管理"), 1);
        EXPECT_EQ(shop.count("商品入库记录"), 0);
        EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), 5);
    }
}

// `newCodeIsFree` trims the code in place. An all-space code becomes empty and still passes. A
// code that matches a listed one ignoring case fails with the on-leaving text, which must differ
// from the at-save text.
TEST(NewGoodsCodeCheck, PassesAnEmptyOrFreeCodeTrimmedAndRefusesAListedOne) {
    GoodsShop shop;
    shop.addGoods("ABC", "旧", "个", 1, 2, 5);
    StockIntake intake(*shop.context);
    QString code = QStringLiteral("   ");
    EXPECT_TRUE(intake.newCodeIsFree(code));
    EXPECT_EQ(code, QString());
    code = QStringLiteral(" G1 ");
    EXPECT_TRUE(intake.newCodeIsFree(code));
    EXPECT_EQ(code, QStringLiteral("G1"));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    code = QStringLiteral(" abc");
    EXPECT_FALSE(intake.newCodeIsFree(code));
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[0].text, StockIntake::codePresentOnLeaving());
    EXPECT_NE(StockIntake::codePresentOnLeaving(), StockIntake::codePresentAtSave());
}

// Every `add` targets "ABC" with a new name, unit, remark and date. The checks therefore show that
// `addStock` overwrites the name, unit and prices from the entry.
struct AddStockTest : ::testing::Test {
    GoodsShop shop;
    AddStockTest() { shop.addGoods("ABC", "旧名", "个", 1, 2, 10); }
    Result add(const char* cost, const char* sale, const char* quantity) {
        IntakeEntry entry{"ABC", "新名", "盒", cost, sale, quantity, "补货", QDate(2026, 12, 1)};
        return answer(StockIntake(*shop.context).addStock(entry));
    }
};

TEST_F(AddStockTest, AddsToTheStockAndOverwritesPricesNameAndUnit) {
    struct Case {
        const char* quantity;
        double stock;
    };
    // Zero and negative intakes are taken; 10 - 5 + 0 + 0.1 + 0.2 is 5.3, not 5.300000001.
    for (const Case& c :
         {Case{"-5", 5}, Case{"0", 5}, Case{"", 5}, Case{"0.1", 5.1}, Case{"0.2", 5.3}}) {
        SCOPED_TRACE(c.quantity);
        ASSERT_EQ(add("3.5", "6", c.quantity), Result::Saved);
        EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), c.stock);
        EXPECT_EQ(shop.goods("ABC", "进价").toDouble(), 3.5);
        EXPECT_EQ(shop.goods("ABC", "售价").toDouble(), 6);
        EXPECT_EQ(shop.goods("ABC", "商品名称").toString(), QStringLiteral("新名"));
        EXPECT_EQ(shop.goods("ABC", "单位").toString(), QStringLiteral("盒"));
    }
    // All five intakes, including the zero and empty ones, write an intake row.
    EXPECT_EQ(shop.count("商品入库记录"), 5);
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"数量\" FROM \"商品入库记录\" ORDER BY \"id\" LIMIT 1")
                  .toDouble(),
              -5);
    // The first intake's total cost is 3.5 × -5 = -17.5, so the total keeps the quantity's sign.
    EXPECT_DOUBLE_EQ(shop.db()
                         .scalar("SELECT \"总进价\" FROM \"商品入库记录\" ORDER BY \"id\" LIMIT 1")
                         .toDouble(),
                     -17.5);
    EXPECT_EQ(shop.lastIntake("日期").toString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(shop.lastIntake("备注").toString(), QStringLiteral("补货"));
}

// An empty code is refused first and adds one box. The bad quantity adds a second box, so
// `texts()` lists both in order.
TEST_F(AddStockTest, RefusesWithoutALookedUpCodeOrANumberAndWritesNothing) {
    IntakeEntry noCode{"", "新名", "盒", "1", "2", "3", "", QDate(2026, 12, 1)};
    EXPECT_EQ(answer(StockIntake(*shop.context).addStock(noCode)), Result::FocusCode);
    EXPECT_EQ(add("1", "2", "1..5"), Result::Failed);
    ASSERT_EQ(shop.prompt.texts(),
              QStringList({"请填写商品编号(条形码)后回车！",
                           "入库数量“1..5”不是有效的数字！没有保存任何数据。"}));
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.count("商品入库记录"), 0);
    EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), 10);
    EXPECT_EQ(shop.goods("ABC", "商品名称").toString(), QStringLiteral("旧名"));
}

// After the rename no row is coded ABC, so the intake finds no goods row. It throws and leaves no
// intake row.
TEST_F(AddStockTest, GoodsThatAreGoneOrListedTwiceRollTheIntakeBack) {
    shop.write("UPDATE \"商品管理\" SET \"商品编号\" = 'GONE'");
    EXPECT_THROW(add("1", "2", "3"), DbError);
    EXPECT_EQ(shop.count("商品入库记录"), 0);

    // This step makes two rows carry the code ABC, one with the old stock of 10 and one new with
    // 10.
    shop.addGoods("GONE", "第二条", "个", 1, 2, 10);
    shop.write("UPDATE \"商品管理\" SET \"商品编号\" = 'ABC'");
    try {
        add("1", "2", "3");
        FAIL() << "two goods rows with one code were stocked";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("有2条"))) << e.text().toStdString();
    }
    EXPECT_EQ(shop.count("商品入库记录"), 0);
    // Neither row's stock moved: 10 + 10 is still 20.
    EXPECT_EQ(shop.db().scalar("SELECT SUM(\"数量\") FROM \"商品管理\"").toDouble(), 20);
}

TEST(StockIntakeFaults, AFailureInTheSecondStatementLeavesNeitherRow) {
    struct Case {
        const char* trigger;
        bool newGoods;
    };
    // The trigger aborts the new goods insert in one case and the stock update in the other. In
    // both cases the intake row must not survive.
    for (const Case& c : {Case{"BEFORE INSERT", true}, Case{"BEFORE UPDATE", false}}) {
        SCOPED_TRACE(c.trigger);
        GoodsShop shop;
        shop.addGoods("ABC", "旧名", "个", 1, 2, 10);
        shop.write(QStringLiteral("CREATE TRIGGER fault %1 ON \"商品管理\" BEGIN "
                                  "SELECT RAISE(ABORT, 'disk I/O error'); END")
                       .arg(c.trigger));
        IntakeEntry entry = shop.entry(c.newGoods ? "G1" : "ABC", "毛巾", "1", "2", "3");
        StockIntake intake(*shop.context);
        EXPECT_THROW(c.newGoods ? intake.createGoods(entry) : intake.addStock(entry), DbError);
        // No transaction may stay open after the throw, or later writes on this connection would
        // run inside it.
        EXPECT_FALSE(shop.db().inTransaction());
        EXPECT_EQ(shop.count("商品入库记录"), 0);
        EXPECT_EQ(shop.count("商品管理"), 1);
        EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), 10);
        EXPECT_EQ(shop.integrityCheck(), QStringLiteral("ok"));
    }
}

// Single and double quotes in every text field must round-trip through saving, the catalogue lists
// and the look-up.
TEST(StockIntakeValues, QuotesAreSavedAndFound) {
    GoodsShop shop;
    IntakeEntry entry{"O'1", "Tom's \"best\"", "'", "1", "2", "3", "it's", QDate(2026, 12, 12)};
    ASSERT_EQ(answer(StockIntake(*shop.context).createGoods(entry)), Result::Saved);
    EXPECT_EQ(shop.goods("O'1", "商品名称").toString(), QStringLiteral("Tom's \"best\""));
    EXPECT_EQ(GoodsCatalogue::intakeRemarks(shop.db()), QStringList{"it's"});
    EXPECT_EQ(GoodsCatalogue::units(shop.db()), QStringList{"'"});
    // The look-up trims " o'1 " and matches without regard to case.
    ASSERT_TRUE(StockIntake(*shop.context).lookUp(" o'1 "));
    IntakeEntry again{"O'1", "x'", "'", "1", "2", "1", "'", QDate(2026, 12, 12)};
    EXPECT_EQ(answer(StockIntake(*shop.context).addStock(again)), Result::Saved);
    // 3 from the first save plus 1 from `addStock` makes 4.
    EXPECT_EQ(shop.goods("O'1", "数量").toDouble(), 4);
}

TEST(StockIntakeLookUp, FindsACodeWithoutRegardToCaseOrShowsTheNotFoundBox) {
    GoodsShop shop;
    shop.addGoods("ABC", "毛巾", "条", 1.5, 2.25, 10);
    StockIntake intake(*shop.context);
    const std::optional<GoodsRow> found = intake.lookUp(QStringLiteral(" abc "));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, QStringLiteral("ABC"));
    EXPECT_EQ(found->salePrice, 2.25);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    // Both an empty code and "AB", which is only a prefix of ABC, must fail with the not-found
    // box.
    for (const char* typed : {"", "AB"}) {
        // Clears the earlier boxes so that each typed code must show exactly one box.
        shop.prompt.clear();
        EXPECT_FALSE(intake.lookUp(typed));
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("错误"));
        EXPECT_EQ(shop.prompt.shown[0].text, StockIntake::codeNotFound());
    }
}

TEST(GoodsStockAdd, ChangesTheStoredValueRelativelyWithoutALowerBound) {
    GoodsShop shop;
    shop.addGoods("ABC", "毛巾", "条", 1, 2, 1);
    Tx tx(shop.db());
    // The code matches without regard to case, and stock may go below zero: 1 - 0.7 - 0.6 ends at
    // -0.3.
    GoodsStock::add(tx, "abc", -0.7);
    GoodsStock::add(tx, "ABC", -0.6);
    // An unknown code throws inside the transaction. The two earlier changes still commit
    // afterwards.
    EXPECT_THROW(GoodsStock::add(tx, "X", 1), DbError);
    tx.commit();
    // Compared exactly, so the stored value must come out as -0.3, not the bare sum of the
    // doubles.
    EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), -0.3);
}

}  // namespace
