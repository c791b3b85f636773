#include "platform/books/shopbooks.h"

#include <gtest/gtest.h>

#include "support/tempshop.h"

namespace {

// Two of everything the books look at, in balance, so that a rule that compared a
// row with itself, or with every row, would show.
void writeBalancedBooks(TempShop& shop) {
    for (
        const char* sql : {
            // M1: 100 recharged, 30 paid by card. M2: 200 recharged, 50 paid and given
            // back (a recharge row carries the refund; the reversal row is left out).
            R"(INSERT INTO "会员信息" ("会员卡号", "卡内金额", "积分") VALUES ('M1', 70, 10), ('M2', 200, 5))",
            R"(INSERT INTO "充值记录" ("会员卡号", "充值金额") VALUES ('M1', 100), ('M2', 200), ('M2', 50))",
            R"(INSERT INTO "会员刷卡记录" ("会员卡号", "总金额", "说明") VALUES ('M1', 30, ''), ('M2', 50, ''), ('M2', -50, '撤单操作'))",
            // M1's points on its card; M2's on the card it replaced.
            R"(INSERT INTO "流水记录" ("会员卡号", "增减积分") VALUES ('M1', 10), ('O2', 5))",
            R"(INSERT INTO "挂失记录" ("旧卡号", "新卡号") VALUES ('O2', 'M2'))",
            // G1: 5 in, 2 sold. G2: 4 in.
            R"(INSERT INTO "商品管理" ("商品编号", "数量") VALUES ('G1', 3), ('G2', 4))",
            R"(INSERT INTO "商品入库记录" ("商品编号", "数量") VALUES ('G1', 5), ('G2', 4))",
            R"(INSERT INTO "商品销售记录" ("商品编号", "数量") VALUES ('G1', 2))",
            // A1 holds one open item, A2 two; A3's item is taken and A3 free.
            R"(UPDATE "鞋牌" SET "状态1" = 1, "状态2" = 1 WHERE "鞋牌" IN ('A1', 'A2'))",
            R"(INSERT INTO "收衣明细" ("id", "衣架", "取走", "撤单标志", "顾客姓名", "联系电话") VALUES
                 (101, 'A1', 0, '否', '李雷', '13900000001'), (102, 'A2', 0, '否', '韩梅', '13900000002'),
                 (103, 'A2', 0, '否', '韩梅', '13900000002'), (104, 'A3', 1, '否', '李雷', '13900000001'))",
        })
        shop.write(QString::fromUtf8(sql));
}

// Figures no journal explains, as a test's seeding may leave them: what a baseline
// takes as the opening balances.
void writeOpeningFigures(TempShop& shop) {
    for (
        const char* sql : {
            R"(UPDATE "会员信息" SET "卡内金额" = "卡内金额" + 1000, "积分" = "积分" + 7 WHERE "会员卡号" = 'M2')",
            R"(UPDATE "商品管理" SET "数量" = "数量" + 9 WHERE "商品编号" = 'G2')",
            R"(UPDATE "鞋牌" SET "状态1" = 1, "状态2" = 1 WHERE "鞋牌" = 'A9')",
            R"(UPDATE "散客" SET "明细数" = "明细数" + 3 WHERE "顾客姓名" = '韩梅')",
        })
        shop.write(QString::fromUtf8(sql));
}

struct Break {
    const char* what;
    const char* sql;
    QStringList report;
};

const QString kBalance = QStringLiteral("member balance equals recharges less card payments");
const QString kPoints =
    QStringLiteral("member points equal the points ledger of the card and its lost cards");
const QString kStock = QStringLiteral("stock equals intake less sales");
const QString kItemTag = QStringLiteral("every open item's tag is occupied");
const QString kTagItem = QStringLiteral("every occupied tag holds an open item");
const QString kPairs = QStringLiteral("the walk-in pairs count the item rows that carry them");

QString line(const QString& rule, const char* row, const char* off) {
    return QStringLiteral("%1: “%2” is off by %3")
        .arg(rule, QString::fromUtf8(row), QString::fromUtf8(off));
}

const Break kBreaks[] = {
    {"a balance raised without a recharge",
     R"(UPDATE "会员信息" SET "卡内金额" = 120 WHERE "会员卡号" = 'M1')",
     {line(kBalance, "M1", "50")}},
    {"a card payment without its balance",
     R"(INSERT INTO "会员刷卡记录" ("会员卡号", "总金额", "说明") VALUES ('M2', 20.5, ''))",
     {line(kBalance, "M2", "20.5")}},
    {"a recharge without its balance",
     R"(INSERT INTO "充值记录" ("会员卡号", "充值金额") VALUES ('M1', 8))",
     {line(kBalance, "M1", "-8")}},
    {"points without their ledger row",
     R"(UPDATE "会员信息" SET "积分" = 12 WHERE "会员卡号" = 'M1')",
     {line(kPoints, "M1", "2")}},
    {"a ledger row on the replaced card without the points",
     R"(INSERT INTO "流水记录" ("会员卡号", "增减积分") VALUES ('O2', 4))",
     {line(kPoints, "M2", "-4")}},
    {"a sale without its stock",
     R"(INSERT INTO "商品销售记录" ("商品编号", "数量") VALUES ('G2', 1))",
     {line(kStock, "G2", "1")}},
    {"an intake without its stock",
     R"(INSERT INTO "商品入库记录" ("商品编号", "数量") VALUES ('G1', 6))",
     {line(kStock, "G1", "-6")}},
    {"an open item's tag freed",
     R"(UPDATE "鞋牌" SET "状态1" = 0, "状态2" = 0 WHERE "鞋牌" = 'A1')",
     {line(kItemTag, "101 A1", "1")}},
    {"an occupied tag without an open item",
     R"(UPDATE "鞋牌" SET "状态1" = 1, "状态2" = 1 WHERE "鞋牌" = 'A3')",
     {line(kTagItem, "A3", "1")}},
    {"a tag's last open item taken without freeing it",
     R"(UPDATE "收衣明细" SET "取走" = 1 WHERE "id" = 101)",
     {line(kTagItem, "A1", "1")}},
    {"a walk-in pair miscounted",
     R"(UPDATE "散客" SET "明细数" = "明细数" - 1 WHERE "顾客姓名" = '李雷')",
     {line(kPairs, "李雷 13900000001", "-1")}},
    {"a walk-in pair gone",
     R"(DELETE FROM "散客" WHERE "顾客姓名" = '李雷')",
     {line(kPairs, "李雷 13900000001", "-2")}},
};

}  // namespace

// Each rule, broken on purpose in one row of a shop whose books balance, is reported
// by its name with that row and how far it is off, and nothing else is; with a
// baseline taken over opening figures, those figures stay silent and the break is
// reported the same way.
TEST(ShopBooks, EachBrokenRuleIsReportedByRuleAndRow) {
    for (const bool withBaseline : {false, true}) {
        for (const Break& b : kBreaks) {
            SCOPED_TRACE(testing::Message() << b.what << (withBaseline ? ", baseline" : ""));
            TempShop shop;
            writeBalancedBooks(shop);
            ShopBooks::Baseline baseline;
            if (withBaseline) {
                writeOpeningFigures(shop);
                baseline = ShopBooks(shop.db()).differences();
                ASSERT_FALSE(ShopBooks(shop.db()).broken().isEmpty());
            }
            ASSERT_EQ(ShopBooks(shop.db()).broken(baseline), QStringList());

            shop.write(QString::fromUtf8(b.sql));
            EXPECT_EQ(ShopBooks(shop.db()).broken(baseline), b.report);
        }
    }
}

// A row that opened out of balance is reported once its difference moves, by how far
// it moved, also when it now balances.
TEST(ShopBooks, ABaselineRowIsReportedByHowFarItMoved) {
    TempShop shop;
    writeBalancedBooks(shop);
    writeOpeningFigures(shop);
    const ShopBooks::Baseline baseline = ShopBooks(shop.db()).differences();
    EXPECT_EQ(baseline.value(kBalance + QStringLiteral("|M2")), 1000);
    EXPECT_EQ(baseline.value(kTagItem + QStringLiteral("|A9")), 1);

    shop.write(QStringLiteral(
        "UPDATE \"会员信息\" SET \"卡内金额\" = \"卡内金额\" - 1000.25, \"积分\" = \"积分\" - 7 "
        "WHERE \"会员卡号\" = 'M2'"));
    EXPECT_EQ(ShopBooks(shop.db()).broken(baseline),
              (QStringList{line(kBalance, "M2", "-1000.25"), line(kPoints, "M2", "-7")}));
    // Without the baseline the row is off by what it is off now.
    EXPECT_EQ(ShopBooks(shop.db()).broken().filter(QStringLiteral("“M2”")),
              QStringList{line(kBalance, "M2", "-0.25")});
}
