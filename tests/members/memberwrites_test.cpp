// The member writes inside a caller's transaction: arithmetic in the statement,
// rounding, the refusal of a card no member has, the journal rows, and a fault in the
// middle of a card payment that must leave nothing half-written.
#include "members/cards/memberwrites.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "support/tempshop.h"

namespace {

// These are fixed stamps, so the date and time columns can be compared with the literals
// "2024-03-09" and "14:05:06".
const QDate kDay(2024, 3, 9);
const QTime kTime(14, 5, 6);

class MemberWritesTest : public ::testing::Test {
  protected:
    // Values are bound as given, so a null QVariant stores NULL in the balance or points column.
    void addMember(const QString& card, const QVariant& balance, const QVariant& points) {
        shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                                  "\"卡内金额\", \"积分\") VALUES (?, '张三', ?, ?)"),
                   {card, balance, points});
    }
    // The column name is spliced in with `arg`; only the card is bound.
    QVariant memberValue(const QString& card, const QString& column) {
        return shop.db().scalar(QStringLiteral("SELECT \"%1\" FROM \"会员信息\" WHERE "
                                               "\"会员卡号\" = ?")
                                    .arg(column),
                                {card});
    }
    // If the count is not 1, the EXPECT records the failure and the first row is still returned
    // for the checks that follow.
    QSqlRecord onlyRow(const QString& table) {
        EXPECT_EQ(shop.count(table), 1) << table.toStdString();
        QSqlQuery query = shop.db().exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        query.next();
        return query.record();
    }

    TempShop shop;
};

TEST_F(MemberWritesTest, MissingValuesCountAsZeroAndSumsAreRoundedInTheStatement) {
    // N1 has NULL balance and points, and ends at 10.5 and 3, so NULL counts as zero in the
    // update.
    addMember(QStringLiteral("N1"), QVariant(), QVariant());
    addMember(QStringLiteral("R1"), 0.1, 0);
    addMember(QStringLiteral("R2"), 750.1, 0);
    addMember(QStringLiteral("R3"), 100, 0);
    {
        // The transaction is committed inside the block; the checks below read the committed
        // values.
        Tx tx(shop.db());
        MemberWrites writes(tx);
        writes.addToBalance(QStringLiteral("N1"), 10.5);
        writes.addPoints(QStringLiteral("N1"), 3);
        // 0.1 + 0.2 in doubles gives 0.30000000000000004, so an exact 0.3 shows the sum is
        // rounded.
        writes.addToBalance(QStringLiteral("R1"), 0.2);
        // 750.1 − 450.05 must come out exactly 300.05.
        writes.addToBalance(QStringLiteral("R2"), -450.05);
        // Two separate calls, 100 − 99.9 − 0.1, must land on exactly 0.0, so each call rounds its
        // own result.
        writes.addToBalance(QStringLiteral("R3"), -99.9);
        writes.addToBalance(QStringLiteral("R3"), -0.1);
        // Points are rounded the same way: 0.1 then 0.2 must give exactly 0.3.
        writes.addPoints(QStringLiteral("R1"), 0.1);
        writes.addPoints(QStringLiteral("R1"), 0.2);
        tx.commit();
    }
    EXPECT_EQ(memberValue("N1", "卡内金额").toDouble(), 10.5);
    EXPECT_EQ(memberValue("N1", "积分").toDouble(), 3.0);
    EXPECT_EQ(memberValue("R1", "卡内金额").toDouble(), 0.3);  // exactly, not 0.30000000000000004
    EXPECT_EQ(memberValue("R2", "卡内金额").toDouble(), 300.05);
    EXPECT_EQ(memberValue("R3", "卡内金额").toDouble(), 0.0);
    EXPECT_EQ(memberValue("R1", "积分").toDouble(), 0.3);
}

TEST_F(MemberWritesTest, RechargeSetsBalanceTypeAndDiscountInOneStatement) {
    addMember(QStringLiteral("R1"), 20, 0);
    {
        Tx tx(shop.db());
        // This adds 100 to the balance of 20, giving 120, and sets the type and discount. No range
        // check applies here, unlike in the sheet import.
        MemberWrites(tx).recharge(QStringLiteral("R1"), 100, QStringLiteral("金卡"), 12);
        tx.commit();
    }
    EXPECT_EQ(memberValue("R1", "卡内金额").toDouble(), 120.0);
    EXPECT_EQ(memberValue("R1", "会员类型").toString(), QStringLiteral("金卡"));
    EXPECT_EQ(memberValue("R1", "折扣").toDouble(), 12.0);  // stored as given
}

TEST_F(MemberWritesTest, AWriteForACardNoMemberHasFailsAndTheCallerRollsBack) {
    addMember(QStringLiteral("R1"), 50, 5);
    // Each lambda aims one write at card NOPE, which no member has.
    const auto oneMemberWrites = std::vector<std::function<void(MemberWrites&)>>{
        [](MemberWrites& w) { w.addToBalance(QStringLiteral("NOPE"), 1); },
        [](MemberWrites& w) { w.addPoints(QStringLiteral("NOPE"), 1); },
        [](MemberWrites& w) { w.recharge(QStringLiteral("NOPE"), 1, QStringLiteral("t"), 9); },
    };
    // Each attempt runs in its own transaction. A valid balance change and a cash row come first,
    // and the bad write then throws before `commit`.
    for (const auto& write : oneMemberWrites) {
        EXPECT_THROW(
            {
                Tx tx(shop.db());
                MemberWrites writes(tx);
                writes.addToBalance(QStringLiteral("R1"), 30);
                writes.writeCash({30,
                                  QStringLiteral("充值"),
                                  QStringLiteral("R1"),
                                  {},
                                  0,
                                  kDay,
                                  kTime,
                                  QStringLiteral("0001")});
                write(writes);
                tx.commit();
            },
            DbError);
    }
    // Three attempts each added 30, yet the balance is still 50 and no cash row remains, so the
    // uncommitted work was undone every time.
    EXPECT_EQ(memberValue("R1", "卡内金额").toDouble(), 50.0);
    EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 0);
}

TEST_F(MemberWritesTest, TheGiftToAllSucceedsWithNoMembersAndReachesEveryMember) {
    {
        Tx tx(shop.db());
        // With no members the gift still succeeds and reports 0 rows changed.
        EXPECT_EQ(MemberWrites(tx).addPointsToAll(5), 0);
        tx.commit();
    }
    addMember(QStringLiteral("A"), 0, QVariant());
    addMember(QStringLiteral("B"), 0, 10);
    {
        Tx tx(shop.db());
        // The return value counts the members changed. A negative gift is allowed and can go below
        // zero: A goes from NULL to −5, and B from 10 to 5.
        EXPECT_EQ(MemberWrites(tx).addPointsToAll(-5), 2);
        tx.commit();
    }
    EXPECT_EQ(memberValue("A", "积分").toDouble(), -5.0);
    EXPECT_EQ(memberValue("B", "积分").toDouble(), 5.0);
}

TEST_F(MemberWritesTest, JournalRowsCarryTheirColumns) {
    {
        Tx tx(shop.db());
        MemberWrites writes(tx);
        writes.writePoints({QStringLiteral("A1"), QStringLiteral("张三"), -12.5,
                            QStringLiteral("兑换积分"), QStringLiteral("换毛巾"), kDay, kTime,
                            QStringLiteral("0002")});
        // `std::nullopt` stores NULL in 备注, as checked below, and `true` stores 1 in 新卡.
        writes.writeRecharge({QStringLiteral("A1"), QStringLiteral("张三"), kDay, kTime, 100, 80,
                              QStringLiteral("0002"), QStringLiteral("小王"), std::nullopt, true});
        // Here `std::nullopt` leaves 优惠 as NULL.
        writes.writeCash({80, QStringLiteral("充值"), QStringLiteral("A1"), QStringLiteral("张三"),
                          std::nullopt, kDay, kTime, QStringLiteral("0002")});
        // The total 0.1 + 0.2 is stored as exactly 0.3.
        writes.writeCardPayment({QStringLiteral("刷卡收件:2件。"), QStringLiteral("1005"),
                                 QStringLiteral("A1"), QStringLiteral("张三"), 0.1 + 0.2, kDay,
                                 kTime, QStringLiteral("0002")});
        tx.commit();
    }
    // `onlyRow` also proves that each write reached only its own table.
    const QSqlRecord points = onlyRow(QStringLiteral("流水记录"));
    EXPECT_EQ(points.value("会员卡号").toString(), QStringLiteral("A1"));
    EXPECT_EQ(points.value("会员姓名").toString(), QStringLiteral("张三"));
    EXPECT_EQ(points.value("增减积分").toDouble(), -12.5);
    EXPECT_EQ(points.value("增减原因").toString(), QStringLiteral("兑换积分"));
    EXPECT_EQ(points.value("备注").toString(), QStringLiteral("换毛巾"));
    // Dates are stored as yyyy-MM-dd and times as HH:mm:ss.
    EXPECT_EQ(points.value("日期").toString(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(points.value("时间").toString(), QStringLiteral("14:05:06"));
    EXPECT_EQ(points.value("经手人").toString(), QStringLiteral("0002"));

    const QSqlRecord recharge = onlyRow(QStringLiteral("充值记录"));
    EXPECT_EQ(recharge.value("会员卡号").toString(), QStringLiteral("A1"));
    EXPECT_EQ(recharge.value("姓名").toString(), QStringLiteral("张三"));
    EXPECT_EQ(recharge.value("充值金额").toDouble(), 100.0);
    EXPECT_EQ(recharge.value("实收金额").toDouble(), 80.0);
    EXPECT_EQ(recharge.value("业务员").toString(), QStringLiteral("小王"));
    EXPECT_TRUE(recharge.value("备注").isNull());
    EXPECT_EQ(recharge.value("新卡").toInt(), 1);
    EXPECT_EQ(recharge.value("日期").toString(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(recharge.value("时间").toString(), QStringLiteral("14:05:06"));
    EXPECT_EQ(recharge.value("经手人").toString(), QStringLiteral("0002"));

    const QSqlRecord cash = onlyRow(QStringLiteral("收款记录"));
    EXPECT_EQ(cash.value("金额").toDouble(), 80.0);
    EXPECT_EQ(cash.value("类别").toString(), QStringLiteral("充值"));
    EXPECT_EQ(cash.value("卡号").toString(), QStringLiteral("A1"));
    EXPECT_EQ(cash.value("姓名").toString(), QStringLiteral("张三"));
    EXPECT_TRUE(cash.value("优惠").isNull());
    EXPECT_EQ(cash.value("日期").toString(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(cash.value("经手人").toString(), QStringLiteral("0002"));

    const QSqlRecord payment = onlyRow(QStringLiteral("会员刷卡记录"));
    EXPECT_EQ(payment.value("说明").toString(), QStringLiteral("刷卡收件:2件。"));
    EXPECT_EQ(payment.value("收衣单号").toString(), QStringLiteral("1005"));
    EXPECT_EQ(payment.value("会员卡号").toString(), QStringLiteral("A1"));
    EXPECT_EQ(payment.value("会员姓名").toString(), QStringLiteral("张三"));
    EXPECT_EQ(payment.value("总金额").toDouble(), 0.3);
    EXPECT_EQ(payment.value("收衣日期").toString(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(payment.value("收衣时间").toString(), QStringLiteral("14:05:06"));
    EXPECT_EQ(payment.value("收衣经手人").toString(), QStringLiteral("0002"));
}

TEST_F(MemberWritesTest, AFaultOnTheJournalInsertLeavesTheBalanceAsItWas) {
    addMember(QStringLiteral("A1"), 100, 0);
    // The trigger makes the journal insert fail after the balance update has already run in the
    // same transaction.
    shop.write(
        QStringLiteral("CREATE TRIGGER \"fault\" BEFORE INSERT ON \"会员刷卡记录\" "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    try {
        Tx tx(shop.db());
        MemberWrites writes(tx);
        writes.addToBalance(QStringLiteral("A1"), -30);
        writes.writeCardPayment({QStringLiteral("统一补收欠款"), std::nullopt, QStringLiteral("A1"),
                                 QStringLiteral("张三"), 30, kDay, kTime, QStringLiteral("0001")});
        tx.commit();
        // This line is reached only if neither the insert nor the commit threw.
        FAIL() << "the insert should have failed";
    } catch (const DbError& e) {
        // The DbError text carries the message raised by SQLite.
        EXPECT_TRUE(e.text().contains(QLatin1String("disk I/O error"))) << e.what();
    }
    // The balance is back at 100, not 70, and no journal row exists.
    EXPECT_EQ(memberValue("A1", "卡内金额").toDouble(), 100.0);
    EXPECT_EQ(shop.count(QStringLiteral("会员刷卡记录")), 0);
    // SQLite's integrity_check returns "ok" only for an undamaged database.
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

}  // namespace
