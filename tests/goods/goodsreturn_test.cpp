/*
 * Exercises GoodsReturn, which takes back one sales line, and IntakeDeletion, which removes one
 * intake and backs its quantity out of stock. ReturnShop seeds a shop with stock, one member and
 * emptied journal tables, and adds sale lines. Before each run it queues three OK answers so the
 * three confirmation questions pass. A member line goes back to stock and to the card, comes off
 * the points, and leaves one row in each of three member journals. Other lines leave one negative
 * cash row instead. Refusals, cancels and empty selections are checked against a full database
 * dump, and triggers that abort a single statement check that a DbError rolls every table back.
 */
#include "goods/records/goodsreturn.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "goods/records/intakedeletion.h"
#include "goods/salesrecordsfixture.h"
#include "platform/sys/decimaltext.h"
#include "shell/shopfixture.h"

namespace {

// Expected as the only text when operator 0002 is logged in, in the refusal tests of both
// GoodsReturn and IntakeDeletion.
const QString kDeleteRefusal =
    QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！");
// The return's success text. The fault test checks that it is never shown when a statement fails.
const QString kReturned = QStringLiteral(
    "商品销售记录删除成功！会员的钱已经回到会员卡里，散客的钱已经从收款记录里扣除！");

// The one row of a table, as "column=value" for the columns asked.
QStringList onlyRow(Connection& db, const char* table, const QStringList& columns) {
    // Every row is read, so a stray second row shows up as a failed count rather than being
    // hidden.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromUtf8(table)));
    QStringList out;
    int rows = 0;
    while (q.next()) {
        ++rows;
        // Columns are looked up by name and each value turned into text, so a stored 19 compares
        // as "19" and -1.9 as "-1.9".
        for (const QString& c : columns) out << c + QLatin1Char('=') + q.value(c).toString();
    }
    // EXPECT rather than ASSERT, so the columns still come back and the caller's comparison also
    // reports what was found.
    EXPECT_EQ(rows, 1) << table;
    return out;
}

// G1 with 5 in stock; member M1 (王芳) with 100 on the card and 10 points; the shop's
// day is the clock's, the operator the administrator.
struct ReturnShop {
    RecordsShop shop;
    ReturnShop() {
        // G1 starts at 5, the figure that the return tests add the taken-back quantity to.
        shop.addGoods("G1", "毛巾", "条", 6, 10, 5);
        shop.addMember(QStringLiteral("M1"), QStringLiteral("王芳"), 100, 10);
        // Emptied so that onlyRow sees just the row the return writes and count() starts at 0.
        shop.emptyTables({QStringLiteral("充值记录"), QStringLiteral("会员刷卡记录"),
                          QStringLiteral("流水记录"), QStringLiteral("收款记录")});
    }
    // The member line of quantity 2, 19 after the discount, 1.9 points.
    qint64 memberLine() {
        SaleLine l;
        l.card = QStringLiteral("M1");
        l.customer = QStringLiteral("王芳");
        l.payer = QStringLiteral("会员");
        l.quantity = 2;
        l.discount = QStringLiteral("9.5");
        // The return credits the card with this discounted 19, not with a price times quantity.
        l.discounted = 19;
        // The blanks around 1.9 stay in the stored text, and the return still reads it as 1.9,
        // taking the points from 10 to 8.1.
        l.points = QStringLiteral(" 1.9 ");
        // The sale's own date and time. The card journal keeps them, while the other rows get the
        // clock's.
        l.date = QStringLiteral("2026-11-20");
        l.time = QStringLiteral("15:04:05");
        return shop.addSale(l);
    }
    bool returnLine(std::optional<qint64> id) {
        // Three OKs, one for each confirmation question. When a refusal comes first, they go
        // unused.
        for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
        // done() is true only for a committed return. A refusal or cancel gives false, and a
        // database fault throws DbError instead.
        return GoodsReturn(*shop.context).run(id).done();
    }
    // Today and now come from the shop's clock, so the expected journal dates match what the
    // return writes.
    QString today() { return shop.clock.today().toString(Qt::ISODate); }
    QString now() { return shop.clock.time().toString(QStringLiteral("HH:mm:ss")); }
};

class ReturnTest : public ::testing::Test, public ReturnShop {};

// Trace: stock 5 + 2 = 7, card 100 + 19 = 119, points 10 − 1.9 = 8.1, and the sale row is deleted.
TEST_F(ReturnTest, AMemberLineGoesBackToStockCardAndPointsWithItsThreeJournalRows) {
    const qint64 id = memberLine();
    ASSERT_TRUE(returnLine(id));
    EXPECT_EQ(shop.prompt.texts().last(), kReturned);
    EXPECT_EQ(shop.goods("G1", "数量").toDouble(), 7);
    EXPECT_EQ(shop.member("M1", "卡内金额").toDouble(), 119);
    // The points are compared as the text DecimalText gives, "8.1".
    EXPECT_EQ(DecimalText::format(shop.member("M1", "积分").toDouble()), "8.1");
    // The top-up journal gets the credited 19 as both amount and received amount, dated now, under
    // the returning operator 0001.
    EXPECT_EQ(
        onlyRow(shop.db(), "充值记录",
                {"会员卡号", "姓名", "日期", "时间", "充值金额", "实收金额", "经手人", "业务员",
                 "备注"}),
        (QStringList{"会员卡号=M1", "姓名=王芳", "日期=" + today(), "时间=" + now(), "充值金额=19",
                     "实收金额=19", "经手人=0001", "业务员=无", "备注=销售退货"}));
    // The card row carries the sale's date, time and operator, not the return's.
    EXPECT_EQ(
        onlyRow(shop.db(), "会员刷卡记录",
                {"说明", "会员卡号", "会员姓名", "总金额", "收衣日期", "收衣时间", "收衣经手人"}),
        (QStringList{"说明=商品销售删除操作", "会员卡号=M1", "会员姓名=王芳", "总金额=-19",
                     "收衣日期=2026-11-20", "收衣时间=15:04:05", "收衣经手人=0002"}));
    // The points row takes off the line's 1.9, dated today under the returning operator.
    EXPECT_EQ(onlyRow(shop.db(), "流水记录",
                      {"会员卡号", "会员姓名", "增减积分", "增减原因", "备注", "日期", "经手人"}),
              (QStringList{"会员卡号=M1", "会员姓名=王芳", "增减积分=-1.9", "增减原因=商品退货",
                           "备注=商品退货", "日期=" + today(), "经手人=0001"}));
    // A member return books nothing as cash.
    EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 0);
    EXPECT_EQ(shop.count(QStringLiteral("商品销售记录")), 0);
}

// An empty payer, or one with a trailing blank, is treated like 散客. Each return writes a cash row
// of −25, the line's discounted amount, and touches no member table.
TEST_F(ReturnTest, AnyOtherLineIsAWalkInReturnBookedInTheCashJournal) {
    struct Case {
        const char* name;
        const char* payer;
        const char* code;
        double stockAfter;
    };
    const Case cases[] = {
        {"walk-in", "散客", "G1", 6},
        {"no payment way", "", "G1", 6},
        {"a payment way with a blank", "会员 ", "G1", 6},
        {"goods no longer listed", "散客", "G9", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the stock and the cash table are reset before each one.
        shop.write(QStringLiteral("UPDATE \"商品管理\" SET \"数量\" = 5"));
        shop.emptyTables({QStringLiteral("收款记录")});
        SaleLine l;
        l.payer = QString::fromUtf8(c.payer);
        l.code = QString::fromUtf8(c.code);
        l.discounted = 25;
        l.points = QStringLiteral("not points");  // never read for a walk-in line
        ASSERT_TRUE(returnLine(shop.addSale(l)));
        // For G1, stock rises from 5 to 6. A line for G9, which has no goods row, still returns,
        // and G1 stays at 5.
        EXPECT_EQ(shop.goods("G1", "数量").toDouble(), c.stockAfter);
        EXPECT_EQ(onlyRow(shop.db(), "收款记录",
                          {"金额", "类别", "日期", "时间", "经手人", "姓名", "卡号"}),
                  (QStringList{"金额=-25", "类别=散客退货", "日期=" + today(), "时间=" + now(),
                               "经手人=0001", "姓名=", "卡号="}));
        EXPECT_EQ(shop.count(QStringLiteral("商品销售记录")), 0);
        // The card stays at 100, since no member journal is written.
        EXPECT_EQ(shop.member("M1", "卡内金额").toDouble(), 100);
        EXPECT_EQ(shop.count(QStringLiteral("充值记录")) + shop.count(QStringLiteral("流水记录")) +
                      shop.count(QStringLiteral("会员刷卡记录")),
                  0);
    }
}

// Trace: stock 5 + (−3) = 2, card 100 + (−4) = 96, points 10 − (−2) = 12. No sign is clamped.
TEST_F(ReturnTest, NegativeNumbersAreTakenBackByTheirSign) {
    SaleLine l;
    l.card = QStringLiteral("M1");
    l.payer = QStringLiteral("会员");
    l.quantity = -3;
    l.discounted = -4;
    l.points = QStringLiteral("-2");
    ASSERT_TRUE(returnLine(shop.addSale(l)));
    EXPECT_EQ(shop.goods("G1", "数量").toDouble(), 2);
    EXPECT_EQ(shop.member("M1", "卡内金额").toDouble(), 96);
    EXPECT_EQ(shop.member("M1", "积分").toDouble(), 12);
}

// The administrator check and the three questions; an empty list before them: no
// current row asks nothing.
TEST_F(ReturnTest, RefusedCancelledOrEmptyChangesNothing) {
    struct Case {
        const char* name;
        bool administrator;
        int oks;  // questions answered OK before a Cancel (3: none cancelled)
        bool emptyList;
        QStringList shown;
    };
    const QStringList questions = {
        "确实删除该条商品销售历史记录？该操作不可恢复！",
        "为了防止错误操作，第二次进行核对：确实要删除该条商品销售历史记录？该操作不可恢复！",
        "为了防止错误操作，第三次进行核对：确实要删除该条商品销售历史记录？该操作不可恢复！"};
    // Only the administrator reaches the questions. oks counts those passed before the queued
    // Cancel.
    const Case cases[] = {
        {"not the administrator", false, 0, false, {kDeleteRefusal}},
        {"cancel at the first", true, 0, false, questions.mid(0, 1)},
        {"cancel at the second", true, 1, false, questions.mid(0, 2)},
        {"an empty list", true, 0, true, {}},
        {"cancel at the third", true, 2, false, questions},
    };
    // One line serves every case, because none of them deletes it.
    const qint64 id = memberLine();
    // The dump covers the whole database, so any write, even a single journal row, fails the
    // comparison.
    const QStringList before = dumpDatabase(shop.db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0001 is the administrator the refusal text asks for. 0002 is refused before any
        // question.
        shop.session.logIn(QString::fromUtf8(c.administrator ? "0001" : "0002"), QString());
        shop.prompt.clear();
        for (int i = 0; i < c.oks; ++i) shop.prompt.answerOk();
        // A Cancel is queued only where a question will be asked. The empty list asks nothing.
        if (c.administrator && c.oks < 3 && !c.emptyList) shop.prompt.answerCancel();
        EXPECT_FALSE(GoodsReturn(*shop.context)
                         .run(c.emptyList ? std::nullopt : std::optional<qint64>(id))
                         .done());
        // The shown texts must stop at the cancelled question. Any question asked after a Cancel
        // would fail here.
        EXPECT_EQ(shop.prompt.texts(), c.shown);
        EXPECT_EQ(dumpDatabase(shop.db()), before);
    }
    // The last case cancels at the third question, so shown still holds all three and their
    // captions can be checked here.
    EXPECT_EQ(shop.prompt.shown.value(1).caption, QStringLiteral("再次核对"));
    EXPECT_EQ(shop.prompt.shown.value(2).caption, QStringLiteral("第三次核对"));
}

// Each case builds a fresh ReturnShop and sets up its fault before the dump, so only the refused
// run is compared.
TEST(GoodsReturn, ALineGoneAMissingMemberOrPointsNotANumberAreRefusedWhole) {
    struct Case {
        const char* name;
        std::function<qint64(ReturnShop&)> line;
        const char* refusal;
    };
    const Case cases[] = {
        {"returned already",
         [](ReturnShop& t) {
             const qint64 id = t.memberLine();
             // The first return must commit, so that the second finds the row gone.
             EXPECT_TRUE(t.returnLine(id));
             return id;
         },
         "该条商品销售记录已经不存在（可能已经退货），没有进行任何修改！"},
        {"no member with the card",
         [](ReturnShop& t) {
             // Every member's card becomes M2 before the line is added, so the line's M1 matches
             // no member.
             t.shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"会员卡号\" = 'M2'"));
             return t.memberLine();
         },
         "会员卡号“M1”的会员已经不存在，无法退回卡内金额和积分，没有进行任何修改！"},
        {"points not a number",
         [](ReturnShop& t) {
             const qint64 id = t.memberLine();
             // The line's points are stored in 备注1, so a unit appended to the number makes them
             // unreadable.
             t.shop.write(QStringLiteral("UPDATE \"商品销售记录\" SET \"备注1\" = '1.9分'"));
             return id;
         },
         "该条商品销售记录的积分“1.9分”不是有效的数字，没有进行任何修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnShop t;
        const qint64 id = c.line(t);
        const QStringList before = dumpDatabase(t.shop.db());
        // Cleared so that last() is this run's refusal, not a message left from the setup.
        t.shop.prompt.clear();
        // The refusal gives false even with three OKs queued.
        EXPECT_FALSE(t.returnLine(id));
        EXPECT_EQ(t.shop.prompt.texts().last(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(dumpDatabase(t.shop.db()), before);
    }
}

// Each case aborts one statement of the return with a trigger: six cases cover a member line, two
// a walk-in.
TEST(GoodsReturn, AFailureAtAnyStatementLeavesEveryTableAsItWas) {
    struct Case {
        const char* event;
        const char* table;
        bool member;
    };
    const Case cases[] = {
        {"UPDATE", "商品管理", true},  {"UPDATE", "会员信息", true},
        {"INSERT", "充值记录", true},  {"INSERT", "会员刷卡记录", true},
        {"INSERT", "流水记录", true},  {"DELETE", "商品销售记录", true},
        {"INSERT", "收款记录", false}, {"DELETE", "商品销售记录", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.table);
        ReturnShop t;
        SaleLine walkIn;
        // A default SaleLine has no payer, so it is returned as a walk-in.
        const qint64 id = c.member ? t.memberLine() : t.shop.addSale(walkIn);
        // The trigger is created after the sale is added, so only the return's statement hits it.
        t.shop.write(QStringLiteral("CREATE TRIGGER fault BEFORE %1 ON \"%2\" BEGIN "
                                    "SELECT RAISE(ABORT, 'disk I/O error'); END")
                         .arg(QString::fromUtf8(c.event), QString::fromUtf8(c.table)));
        // Taken after the trigger exists, so the trigger is part of both dumps.
        const QStringList before = dumpDatabase(t.shop.db());
        EXPECT_THROW(t.returnLine(id), DbError);
        // No transaction may be left open after the throw.
        EXPECT_FALSE(t.shop.db().inTransaction());
        EXPECT_EQ(dumpDatabase(t.shop.db()), before);
        // The sale row survives, whichever statement failed.
        EXPECT_EQ(t.shop.count(QStringLiteral("商品销售记录")), 1);
        EXPECT_EQ(t.shop.integrityCheck(), QStringLiteral("ok"));
        EXPECT_FALSE(t.shop.prompt.texts().contains(kReturned));
    }
}

// Deleting an intake backs its quantity out of stock, by its sign and without bound.
TEST(IntakeDeletion, BacksTheQuantityOutAndDeletesTheIntake) {
    struct Case {
        const char* name;
        const char* code;
        double quantity;
        double stockAfter;
    };
    // Trace from stock 3: deleting an intake of 5 gives 3 − 5 = −2, and an intake of −5 gives 3 −
    // (−5) = 8. For G9, which has no goods row, G1 stays at 3.
    const Case cases[] = {
        {"more than in stock", "G1", 5, -2},
        {"a negative intake", "G1", -5, 8},
        {"goods no longer listed", "G9", 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsShop shop;
        shop.addGoods("G1", "毛巾", "条", 6, 10, 3);
        // A second intake that must survive the deletion, checked through lastIntake.
        const qint64 kept = shop.addIntake(QStringLiteral("G1"), 1);
        const qint64 id = shop.addIntake(QString::fromUtf8(c.code), c.quantity);
        for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
        ASSERT_TRUE(IntakeDeletion(*shop.context).run(id).done());
        EXPECT_EQ(shop.prompt.texts().last(),
                  QStringLiteral("商品入库记录删除成功！该商品库存相应改动成功！"));
        EXPECT_EQ(shop.goods("G1", "数量").toDouble(), c.stockAfter);
        EXPECT_EQ(shop.lastIntake("id").toLongLong(), kept);

        // Deleted already: refused, and the stock is not backed out twice.
        for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
        EXPECT_FALSE(IntakeDeletion(*shop.context).run(id).done());
        EXPECT_EQ(shop.goods("G1", "数量").toDouble(), c.stockAfter);
    }
}

TEST(IntakeDeletion, RefusedCancelledEmptyOrFailedChangesNothing) {
    struct Case {
        const char* name;
        bool administrator = true;
        int oks = 3;
        bool emptyList = false;
        const char* event = nullptr;  // a statement that fails, on `table`
        const char* table = nullptr;
    };
    // The defaults describe a run that would commit, and each case changes one thing.
    const Case cases[] = {
        {"not the administrator", false, 0},
        {"cancel at the second", true, 1},
        {"an empty list", true, 0, true},
        {"stock update fails", true, 3, false, "UPDATE", "商品管理"},
        {"deletion fails", true, 3, false, "DELETE", "商品入库记录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsShop shop;
        shop.addGoods("G1", "毛巾", "条", 6, 10, 3);
        const qint64 id = shop.addIntake(QStringLiteral("G1"), 5);
        // The trigger aborts the named statement, and the run must pass that on as DbError.
        if (c.event)
            shop.write(QStringLiteral("CREATE TRIGGER fault BEFORE %1 ON \"%2\" BEGIN "
                                      "SELECT RAISE(ABORT, 'disk full'); END")
                           .arg(QString::fromUtf8(c.event), QString::fromUtf8(c.table)));
        shop.session.logIn(QString::fromUtf8(c.administrator ? "0001" : "0002"), QString());
        for (int i = 0; i < c.oks; ++i) shop.prompt.answerOk();
        if (c.administrator && c.oks < 3 && !c.emptyList) shop.prompt.answerCancel();
        // Taken after the trigger and the login, so only the run's own effect is compared.
        const QStringList before = dumpDatabase(shop.db());
        // One call shared by both branches: a fault throws, while the other cases return false.
        const auto run = [&] {
            return IntakeDeletion(*shop.context)
                .run(c.emptyList ? std::nullopt : std::optional<qint64>(id))
                .done();
        };
        if (c.event)
            EXPECT_THROW(run(), DbError);
        else
            EXPECT_FALSE(run());
        EXPECT_EQ(dumpDatabase(shop.db()), before);
        EXPECT_EQ(shop.integrityCheck(), QStringLiteral("ok"));
        if (!c.administrator) {
            EXPECT_EQ(shop.prompt.texts(), QStringList{kDeleteRefusal});
        }
        if (c.emptyList) {
            EXPECT_EQ(shop.prompt.texts(), QStringList());
        }
    }
}

}  // namespace
