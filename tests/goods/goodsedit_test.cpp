/*
 * Tests the goods logic behind the stock list. GoodsCatalogue::search builds an SQL fragment with
 * bound values, GoodsCatalogue::totals sums cost and sale value over it, and GoodsEdit saves a
 * goods row or removes one after three confirmations. Each test runs on a GoodsShop whose goods
 * tables start empty and checks the stored rows and the messages the scripted prompt recorded.
 */
#include "goods/stock/goodsedit.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "goods/goodsfixture.h"
#include "goods/stock/goodscatalogue.h"
#include "goods/stock/stockintake.h"

namespace {

const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

// ORDER BY is appended to search.sql, so the fragment must be able to take one; search.values are
// bound in order.
QStringList codesOf(GoodsShop& shop, const GoodsCatalogue::Search& search) {
    QStringList codes;
    QSqlQuery q = shop.db().exec(search.sql + " ORDER BY \"商品名称\"", search.values);
    while (q.next()) codes << q.value("商品编号").toString();
    return codes;
}

TEST(StockListSearch, MatchesAPartOfCodeNameOrUnitAndTakesWildcardsLiterally) {
    GoodsShop shop;
    shop.addGoods("6901", "洗衣液", "瓶", 10, 15, 3);
    shop.addGoods("7702", "衣架", "个", 1, 2, 50);
    shop.addGoods("A%_1", "鞋油", "盒", 5, 8, 2);
    struct Case {
        const char* text;
        QStringList codes;
    };
    // Empty text lists all goods, and surrounding spaces are trimmed. A part of the code, name or
    // unit matches. "%" and "_" match only themselves, so they find just the code containing them.
    // "a%" finding "A%_1" shows that letters match in either case.
    for (const Case& c : {Case{"", {"6901", "7702", "A%_1"}}, Case{" 90 ", {"6901"}},
                          Case{"衣", {"6901", "7702"}}, Case{"盒", {"A%_1"}}, Case{"%", {"A%_1"}},
                          Case{"_", {"A%_1"}}, Case{"a%", {"A%_1"}}, Case{"无此商品", {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codesOf(shop, GoodsCatalogue::search(c.text)), c.codes);
    }
}

TEST(StockListTotals, SumPriceTimesStockOverTheListedRows) {
    GoodsShop shop;
    const auto totals = [&shop](const char* text) {
        const GoodsCatalogue::Totals t =
            GoodsCatalogue::totals(shop.db(), GoodsCatalogue::search(text));
        return std::pair{t.cost, t.sale};
    };
    // cost sums cost price times stock, and sale sums sale price times stock.
    EXPECT_EQ(totals(""), std::pair(0.0, 0.0));
    shop.addGoods("1", "甲", "个", 10, 15, 3);
    EXPECT_EQ(totals(""), std::pair(30.0, 45.0));
    // A stock of -3 changes cost 30 by 2 × -3 to 24, and sale 45 by 5 × -3 to 30.
    shop.addGoods("2", "乙", "个", 2, 5, -3);  // a negative stock lowers both
    EXPECT_EQ(totals(""), std::pair(24.0, 30.0));
    shop.write(
        "INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"售价\", \"数量\") "
        "VALUES ('3', '丙', 4, 1)");  // no cost price: counts as 0
    // Row 3 has no cost price, so only its sale adds 4 × 1, giving 34.
    EXPECT_EQ(totals(""), std::pair(24.0, 34.0));
    // The search narrows the sums to one row: 2 × -3 = -6 and 5 × -3 = -15.
    EXPECT_EQ(totals("乙"), std::pair(-6.0, -15.0));
    EXPECT_EQ(totals("无此商品"), std::pair(0.0, 0.0));
}

struct GoodsEditTest : ::testing::Test {
    GoodsShop shop;
    GoodsEditTest() {
        shop.addGoods("ABC", "毛巾", "条", 1, 2, 7);
        shop.addGoods("XYZ", "衣架", "个", 1, 2, 9);
    }
};

TEST_F(GoodsEditTest, SavesPricesNameAndUnitButNeverTheStock) {
    // The fields are code, name, unit, cost and sale. Each is trimmed, so the spaces-only name is
    // saved empty. An empty sale price is saved as 0 and returned as "0", and the stock column is
    // left at 7.
    GoodsEditEntry entry{" ABC ", "  ", " 盒 ", " 3.5 ", ""};
    const GoodsEdit::Result saved = GoodsEdit(*shop.context).save(entry);
    EXPECT_TRUE(saved.outcome.done());
    EXPECT_EQ(saved.entry.salePrice, QStringLiteral("0"));
    EXPECT_EQ(saved.entry.code, QStringLiteral("ABC"));
    EXPECT_EQ(shop.goods("ABC", "商品名称").toString(), QString());
    EXPECT_EQ(shop.goods("ABC", "单位").toString(), QStringLiteral("盒"));
    EXPECT_EQ(shop.goods("ABC", "进价").toDouble(), 3.5);
    EXPECT_EQ(shop.goods("ABC", "售价").toDouble(), 0);
    EXPECT_EQ(shop.goods("ABC", "数量").toDouble(), 7);
    EXPECT_EQ(shop.goods("XYZ", "商品名称").toString(), QStringLiteral("衣架"));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

// An entry with no code still succeeds, with its empty prices returned as "0", and no row changes.
TEST_F(GoodsEditTest, AnEmptyListChangesNoRowAndABadPriceNothing) {
    GoodsEditEntry empty;
    const GoodsEdit::Result saved = GoodsEdit(*shop.context).save(empty);
    EXPECT_TRUE(saved.outcome.done());
    EXPECT_EQ(saved.entry.costPrice, QStringLiteral("0"));
    GoodsEditEntry bad{"ABC", "新", "盒", "1.2.3", "2"};
    // One price that doesn't parse stops the whole save with a message, and both rows keep cost 1
    // and their units.
    EXPECT_FALSE(GoodsEdit(*shop.context).save(bad).outcome.done());
    EXPECT_EQ(shop.prompt.texts(), QStringList{"“1.2.3”不是有效的价格！没有保存任何数据。"});
    EXPECT_EQ(shop.db()
                  .scalar("SELECT COUNT(*) FROM \"商品管理\" WHERE \"进价\" = 1 AND "
                          "\"单位\" IN ('条', '个')")
                  .toInt(),
              2);
}

TEST_F(GoodsEditTest, DeleteTakesOnlyTheChosenGoodsRowAndTheCodeCanComeBack) {
    IntakeEntry intake = shop.entry("ABC", "毛巾", "1", "2", "1");
    ASSERT_TRUE(StockIntake(*shop.context).addStock(intake).outcome.done());
    shop.write("INSERT INTO \"商品销售记录\" (\"商品编号\", \"数量\") VALUES ('ABC', 1)");
    const qint64 id = shop.goods("ABC", "id").toLongLong();
    // One OK for each of the three questions remove asks.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();

    // The intake and sale records for the code survive the deletion; only the goods row goes.
    EXPECT_TRUE(GoodsEdit(*shop.context).remove(id).done());
    EXPECT_EQ(shop.prompt.shown.size(), 4);
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("确实要删除该商品的库存？该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("再次核对"));
    EXPECT_EQ(shop.prompt.shown[1].text,
              QStringLiteral(
                  "为了防止错误操作，第二次进行核对：确实要删除该商品的库存？该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown[2].caption, QStringLiteral("第三次核对"));
    EXPECT_EQ(shop.prompt.shown[2].text,
              QStringLiteral(
                  "为了防止错误操作，第三次进行核对：确实要删除该商品的库存？该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown[3].text, QStringLiteral("库存商品删除成功！"));
    EXPECT_EQ(shop.prompt.shown[3].icon, Prompt::Icon::Information);
    EXPECT_FALSE(shop.goods("ABC", "id").isValid());
    EXPECT_TRUE(shop.goods("XYZ", "id").isValid());
    EXPECT_EQ(shop.count("商品入库记录"), 1);
    EXPECT_EQ(shop.count("商品销售记录"), 1);

    shop.prompt.clear();
    IntakeEntry again = shop.entry("abc", "毛巾", "1", "2", "4");
    // The deleted code can be entered again as a new goods item, here in lower case.
    EXPECT_TRUE(StockIntake(*shop.context).createGoods(again).outcome.done());
    EXPECT_EQ(shop.goods("abc", "数量").toDouble(), 4);
}

TEST_F(GoodsEditTest, DeleteRefusalsAndCancelsDeleteNothing) {
    // Cancel at each of the three questions.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        // cancelAt OKs and then a Cancel, so each of the three questions gets refused once, and
        // remove reports not done.
        for (int i = 0; i < cancelAt; ++i) shop.prompt.answerOk();
        shop.prompt.answerCancel();
        EXPECT_FALSE(GoodsEdit(*shop.context).remove(1).done());
    }
    // An empty list: a plain error before any question, no success text.
    shop.prompt.clear();
    // No selected row: a single error box under the application title, asked before any question.
    EXPECT_FALSE(GoodsEdit(*shop.context).remove(std::nullopt).done());
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, applicationTitle());
    EXPECT_FALSE(shop.prompt.texts().contains(QStringLiteral("库存商品删除成功！")));
    // Another operator: refused before any question.
    shop.prompt.clear();
    // Logged in as another operator, remove is refused with the administrator-only message before
    // any question, and both goods rows remain.
    shop.session.logIn(QStringLiteral("0002"), QString());
    EXPECT_FALSE(GoodsEdit(*shop.context).remove(1).done());
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[0].text, kAdministratorOnly);
    EXPECT_EQ(shop.count("商品管理"), 2);
}

}  // namespace
