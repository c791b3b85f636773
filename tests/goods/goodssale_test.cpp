/*
 * Exercises GoodsSale, which saves the lines on a SaleCounter as one sale. SaleShop gives it two
 * goods, a member, settings, a fixed sale date and queued answers to its questions and dialogs. A
 * save first checks the counter. On a problem it refuses with one message, writes nothing, and
 * hands back a changed copy of the counter rather than altering the caller's. Otherwise, inside
 * one transaction, it numbers the sale, writes one row per line, moves stock, card balance and
 * points, writes the journals, asks about and prints the ticket, then empties the counter. A
 * DbError or PrintError rolls every table back and leaves the counter as it was.
 */
#include "goods/sale/goodssale.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "goods/goodsfixture.h"
#include "goods/sale/salecounter.h"
#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/printerror.h"
#include "shell/common/parameterdialogs.h"

namespace {

// Two goods, member M1 with 100 on the card and 5 points, one point per 10 yuan with
// two decimals, no password asked.
struct SaleShop {
    SaleShop() {
        shop.keepBooks();
        // G1 has purchase price 3 and 5 in stock, and its sale rows copy that 3 as 进价. G2 starts
        // with 1 in stock.
        shop.addGoods("G1", "毛巾", "条", 3, 10, 5);
        shop.addGoods("G2", "鞋油", "盒", 1.5, 5, 1);
        // The balance of 100 goes in as a bound value.
        shop.write(
            QStringLiteral(
                "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"卡内金额\", "
                "\"积分\") VALUES ('M1', '王芳', '13800001111', ?, 5)"),
            {100});
        // With ratio 10, a sale of 36 earns 3.6 points.
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
        setKey("需要密码", "否");
        // Fixed so that the dates on every written row can be compared.
        counter.saleDate = QDate(2026, 12, 10);
        // The ticket question comes inside the transaction, as the vouchers' do.
        shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    }

    // ASSERT_TRUE in a void helper ends only the helper. The calling test goes on but is marked
    // failed.
    void setKey(const char* key, const char* value) {
        shop.settings->setText(QString::fromUtf8(key), QString::fromUtf8(value));
        ASSERT_TRUE(shop.settings->save());
    }
    // Writes one table row of the counter. Only the code, price, quantity and salesperson vary
    // between tests.
    void line(int row, const QString& code, const QString& price, const QString& quantity,
              const QString& salesperson = {}) {
        counter.lines[row] = {
            code,     QStringLiteral("名"), QStringLiteral("个"), QStringLiteral("1"), price,
            quantity, QStringLiteral("?"),  salesperson};
    }
    // Reads M1 from the database on each call, so it sees what the last save committed.
    double member(const char* column) {
        return shop.db()
            .scalar(QStringLiteral("SELECT \"%1\" FROM \"会员信息\" WHERE \"会员卡号\" = 'M1'")
                        .arg(QString::fromUtf8(column)))
            .toDouble();
    }
    // Rows are taken in id order, so index 0 is the first saved line.
    QVariant sale(int index, const char* column) {
        return shop.db().scalar(
            QStringLiteral("SELECT \"%1\" FROM \"商品销售记录\" ORDER BY \"id\" LIMIT 1 OFFSET ?")
                .arg(QString::fromUtf8(column)),
            {index});
    }
    // Everything a save may change, to compare before and after a refusal or fault.
    QStringList snapshot() {
        // Counts and figures only. The refusal and fault tests need to show just that nothing was
        // added or moved.
        QStringList all;
        for (const char* table :
             {"商品销售记录", "流水记录", "充值记录", "收款记录", "会员刷卡记录"})
            all << QString::number(shop.count(QString::fromUtf8(table)));
        all << QString::number(member("卡内金额")) << QString::number(member("积分"))
            << shop.goods("G1", "数量").toString() << shop.goods("G2", "数量").toString();
        return all;
    }

    GoodsShop shop;
    // The form's state. It is passed by reference to GoodsSale and emptied by a committed save.
    SaleCounter counter;
};

class GoodsSaleTest : public ::testing::Test, public SaleShop {};

TEST(GoodsSale, SavesWriteTheirRows) {
    struct Case {
        const char* name;
        bool member;
        double balance;
        std::optional<QString> topUp;  // the cash given for a short balance
        double balanceAfter;
        double pointsAfter;
        int cashRows;
        const char* cashCategory;
        double cashAmount;
    };
    // Lines: G1 10 × 2 and G1 again 10 × 1, G2 5 × 3 (stock 1 → -2); discount 8:
    // 45 → 36, 3.6 points.
    const Case cases[] = {
        {"member paying", true, 100, std::nullopt, 64, 8.6, 0, "", 0},
        {"member topping up", true, 10, QStringLiteral("30"), 4, 8.6, 1, "充值", 30},
        {"walk-in", false, 100, std::nullopt, 100, 5, 1, "现金-商品销售", 36},
    };
    // Trace: 10 × 2 + 10 × 1 + 5 × 3 = 45, which at 8 is 36 and earns 3.6 points. A paying member
    // goes from 100 to 64 and from 5 to 8.6 points. A member holding 10 is 26 short, gives 30, and
    // ends with 10 + 30 − 36 = 4. A walk-in leaves the card alone and books 36 as cash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own fixture, so no row carries over from the last one.
        SaleShop fixture;
        GoodsShop& s = fixture.shop;
        s.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ?"), {c.balance});
        SaleCounter& counter = fixture.counter;
        counter.member = c.member;
        // The blanks around the card are dropped, and the rows hold M1.
        counter.card = c.member ? QStringLiteral(" M1 ") : QString();
        counter.name = c.member ? QStringLiteral("王芳") : QStringLiteral("Tom's");
        counter.phone = QStringLiteral("139");
        counter.discount = QStringLiteral("8");
        fixture.line(0, "G1", "10", "2", "小李");
        fixture.line(1, "G1", "10", "1");
        // Row 11 with rows 2 to 10 empty: the gaps are skipped, and this line becomes the third
        // saved row.
        fixture.line(11, "G2", "5", "3");
        // The top-up cash is asked through a dialog, not the prompt, and only when the card falls
        // short.
        if (c.topUp) s.dialogs.answer<QString>(*c.topUp);
        // Cancels the ticket question, so nothing is printed.
        s.prompt.answerCancel();

        const GoodsSale::Result result = GoodsSale(*s.context, counter).run();
        ASSERT_TRUE(result.outcome.done());
        EXPECT_EQ(result.saleNumber, QStringLiteral("0000000001"));
        // The print question is the only prompt text, in every case.
        EXPECT_EQ(s.prompt.texts(), QStringList{GoodsSale::kPrintQuestion});
        s.dialogs.expectAllAnswered();

        EXPECT_EQ(s.count("商品销售记录"), 3);
        EXPECT_EQ(fixture.sale(0, "编号").toString(), QStringLiteral("0000000001"));
        EXPECT_EQ(fixture.sale(2, "编号").toString(), QStringLiteral("0000000001"));
        // First row: 20 at full price, 16 after the discount of 8, a cost of 2 × 3 = 6, and 1.6
        // points.
        EXPECT_EQ(fixture.sale(0, "总售价").toDouble(), 20);
        EXPECT_EQ(fixture.sale(0, "折后金额").toDouble(), 16);
        EXPECT_EQ(fixture.sale(0, "总进价").toDouble(), 6);
        EXPECT_EQ(fixture.sale(0, "进价").toDouble(), 3);
        EXPECT_EQ(fixture.sale(0, "备注1").toString(), QStringLiteral("1.6"));
        EXPECT_EQ(fixture.sale(0, "业务员").toString(), QStringLiteral("小李"));
        // A missing salesperson is stored as empty text, not NULL.
        EXPECT_EQ(fixture.sale(1, "业务员").toString(), QStringLiteral(""));
        EXPECT_FALSE(fixture.sale(1, "业务员").isNull());
        EXPECT_EQ(fixture.sale(2, "折扣").toString(), QStringLiteral("8"));
        EXPECT_EQ(fixture.sale(2, "日期").toString(), QStringLiteral("2026-12-10"));
        EXPECT_EQ(fixture.sale(2, "会员卡号").toString(),
                  c.member ? QStringLiteral("M1") : QStringLiteral(""));
        EXPECT_EQ(fixture.sale(2, "付款方式").toString(),
                  c.member ? QStringLiteral("会员") : QStringLiteral("散客"));
        EXPECT_EQ(fixture.sale(2, "会员姓名").toString(),
                  c.member ? QStringLiteral("王芳") : QStringLiteral("Tom's"));
        // Both G1 lines come off stock: 5 − 3 = 2. G2 is allowed to go negative: 1 − 3 = −2.
        EXPECT_EQ(s.goods("G1", "数量").toDouble(), 2);
        EXPECT_EQ(s.goods("G2", "数量").toDouble(), -2);

        EXPECT_EQ(fixture.member("卡内金额"), c.balanceAfter);
        EXPECT_DOUBLE_EQ(fixture.member("积分"), c.pointsAfter);
        EXPECT_EQ(s.count("流水记录"), c.member ? 1 : 0);
        EXPECT_EQ(s.count("充值记录"), c.topUp ? 1 : 0);
        EXPECT_EQ(s.count("会员刷卡记录"), c.member ? 1 : 0);
        if (c.member) {
            // The card journal text counts the saved rows, 3, even though two of them are the same
            // goods.
            EXPECT_EQ(s.db().scalar("SELECT \"说明\" FROM \"会员刷卡记录\"").toString(),
                      QStringLiteral("刷卡销售商品:3种。"));
        }
        ASSERT_EQ(s.count("收款记录"), c.cashRows);
        if (c.cashRows) {
            // The cash category tells a top-up apart from a walk-in sale.
            EXPECT_EQ(s.db().scalar("SELECT \"类别\" FROM \"收款记录\"").toString(),
                      QString::fromUtf8(c.cashCategory));
            EXPECT_EQ(s.db().scalar("SELECT \"金额\" FROM \"收款记录\"").toDouble(), c.cashAmount);
        }
        // The counter is ready for the next customer; the date stays.
        EXPECT_TRUE(counter.lines[0].empty());
        EXPECT_TRUE(counter.card.isEmpty());
        // Even after a walk-in, the member switch comes back on, and the discount returns to 10.
        EXPECT_TRUE(counter.member);
        EXPECT_EQ(counter.discount, QStringLiteral("10"));
        EXPECT_EQ(counter.saleDate, QDate(2026, 12, 10));
    }
}

TEST_F(GoodsSaleTest, QuantityTypedWithoutLeavingTheCellIsWhatTheCardPays) {
    line(0, "G1", "10", "3");
    // The amount cell still holds 10 from before the quantity went to 3. The card pays 10 × 3 =
    // 30, so 100 becomes 70, and stock drops from 5 to 2.
    counter.lines[0].amount = QStringLiteral("10");  // shown before the quantity changed
    counter.card = QStringLiteral("M1");
    shop.prompt.answerCancel();
    ASSERT_TRUE(GoodsSale(*shop.context, counter).run().outcome.done());
    EXPECT_EQ(member("卡内金额"), 70);
    EXPECT_EQ(shop.goods("G1", "数量").toDouble(), 2);
}

TEST_F(GoodsSaleTest, TheNoticeShowsTheFiguresAfterTheSale) {
    // Turns on the notice for a sale, so run returns one.
    shop.write(QStringLiteral("UPDATE \"短信设置\" SET \"消费发\" = 1"));
    line(0, "G1", "10", "3");
    counter.card = QStringLiteral("M1");
    counter.phone = QStringLiteral("139 shown at the counter");
    shop.prompt.answerCancel();
    const GoodsSale::Result result = GoodsSale(*shop.context, counter).run();
    ASSERT_TRUE(result.notice.has_value());
    // The notice's phone comes from the member record, not from the counter's phone text.
    EXPECT_EQ(result.notice->phone, QStringLiteral("13800001111"));
    // These are the figures after the sale: 100 − 30 = 70 on the card, and 5 + 3 = 8 points.
    EXPECT_TRUE(result.notice->text.contains(QStringLiteral("卡内余额：70元！现有积分：8分")))
        << result.notice->text.toStdString();
}

TEST(GoodsSaleNumber, FollowsTheLargestNumber) {
    struct Case {
        const char* largest;  // nullptr: no sale yet
        const char* next;
    };
    // The next number is the largest stored number plus one, in ten digits. None, or a blank,
    // gives 1. 0000000099xx still gives 100, and 0999999999 gives 1000000000.
    for (const Case& c :
         {Case{nullptr, "0000000001"}, Case{" ", "0000000001"}, Case{"0000000041", "0000000042"},
          Case{"0000000099xx", "0000000100"}, Case{"0999999999", "1000000000"}}) {
        SCOPED_TRACE(c.largest ? c.largest : "none");
        GoodsShop shop;
        if (c.largest)
            shop.write(QStringLiteral("INSERT INTO \"商品销售记录\" (\"编号\") VALUES (?)"),
                       {QString::fromUtf8(c.largest)});
        Tx tx(shop.db());
        EXPECT_EQ(GoodsSale::nextSaleNumber(tx), QString::fromUtf8(c.next));
    }
    GoodsShop shop;
    // A number starting with a letter throws DbError instead of restarting at 1.
    shop.write(QStringLiteral("INSERT INTO \"商品销售记录\" (\"编号\") VALUES ('A000000001')"));
    Tx tx(shop.db());
    EXPECT_THROW(GoodsSale::nextSaleNumber(tx), DbError);
}

TEST(GoodsSale, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(SaleShop&)> enter;
        const char* text;
        int currentRow;
    };
    // currentRow is the offending table row, or −1 when the problem is not in a row. The price
    // "1O" is not a number, so row 2 counts as incomplete. A line only in row 12 is past the rows
    // a save reads, so the table counts as empty, whereas row 11 still counts.
    const Case cases[] = {
        {"incomplete row",
         [](SaleShop& f) {
             f.line(0, "G1", "10", "1");
             // Row 4 has neither quantity nor amount, while row 0 is complete.
             f.line(4, "G2", "5", "");
             f.counter.lines[4].amount.clear();
         },
         "请将表格填写完整！", 4},
        {"price not a number", [](SaleShop& f) { f.line(2, "G1", "1O", "1"); },
         "请将表格填写完整！", 2},
        {"discount not a number",
         [](SaleShop& f) {
             f.line(0, "G1", "10", "1");
             // A discount with text after the number is refused before any card check.
             f.counter.discount = QStringLiteral("8折");
         },
         "请您填写正确的折扣！", -1},
        {"a line only in row 13", [](SaleShop& f) { f.line(12, "G1", "10", "1"); },
         "对不起！空表不能保存！", -1},
        {"unknown card",
         [](SaleShop& f) {
             f.line(0, "G1", "10", "1");
             // X9 matches no member.
             f.counter.card = QStringLiteral("X9");
         },
         "卡号不正确！", -1},
        {"lost card, walk-in too",
         [](SaleShop& f) {
             f.line(0, "G1", "10", "1");
             // The lost-card check applies even to a walk-in sale.
             f.counter.member = false;
             f.shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\") VALUES ('M1')"));
         },
         "此卡号已经挂失，不能使用!", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleShop f;
        // Every case starts from a known card and name, so the name check below can tell which
        // ones were cleared.
        f.counter.card = QStringLiteral("M1");
        f.counter.name = QStringLiteral("王芳");
        c.enter(f);
        const QStringList before = f.snapshot();
        const GoodsSale::Result result = GoodsSale(*f.shop.context, f.counter).run();
        // The counter handed back replaces the fixture's, as the form would show it.
        if (result.counter) f.counter = *result.counter;  // as the form shows it
        EXPECT_FALSE(result.outcome.done());
        EXPECT_EQ(f.shop.prompt.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(result.currentRow, c.currentRow);
        if (c.text == std::string("请您填写正确的折扣！")) {
            EXPECT_EQ(result.outcome.focus(), QStringLiteral("ComboBox2"));
        }
        EXPECT_EQ(f.snapshot(), before);
        // Only a lost card empties the name; an unknown one only the card.
        EXPECT_EQ(f.counter.name.isEmpty(), c.text == std::string("此卡号已经挂失，不能使用!"));
        // A refusal never empties the lines it was given.
        EXPECT_FALSE(f.counter.lines[0].empty() && f.counter.lines[12].empty() &&
                     f.counter.lines[2].empty());
    }
}

// The sale's checks only read the counter: what they leave comes back with the
// refusal, for the form to show.
TEST(GoodsSale, ARefusalReturnsTheCounterInsteadOfWritingIt) {
    SaleShop f;
    f.counter.card = QStringLiteral(" M1 ");
    f.counter.name = QStringLiteral("王芳");
    f.line(0, "G1", "10", "2");
    f.counter.lines[0].amount.clear();
    // The card is on the lost list, so the refused save must hand back a copy with card and name
    // cleared.
    f.shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\") VALUES ('M1')"));
    // A copy kept to show that run leaves the caller's counter as it was.
    const SaleCounter before = f.counter;
    const GoodsSale::Result result = GoodsSale(*f.shop.context, f.counter).run();
    ASSERT_FALSE(result.outcome.done());
    EXPECT_EQ(f.counter.card, before.card);
    EXPECT_EQ(f.counter.name, before.name);
    // The cleared amount stays cleared in the caller's counter. Nothing is filled back into it.
    EXPECT_TRUE(f.counter.lines[0].amount.isEmpty());
    ASSERT_TRUE(result.counter.has_value());
    // Only the returned copy has the lost card's card and name cleared.
    EXPECT_TRUE(result.counter->card.isEmpty());
    EXPECT_TRUE(result.counter->name.isEmpty());
}

TEST(GoodsSale, AFailedWriteLeavesEverythingAsItWas) {
    for (const char* table : {"流水记录", "商品管理", "商品销售记录", "会员刷卡记录"}) {
        SCOPED_TRACE(table);
        SaleShop f;
        // Each pass aborts the first statement that touches one table: an UPDATE for the goods, an
        // INSERT for the others.
        f.shop.write(QStringLiteral("CREATE TRIGGER fault BEFORE %1 ON \"%2\" BEGIN "
                                    "SELECT RAISE(ABORT, 'disk I/O error'); END")
                         .arg(QString::fromUtf8(table) == QStringLiteral("商品管理")
                                  ? QStringLiteral("UPDATE")
                                  : QStringLiteral("INSERT"),
                              QString::fromUtf8(table)));
        // A member sale of 20 against 100, so no top-up dialog comes before the fault.
        f.counter.card = QStringLiteral("M1");
        f.line(0, "G1", "10", "2");
        const QStringList before = f.snapshot();
        EXPECT_THROW(GoodsSale(*f.shop.context, f.counter).run(), DbError);
        // The failure leaves no open transaction.
        EXPECT_FALSE(f.shop.db().inTransaction());
        EXPECT_EQ(f.snapshot(), before);
        EXPECT_EQ(f.shop.integrityCheck(), QStringLiteral("ok"));
        // A failed save does not empty the counter.
        EXPECT_EQ(f.counter.lines[0].code, QStringLiteral("G1"));
        EXPECT_EQ(f.counter.card, QStringLiteral("M1"));
    }
}

// One member sale each, from M1 with 100 on the card and 5 points: the balance and
// points after it, and what else it must have written.
TEST(GoodsSale, EdgeSales) {
    struct Case {
        const char* name;
        std::function<void(SaleShop&)> enter;
        double balanceAfter;
        double pointsAfter;
        // Cases without extra checks use this no-op.
        std::function<void(SaleShop&)> check = [](SaleShop&) {};
    };
    const Case cases[] = {
        {"a top-up above the shortfall stays on the card",
         [](SaleShop& f) {
             // Trace: 40 × 2 = 80 against 50 is 30 short. Giving 50 leaves 50 + 50 − 80 = 20, and
             // points 5 + 8 = 13.
             f.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 50"));
             f.line(0, "G1", "40", "2");
             f.shop.dialogs.answer<QString>(QStringLiteral("50"));
         },
         20, 13,
         [](SaleShop& f) {
             // The dialog is given the shortfall, 30, while the whole 50 is recorded as top-up and
             // as cash.
             EXPECT_EQ(f.shop.dialogs.shortfalls, QStringList{QStringLiteral("30")});
             EXPECT_EQ(f.shop.db().scalar("SELECT \"充值金额\" FROM \"充值记录\"").toDouble(), 50);
             EXPECT_EQ(f.shop.db().scalar("SELECT \"实收金额\" FROM \"充值记录\"").toDouble(), 50);
             // The cash amount reads back as 50.0, so it is stored as a real.
             EXPECT_EQ(f.shop.db()
                           .scalar("SELECT \"类别\" || '/' || \"金额\" FROM \"收款记录\"")
                           .toString(),
                       QStringLiteral("充值/50.0"));
         }},
        {"overdraft allowed goes below zero",
         [](SaleShop& f) {
             // With overdraft on, 50 − 80 = −30, and no top-up is asked.
             f.setKey("透支", "是");
             f.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 50"));
             f.line(0, "G1", "40", "2");
         },
         -30, 13, [](SaleShop& f) { EXPECT_EQ(f.shop.count("充值记录"), 0); }},
        {"ratio 0 still writes the ledger row",
         [](SaleShop& f) {
             // Ratio 0 earns no points rather than failing: the card goes from 100 to 70, the
             // points stay at 5, and the ledger and the sale row still hold 0.
             f.shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 0"));
             f.line(0, "G1", "10", "3");
         },
         70, 5,
         [](SaleShop& f) {
             EXPECT_EQ(f.shop.db().scalar("SELECT \"增减积分\" FROM \"流水记录\"").toDouble(), 0);
             EXPECT_EQ(f.sale(0, "备注1").toString(), QStringLiteral("0"));
         }},
        {"an empty stored password takes an empty entry",
         [](SaleShop& f) {
             // A password is asked. An empty stored password matches an empty entry, so 10 is
             // paid, leaving 90 and 6 points.
             f.setKey("需要密码", "是");
             f.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"密码\" = ''"));
             f.shop.dialogs.answer(ParameterDialogs::CardPasswordEntry{QString(), false});
             f.line(0, "G1", "10", "1");
         },
         90, 6},
        {"the only line in row 12", [](SaleShop& f) { f.line(11, "G2", "5", "2"); }, 90, 6,
         [](SaleShop& f) { EXPECT_EQ(f.shop.goods("G2", "数量").toDouble(), -1); }},
        {"a back-dated sale dates every row",
         [](SaleShop& f) {
             // Back-dated, with an empty card, so a top-up of 10 is asked and every journal is
             // written, each under the sale date.
             f.counter.saleDate = QDate(2026, 11, 2);
             f.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 0"));
             f.shop.dialogs.answer<QString>(QStringLiteral("10"));
             f.line(0, "G1", "10", "1");
         },
         0, 6,
         [](SaleShop& f) {
             for (const char* sql :
                  {"SELECT \"日期\" FROM \"商品销售记录\"", "SELECT \"日期\" FROM \"流水记录\"",
                   "SELECT \"日期\" FROM \"充值记录\"", "SELECT \"日期\" FROM \"收款记录\"",
                   "SELECT \"收衣日期\" FROM \"会员刷卡记录\""})
                 EXPECT_EQ(f.shop.db().scalar(QString::fromUtf8(sql)).toString(),
                           QStringLiteral("2026-11-02"))
                     << sql;
         }},
        {"a returned line counts by its sign",
         [](SaleShop& f) {
             // 3 × 10 − 2 × 5 = 20 paid, so 100 becomes 80 and the points 5 + 2 = 7. The returned
             // G2 goes back to stock, from 1 to 3, with −10 and −1 on its row.
             f.line(0, "G1", "10", "3");
             f.line(1, "G2", "5", "-2");
         },
         80, 7,
         [](SaleShop& f) {
             EXPECT_EQ(f.shop.goods("G2", "数量").toDouble(), 3);
             EXPECT_EQ(f.sale(1, "总售价").toDouble(), -10);
             EXPECT_EQ(f.sale(1, "备注1").toString(), QStringLiteral("-1"));
         }},
        {"a quote in every text saves",
         [](SaleShop& f) {
             // Apostrophes in the member's name, the salesperson and the goods name must be
             // written as they are.
             f.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"会员姓名\" = 'O''Brien'"));
             f.line(0, "G1", "10", "1", QStringLiteral("小'李"));
             f.counter.lines[0].name = QStringLiteral("毛'巾");
         },
         90, 6,
         [](SaleShop& f) {
             EXPECT_EQ(f.sale(0, "会员姓名").toString(), QStringLiteral("O'Brien"));
             EXPECT_EQ(f.sale(0, "业务员").toString(), QStringLiteral("小'李"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleShop f;
        f.counter.card = QStringLiteral("M1");
        c.enter(f);
        // Cancels the ticket question for every case.
        f.shop.prompt.answerCancel();
        ASSERT_TRUE(GoodsSale(*f.shop.context, f.counter).run().outcome.done());
        f.shop.dialogs.expectAllAnswered();
        EXPECT_DOUBLE_EQ(f.member("卡内金额"), c.balanceAfter);
        EXPECT_DOUBLE_EQ(f.member("积分"), c.pointsAfter);
        // Every member sale writes exactly one points row, even at ratio 0.
        EXPECT_EQ(f.shop.count("流水记录"), 1);
        c.check(f);
    }
}

// Lines whose sum is not exact in binary, on a card holding exactly their discounted
// total: the card pays it all, no cash is asked, and the rows hold the decimal figures.
TEST(GoodsSale, ATotalEqualToTheBalanceInDecimalsNeedsNoTopUp) {
    struct Case {
        const char* name;
        QList<std::pair<const char*, const char*>> lines;  // price, quantity
        const char* discount;
        double balance;
    };
    // Each balance is the exact decimal total: 9.9 + 8.8 = 18.7, 0.1 + 0.2 = 0.3, 19.99 × 3 =
    // 59.97, and 18.7 at a discount of 8 is 14.96. In double, sums such as 0.1 + 0.2 come out
    // above 0.3.
    const Case cases[] = {
        {"9.9 + 8.8", {{"9.9", "1"}, {"8.8", "1"}}, "10", 18.7},
        {"0.1 + 0.2", {{"0.1", "1"}, {"0.2", "1"}}, "10", 0.3},
        {"19.99 × 3", {{"19.99", "3"}}, "10", 59.97},
        {"9.9 + 8.8 at 8", {{"9.9", "1"}, {"8.8", "1"}}, "8", 14.96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleShop f;
        f.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ?"), {c.balance});
        f.counter.card = QStringLiteral("M1");
        f.counter.discount = QString::fromUtf8(c.discount);
        for (int row = 0; row < c.lines.size(); ++row)
            f.line(row, "G1", QString::fromUtf8(c.lines[row].first),
                   QString::fromUtf8(c.lines[row].second));
        f.shop.prompt.answerCancel();
        ASSERT_TRUE(GoodsSale(*f.shop.context, f.counter).run().outcome.done());
        // No shortfall dialog was opened.
        EXPECT_TRUE(f.shop.dialogs.shortfalls.isEmpty());
        EXPECT_EQ(f.member("卡内金额"), 0);
        EXPECT_EQ(f.shop.count("充值记录"), 0);
        EXPECT_EQ(f.shop.count("收款记录"), 0);
        // The card journal records the full total, which equals the old balance.
        EXPECT_EQ(f.shop.db().scalar("SELECT \"总金额\" FROM \"会员刷卡记录\"").toDouble(),
                  c.balance);
    }
}

// The ticket's width and copies settings never decide whether the sale is kept.
TEST(GoodsSale, TicketSettingsPrintOrNotAndTheSaleCommits) {
    struct Case {
        const char* width;
        const char* copies;  // the answer in the copies box
        int printed;
        int paperMm;
        bool warned;  // a copies answer that is not a whole number
    };
    // The width sets the paper: 58 gives 58 mm, 80 gives 76, 120 gives 120, and 90 prints nothing.
    // Copies left empty or set to 0 or 1.5 print nothing, and only 1.5 warns.
    const Case cases[] = {{"58", "2", 2, 58, false},   {"80", "1", 1, 76, false},
                          {"120", "1", 1, 120, false}, {"90", "1", 0, 0, false},
                          {"76", "", 0, 0, false},     {"76", "0", 0, 0, false},
                          {"76", "1.5", 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " × '" + c.copies + "'");
        SaleShop f;
        CapturePrintBackend capture;
        // Print jobs are captured instead of going to a printer.
        f.shop.context->print = &capture;
        f.setKey("宽度", c.width);
        // Preview is off, so every job is printed directly.
        f.setKey("预览", "否");
        f.counter.member = false;
        f.line(0, "G1", "10", "1");
        // OK to the ticket question, then the answer for the copies box.
        f.shop.prompt.answerOk();
        f.shop.prompt.answerInput(QString::fromUtf8(c.copies));
        // The warning about copies that are not a whole number is allowed inside the transaction.
        if (c.warned)
            f.shop.prompt.allowInTransaction(QStringLiteral("message"),
                                             QStringLiteral("打印张数“%1”不是整数，没有打印！")
                                                 .arg(QString::fromUtf8(c.copies)));
        const GoodsSale::Result result = GoodsSale(*f.shop.context, f.counter).run();
        EXPECT_TRUE(result.outcome.done());
        EXPECT_EQ(f.shop.count("商品销售记录"), 1);
        ASSERT_EQ(capture.jobs.size(), c.printed);
        for (const CapturePrintBackend::Job& job : capture.jobs) {
            EXPECT_EQ(job.page.widthMm, c.paperMm);
            EXPECT_FALSE(job.previewed);
        }
        // Two prompts, the ticket question and the copies box, plus a third for the warning.
        EXPECT_EQ(f.shop.prompt.shown.size(), c.warned ? 3 : 2);
        // The sale commits and the counter is emptied even when nothing prints.
        EXPECT_TRUE(f.counter.lines[0].empty());
    }
}

TEST(GoodsSale, APrintErrorUndoesTheSale) {
    // Both print and preview throw, so the error comes whichever path the settings take.
    struct FailingPrinter : PrintBackend {
        void print(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
        void preview(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
    } failing;
    SaleShop f;
    f.shop.context->print = &failing;
    // The notice is on as well, yet the failed ticket still undoes the sale.
    f.shop.write(QStringLiteral("UPDATE \"短信设置\" SET \"消费发\" = 1"));
    f.counter.card = QStringLiteral("M1");
    f.line(0, "G1", "10", "2");
    const QStringList before = f.snapshot();
    // OK and one copy, so the ticket reaches the failing backend.
    f.shop.prompt.answerOk();
    f.shop.prompt.answerInput(QStringLiteral("1"));
    std::vector<bool> busy;
    GoodsSale sale(*f.shop.context, f.counter);
    // Records each show and hide of the busy state in order.
    sale.setBusy([&busy](bool shown) { busy.push_back(shown); });
    // The PrintError passes out of run rather than being turned into an outcome.
    EXPECT_THROW(sale.run(), PrintError);
    EXPECT_EQ(f.snapshot(), before);
    EXPECT_EQ(f.shop.integrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(f.counter.lines[0].code, QStringLiteral("G1"));
    // Shown while writing, hidden before the ticket and again after the failure.
    EXPECT_EQ(busy, (std::vector<bool>{true, false, false}));
}

}  // namespace
