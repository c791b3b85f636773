/*
 * Tests three points services against a TempShop. PointsParameters saves and loads the single 会员参数
 * row. PointsGift handles a gift, a redemption and a gift to every member. PointsLedger deletes
 * and queries 流水记录 rows. Refusals come back as an Outcome of kind Refused with a text, and nothing
 * is written. Deletions are driven by answers queued on `shop.prompt` before the call. Ledger rows
 * are inserted straight into SQL by `addLedgerRow`, so the deletion and query tests do not depend
 * on PointsGift.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "members/memberfixture.h"
#include "members/points/pointsgift.h"
#include "members/points/pointsledger.h"
#include "members/points/pointsparameters.h"
#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"

namespace {

using MemberFixture::addMember;

double points(TempShop& shop, const QString& card) {
    return shop.db()
        .scalar(QStringLiteral("SELECT \"积分\" FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {card})
        .toDouble();
}

// The name is "会员" + card, the same as the fixture member's name, and the time and operator are
// fixed.
void addLedgerRow(TempShop& shop, const QString& card, double amount, const QString& reason,
                  const QString& date = QStringLiteral("2024-05-01"),
                  const QString& remark = QString()) {
    shop.write(QStringLiteral("INSERT INTO \"流水记录\" (\"会员卡号\", \"会员姓名\", \"增减积分\", "
                              "\"增减原因\", \"备注\", \"日期\", \"时间\", \"经手人\") "
                              "VALUES (?, ?, ?, ?, ?, ?, '10:00:00', '0001')"),
               {card, QStringLiteral("会员") + card, amount, reason, remark, date});
}

// The tests call this right after `addLedgerRow` to get the id to remove.
qint64 lastLedgerId(TempShop& shop) {
    return shop.db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"流水记录\"")).toLongLong();
}

// `ratioShown` is the ratio text expected in the returned values. Accepted input comes back
// trimmed (" 0.5 " gives "0.5"), a blank comes back as "0", and other refused input comes back as
// typed.
struct ParameterCase {
    const char* ratio;
    const char* reward;
    const char* refusal;  // nullptr: saved
    const char* ratioShown;
};

void PrintTo(const ParameterCase& c, std::ostream* os) {
    *os << "ratio \"" << c.ratio << "\", reward \"" << c.reward << '"';
}

class PointsParametersSave : public testing::TestWithParam<ParameterCase> {};

TEST_P(PointsParametersSave, RefusesWhatIsNotAPositiveRatioOrAReward) {
    TempShop shop;
    // One known row (ratio 7, reward 3, rule 1) lets the refused cases check that nothing changed.
    shop.write(QStringLiteral("DELETE FROM \"会员参数\""));
    shop.write(QStringLiteral(
        "INSERT INTO \"会员参数\" (\"积分比例\", \"贡献积分\", \"方式\") VALUES (7, 3, 1)"));
    const ParameterCase c = GetParam();
    PointsParameterValues values{QString::fromUtf8(c.ratio), QString::fromUtf8(c.reward), 2};
    const PointsParameters::Result result = PointsParameters(*shop.context).save(values);
    // The returned values replace the input, so the check below sees what the form would display.
    values = result.values;
    EXPECT_EQ(values.ratio, QString::fromUtf8(c.ratioShown));
    // A save updates the single row and never adds a second one.
    ASSERT_EQ(shop.count(QStringLiteral("会员参数")), 1);
    const PointsParameterValues stored = PointsParameters(*shop.context).load();
    if (c.refusal) {
        ASSERT_EQ(result.outcome.kind(), Outcome::Refused);
        EXPECT_EQ(result.outcome.refusal().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(stored.ratio, QStringLiteral("7"));
        EXPECT_EQ(stored.rule, 1);
    } else {
        EXPECT_TRUE(result.outcome.done());
        EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("保存成功！")});
        EXPECT_EQ(stored.ratio, values.ratio);
        // The reward " 2 " is stored trimmed as "2", and the rule follows the values passed in
        // (2).
        EXPECT_EQ(stored.reward, QStringLiteral("2"));
        EXPECT_EQ(stored.rule, 2);
    }
}

// A blank ratio is refused as "not above 0", like 0 and −1, not as "not a number", which only
// "abc" gets. The reward is checked for empty before it is checked as a number.
INSTANTIATE_TEST_SUITE_P(Cases, PointsParametersSave,
                         testing::Values(ParameterCase{"0", "2", "积分比例必须大于0！", "0"},
                                         ParameterCase{" ", "2", "积分比例必须大于0！", "0"},
                                         ParameterCase{"-1", "2", "积分比例必须大于0！", "-1"},
                                         ParameterCase{"abc", "2", "积分比例必须是数字！", "abc"},
                                         ParameterCase{"5", "", "介绍会员奖励积分不能为空！", "5"},
                                         ParameterCase{"5", "x", "介绍会员奖励积分必须是数字！",
                                                       "5"},
                                         ParameterCase{" 0.5 ", " 2 ", nullptr, "0.5"}));

TEST(PointsGift, GiftAndRedemptionWriteThePointsAndTheLedgerRow) {
    TempShop shop;
    addMember(shop, QStringLiteral("A1"));  // 5 points
    // The card " A1 " is trimmed in the returned entry, and the gift takes A1 from 5 to 15 points.
    PointsGift::Entry gift{QStringLiteral(" A1 "), QString(), QStringLiteral("10"),
                           QStringLiteral(" 生日 ")};
    const PointsGift::Result given = PointsGift(*shop.context).save(PointsGift::Kind::Gift, gift);
    EXPECT_TRUE(given.outcome.done());
    EXPECT_EQ(given.entry.card, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), 15);

    // Redeeming exactly the current 15 points is allowed and leaves 0.
    PointsGift::Entry redeem{QStringLiteral("A1"), QString(), QStringLiteral("15"), QString()};
    EXPECT_TRUE(
        PointsGift(*shop.context).save(PointsGift::Kind::Redemption, redeem).outcome.done());
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), 0);
    // Each successful save shows one prompt.
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{QStringLiteral("赠送积分成功！"), QStringLiteral("积分兑换成功！")}));

    QSqlQuery q = shop.db().exec(
        QStringLiteral("SELECT \"会员卡号\", \"会员姓名\", \"增减积分\", \"增减原因\", \"备注\", "
                       "\"日期\", \"经手人\" FROM \"流水记录\" ORDER BY \"id\""));
    ASSERT_TRUE(q.next());
    // The entry's second field was left empty, yet the row carries the member's name, taken from
    // the member record.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("会员A1"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("赠送积分"));
    // The remark " 生日 " is stored trimmed.
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("生日"));
    EXPECT_EQ(q.value(5).toString(), SqlValues::date(shop.clock.today()));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("0001"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), -15);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("兑换积分"));
    // Exactly two rows exist: the redemption is stored as −15 under its own reason.
    EXPECT_FALSE(q.next());
}

struct RefusedCase {
    PointsGift::Kind kind;
    const char* card;
    const char* amount;
    const char* text;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << (c.kind == PointsGift::Kind::Gift ? "gift" : "redemption") << ", card \"" << c.card
        << "\", points \"" << c.amount << '"';
}

class PointsGiftRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(PointsGiftRefusal, WritesNothing) {
    TempShop shop;
    // L1 is then listed as an old card in 挂失记录, so it is refused even though the member row
    // exists.
    addMember(shop, QStringLiteral("A1"));  // 5 points
    addMember(shop, QStringLiteral("L1"));
    shop.write(
        QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L1', 'X')"));
    const RefusedCase c = GetParam();
    PointsGift::Entry entry{QString::fromUtf8(c.card), QString(), QString::fromUtf8(c.amount),
                            QString()};
    const Outcome refused = PointsGift(*shop.context).save(c.kind, entry).outcome;
    ASSERT_EQ(refused.kind(), Outcome::Refused);
    EXPECT_EQ(refused.refusal().text, QString::fromUtf8(c.text));
    // A refusal writes no ledger row and leaves both members at 5.
    EXPECT_EQ(shop.count(QStringLiteral("流水记录")), 0);
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), 5);
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("L1")), 5);
}

using K = PointsGift::Kind;
// 5.01 against A1's 5 points is refused, while the earlier test shows that redeeming exactly all
// of them passes. "1.2.3" is refused as not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointsGiftRefusal,
    testing::Values(RefusedCase{K::Gift, " ", "1", "会员卡号不能为空！"},
                    RefusedCase{K::Gift, "A1", "", "本次赠送积分不能为空！"},
                    RefusedCase{K::Redemption, "A1", " ", "本次兑换积分不能为空！"},
                    RefusedCase{K::Gift, "A1", "1.2.3", "本次赠送积分必须是数字！"},
                    RefusedCase{K::Gift, "NOPE", "1", "卡号不正确！"},
                    RefusedCase{K::Redemption, "NOPE", "1", "卡号不正确！"},
                    RefusedCase{K::Gift, "L1", "1", "此卡号已经挂失，不能使用!"},
                    RefusedCase{K::Redemption, "L1", "1", "此卡号已经挂失，不能使用!"},
                    RefusedCase{K::Redemption, "A1", "5.01",
                                "本次兑换积分大于现有积分，不能保存！"}));

TEST(PointsGift, GiftToAllChangesEveryMemberWithoutALedgerRow) {
    TempShop shop;
    // The spaces around −5 are trimmed, as the returned amount "-5" shows.
    const QString amount = QStringLiteral(" -5 ");
    EXPECT_TRUE(PointsGift(*shop.context).giveAll(amount).outcome.done());  // no members
    addMember(shop, QStringLiteral("A1"));
    addMember(shop, QStringLiteral("B1"));
    const PointsGift::AllResult given = PointsGift(*shop.context).giveAll(amount);
    EXPECT_TRUE(given.outcome.done());
    EXPECT_EQ(given.amount, QStringLiteral("-5"));
    // 5 − 5 leaves both members at 0, and a gift to all writes no ledger row.
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), 0);
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("B1")), 0);
    EXPECT_EQ(shop.count(QStringLiteral("流水记录")), 0);
    // An empty amount and "5-" are both refused, and the points stay at 0.
    for (const QString& bad : {QStringLiteral(""), QStringLiteral("5-")}) {
        EXPECT_EQ(PointsGift(*shop.context).giveAll(bad).outcome.kind(), Outcome::Refused);
    }
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), 0);
}

class PointsLedgerDelete : public testing::Test {
  protected:
    void SetUp() override { addMember(shop, QStringLiteral("A1")); }  // 5 points
    // Queues one OK answer for each of the three confirmations the deletion tests let `remove`
    // ask.
    void answerThree() {
        shop.prompt.answerOk();
        shop.prompt.answerOk();
        shop.prompt.answerOk();
    }
    TempShop shop;
};

TEST_F(PointsLedgerDelete, ReversesThePointsBySign) {
    // 5 points: the gift of 10 taken back gives -5, the redemption of 10 given back 5.
    for (const auto& [amount, after] : {std::pair{10.0, -5.0}, std::pair{-10.0, 5.0}}) {
        // The reason follows the sign, a gift for a positive amount and a redemption for a
        // negative one.
        addLedgerRow(shop, QStringLiteral("A1"), amount,
                     amount > 0 ? QStringLiteral("赠送积分") : QStringLiteral("兑换积分"));
        answerThree();
        EXPECT_TRUE(PointsLedger(*shop.context).remove(lastLedgerId(shop)).done());
        EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), after);
    }
    // Both rows are gone after their deletions.
    EXPECT_EQ(shop.count(QStringLiteral("流水记录")), 0);
    EXPECT_EQ(shop.prompt.shown.last().text,
              QStringLiteral("删除成功！如果是错误录入，请重新录入！"));
}

TEST_F(PointsLedgerDelete, ProtectedReasonsAndOtherOperatorsAreRefused) {
    for (const QString& reason :
         {QStringLiteral("收件积分"), QStringLiteral("商品销售积分"), QStringLiteral(" 撤单 ")}) {
        addLedgerRow(shop, QStringLiteral("A1"), 3, reason);
        const Outcome refused = PointsLedger(*shop.context).remove(lastLedgerId(shop));
        ASSERT_EQ(refused.kind(), Outcome::Refused);
        EXPECT_TRUE(refused.refusal().text.startsWith(QStringLiteral("对不起，")))
            << reason.toStdString();
    }
    addLedgerRow(shop, QStringLiteral("A1"), 3, QStringLiteral("介绍会员"));
    // 介绍会员 is not a protected reason, so only the operator 0002 causes this refusal.
    shop.session.logIn(QStringLiteral("0002"), QString());
    const Outcome refused = PointsLedger(*shop.context).remove(lastLedgerId(shop));
    ASSERT_EQ(refused.kind(), Outcome::Refused);
    EXPECT_EQ(refused.refusal().text, QStringLiteral("只有系统管理员有删除历史记录的权限！"));
    shop.session.logIn(QStringLiteral("0001"), QString());
    // OK at the first question and Cancel at the second gives Cancelled.
    shop.prompt.answerOk();
    shop.prompt.answerCancel();  // at the second question
    EXPECT_EQ(PointsLedger(*shop.context).remove(lastLedgerId(shop)).kind(), Outcome::Cancelled);
    // The four inserted rows all remain, and A1 still has 5 points, because rows inserted straight
    // into SQL never changed them.
    EXPECT_EQ(shop.count(QStringLiteral("流水记录")), 4);
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("A1")), 5);
}

TEST_F(PointsLedgerDelete, FollowsAReplacedCardAndKeepsNoMemberForADeletedOne) {
    addMember(shop, QStringLiteral("B1"));
    // A1 is deleted, and 挂失记录 points A1 to B1.
    shop.write(QStringLiteral("DELETE FROM \"会员信息\" WHERE \"会员卡号\" = 'A1'"));
    shop.write(
        QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('A1', 'B1')"));
    addLedgerRow(shop, QStringLiteral("A1"), 4, QStringLiteral("赠送积分"));
    answerThree();
    EXPECT_TRUE(PointsLedger(*shop.context).remove(lastLedgerId(shop)).done());
    // Reversing the gift of 4 made on A1 takes it from the replacing card B1: 5 − 4 = 1.
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("B1")), 1);

    // GONE has no member and no replacement: the row is still deleted and no points change.
    addLedgerRow(shop, QStringLiteral("GONE"), 4, QStringLiteral("商品退货"));
    answerThree();
    EXPECT_TRUE(PointsLedger(*shop.context).remove(lastLedgerId(shop)).done());
    EXPECT_EQ(shop.count(QStringLiteral("流水记录")), 0);
    EXPECT_EQ(shop.prompt.shown.last().text,
              QStringLiteral("删除成功！该卡号已没有会员，没有改变任何会员的积分。"));
    EXPECT_DOUBLE_EQ(points(shop, QStringLiteral("B1")), 1);
    // No row: nothing happens.
    EXPECT_EQ(PointsLedger(*shop.context).remove(999999).kind(), Outcome::Cancelled);
}

TEST(PointsLedgerQuery, DatesAreInclusiveAndTheTextIsContainedAsTyped) {
    TempShop shop;
    addLedgerRow(shop, QStringLiteral("A1"), 1, QStringLiteral("赠送积分"),
                 QStringLiteral("2024-05-01"), QStringLiteral("O'Brien 50%"));
    addLedgerRow(shop, QStringLiteral("A2"), 2, QStringLiteral("赠送积分"),
                 QStringLiteral("2024-05-03"), QStringLiteral("other"));
    addLedgerRow(shop, QStringLiteral("B1"), 3, QStringLiteral("兑换积分"),
                 QStringLiteral("2024-05-04"), QStringLiteral("O'Brien"));
    // Runs the statement with its bound values and counts the rows.
    auto count = [&shop](const PointsLedger::Filter& filter) {
        const SqlStatement s = PointsLedger::statement(filter);
        QSqlQuery q = shop.db().exec(s.sql, s.values);
        int n = 0;
        while (q.next()) ++n;
        return n;
    };
    const QDate from(2024, 5, 1), to(2024, 5, 3);
    // The first flag set counts the 2024-05-04 row as well, so that flag drops the date range.
    // Cleared, it keeps both the 05-01 and 05-03 rows, so both ends are inclusive.
    EXPECT_EQ(count({true, true, {}, {}, from, to}), 3);
    EXPECT_EQ(count({false, true, {}, {}, from, to}), 2);
    EXPECT_EQ(count({true, false, QStringLiteral("会员卡号"), QStringLiteral("A"), from, to}), 2);
    // The quote in O'Brien neither breaks the statement nor stops the match, and both remarks
    // containing it are found.
    EXPECT_EQ(count({true, false, QStringLiteral("备注"), QStringLiteral("O'Brien"), from, to}), 2);
    EXPECT_EQ(count({true, false, QStringLiteral("备注"), QStringLiteral("50%"), from, to}), 1);
    // With the date range back on, only the 05-01 remark containing "O'" is found; the 05-04 row
    // is outside the range.
    EXPECT_EQ(count({false, false, QStringLiteral("备注"), QStringLiteral("O'"), from, to}), 1);
    // The only 兑换 row falls on 05-04, outside the range, so the count is 0.
    EXPECT_EQ(count({false, false, QStringLiteral("增减原因"), QStringLiteral("兑换"), from, to}),
              0);
}

}  // namespace
