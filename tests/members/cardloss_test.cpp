// Card replacement, the loss log's deletion and the card password change, driven
// headless on a fresh shop.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "memberfixture.h"
#include "members/cardloss/cardlosslog.h"
#include "members/cardloss/cardpasswordchange.h"
#include "members/cardloss/cardreplacement.h"
#include "members/cards/membercardlookup.h"

using namespace MemberFixture;

namespace {

class CardReplacementTest : public ::testing::Test {
  protected:
    // SetUp gives every test member A with a balance of 120.5, password 'pw' and ID number 'ID1',
    // and logs in operator 0001. That operator's number is written as 经手人 on loss rows, and it is
    // the one allowed to delete loss rows below, while 0002 is refused.
    void SetUp() override {
        addMember(shop, "A", 120.5);
        shop.write(
            "UPDATE \"会员信息\" SET \"密码\" = 'pw', \"身份证号\" = 'ID1' "
            "WHERE \"会员卡号\" = 'A'");
        shop.session.logIn(QStringLiteral("0001"), QString());
    }

    // Builds a fresh CardReplacement on the shared context for each call. It returns nullopt when
    // the outcome is done and the refusal otherwise, so EXPECT_FALSE(replace(...)) reads as a
    // successful replacement.
    std::optional<Refusal> replace(const QString& from, const QString& to) {
        const Outcome outcome = CardReplacement(*shop.context).replace(from, to);
        if (outcome.done()) return std::nullopt;
        return outcome.refusal();
    }

    // Renders each 挂失记录 row, in id order, as its seven cells joined by '|', with rows joined by
    // newlines. For example, the first replacement of the chain test reads
    // "A|B|会员A|120.5|2025-03-04|09:08:07|0001".
    QString lossRows() {
        QStringList rows;
        QSqlQuery q = shop.db().exec(
            "SELECT \"旧卡号\", \"新卡号\", \"会员姓名\", \"原有金额\", \"日期\", \"时间\", "
            "\"经手人\" FROM \"挂失记录\" ORDER BY \"id\"");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i) cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    // Everything a replacement may touch, for "nothing changed" checks.
    QString snapshot() {
        // Joins five card-column concatenations and the loss row count with ';'. A card number
        // moved in any of those tables, or one added loss row, changes the string.
        QStringList parts;
        for (const char* sql : {"SELECT group_concat(\"会员卡号\") FROM \"会员信息\"",
                                "SELECT group_concat(\"会员卡号\") FROM \"商品销售记录\"",
                                "SELECT group_concat(\"会员卡号\") FROM \"会员刷卡记录\"",
                                "SELECT group_concat(\"会员卡号\") FROM \"充值记录\"",
                                "SELECT group_concat(\"会员卡号\") FROM \"收衣明细\"",
                                "SELECT count(*) FROM \"挂失记录\""})
            parts << shop.db().scalar(QString::fromUtf8(sql)).toString();
        return parts.join(QLatin1Char(';'));
    }

    // gtest builds a new fixture object for each test, so every test gets its own TempShop.
    TempShop shop;
};

// The password is compared exactly, so "PW" and an empty password are refused for A. An empty or
// unknown card gets the not-exists text. A member with no stored password passes with an empty one
// until its card appears as an old card in the loss log.
TEST_F(CardReplacementTest, ConfirmChecksLossMemberAndExactPassword) {
    CardReplacement service(*shop.context);
    const auto ok = service.confirm("A", "pw");
    ASSERT_TRUE(std::holds_alternative<CardHolder>(ok));
    EXPECT_EQ(std::get<CardHolder>(ok).idNumber, "ID1");

    // Maps a refusal to its text and a CardHolder to the marker "member", so one EXPECT_EQ covers
    // both results.
    auto refusalText = [&](const QString& card, const QString& password) {
        const auto outcome = service.confirm(card, password);
        return std::holds_alternative<Refusal>(outcome) ? std::get<Refusal>(outcome).text
                                                        : QStringLiteral("member");
    };
    EXPECT_EQ(refusalText("A", "PW"), "密码不正确！");
    EXPECT_EQ(refusalText("A", ""), "密码不正确！");
    EXPECT_EQ(refusalText("Z", "pw"), "该卡号不存在！");
    EXPECT_EQ(refusalText("", ""), "该卡号不存在！");

    addMember(shop, "N");  // no password stored
    EXPECT_EQ(refusalText("N", ""), "member");
    shop.write("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('N', 'X')");
    EXPECT_EQ(refusalText("N", ""), "此卡号已经挂失完毕！");
    shop.prompt.expectAllAnswered();
}

// Each loss row records the balance at the time of its own replacement (120.5, then 80 after the
// update), the clock's date and time, and the operator. The member keeps its password and ends on
// card C only.
TEST_F(CardReplacementTest, ChainAToBToCKeepsTheMemberOnCAndBlocksAAndB) {
    // The fixed clock makes 日期 and 时间 predictable: 2025-03-04 09:08:07 is stored as "2025-03-04"
    // and "09:08:07".
    shop.clock.set(QDateTime(QDate(2025, 3, 4), QTime(9, 8, 7)));
    EXPECT_FALSE(replace("A", "B"));
    // With no WHERE clause this hits the single member row, which by now is on card B.
    shop.write("UPDATE \"会员信息\" SET \"卡内金额\" = 80");
    shop.clock.set(QDateTime(QDate(2025, 3, 5), QTime(10, 0, 1)));
    EXPECT_FALSE(replace("B", "C"));
    EXPECT_EQ(shop.prompt.texts(),
              QStringList({"会员卡挂失、补发新卡成功！", "会员卡挂失、补发新卡成功！"}));

    EXPECT_EQ(shop.db().scalar("SELECT group_concat(\"会员卡号\") FROM \"会员信息\"").toString(),
              "C");
    EXPECT_EQ(shop.db().scalar("SELECT \"密码\" FROM \"会员信息\"").toString(), "pw");
    EXPECT_EQ(lossRows(),
              "A|B|会员A|120.5|2025-03-04|09:08:07|0001\n"
              "B|C|会员A|80|2025-03-05|10:00:01|0001");

    // Every card entry refuses both old numbers; the member is found on C.
    MemberCardLookup lookup(shop.db());
    // All ten lookup forms must refuse both A and B, so every card of a chain stays blocked, not
    // just the latest one.
    for (auto form :
         {MemberCardLookup::Form::Tchongzhi, MemberCardLookup::Form::Tkamimaxiugai,
          MemberCardLookup::Form::Tzhaohuimima, MemberCardLookup::Form::Tdangejifen,
          MemberCardLookup::Form::Tduihuan, MemberCardLookup::Form::Tshouyi,
          MemberCardLookup::Form::Tquyi, MemberCardLookup::Form::Tqiankuanjiezhang,
          MemberCardLookup::Form::Tpeijianxiaoshou, MemberCardLookup::Form::Txinkafafang}) {
        for (const char* old : {"A", "B"}) {
            const auto outcome = lookup.lookup(form, QString::fromUtf8(old));
            ASSERT_TRUE(std::holds_alternative<MemberCardLookup::Refused>(outcome)) << old;
            EXPECT_TRUE(
                std::get<MemberCardLookup::Refused>(outcome).text.startsWith("此卡号已经挂失"))
                << old;
        }
    }
    EXPECT_TRUE(std::holds_alternative<CardHolder>(
        lookup.lookup(MemberCardLookup::Form::Tchongzhi, QStringLiteral("C"))));
    EXPECT_TRUE(std::holds_alternative<Refusal>(CardReplacement(*shop.context).confirm("A", "pw")));
}

TEST_F(CardReplacementTest, RefusalsWriteNothing) {
    addMember(shop, "M");
    // L appears only as an old card in the loss log and has no member row, so the L case reaches
    // the already-lost check instead of the exists check.
    shop.write("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L', 'M')");
    const QString before = snapshot();
    const struct {
        const char* newCard;
        const char* text;
    } cases[] = {
        {"", "请输入新卡号！"},
        {"A", "此卡号已经存在！"},  // its own number
        {"M", "此卡号已经存在！"},
        {"L", "您所输入的新卡号已经挂失完毕！"},
    };
    for (const auto& c : cases) {
        // The prompt is cleared for each case so that texts() holds only that case's single box.
        shop.prompt.clear();
        const std::optional<Refusal> refusal = replace("A", QString::fromUtf8(c.newCard));
        ASSERT_TRUE(refusal) << c.newCard;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.text));
        EXPECT_EQ(refusal->focus, "Edit3");
        EXPECT_EQ(shop.prompt.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(snapshot(), before) << c.newCard;
    }

    // The member deleted in another window after 继续.
    shop.write("DELETE FROM \"会员信息\" WHERE \"会员卡号\" = 'A'");
    const QString gone = snapshot();
    const std::optional<Refusal> refusal = replace("A", "B");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "该卡号不存在！");
    EXPECT_EQ(snapshot(), gone);
}

// The card number moves only in the 会员卡号 columns of 会员信息, 商品销售记录, 会员刷卡记录, 充值记录 and 收衣明细. 付款卡号,
// 流水记录, 收款记录, a 介绍人 reference and the earlier loss row Z→A all keep A.
TEST_F(CardReplacementTest, MovesTheCardColumnsAndKeepsTheOthers) {
    addMember(shop, "I");
    shop.write("UPDATE \"会员信息\" SET \"介绍人\" = 'A' WHERE \"会员卡号\" = 'I'");
    shop.write("INSERT INTO \"商品销售记录\" (\"会员卡号\") VALUES ('A')");
    shop.write("INSERT INTO \"会员刷卡记录\" (\"会员卡号\", \"总金额\") VALUES ('A', 9)");
    shop.write("INSERT INTO \"充值记录\" (\"会员卡号\", \"充值金额\") VALUES ('A', 50)");
    shop.write("INSERT INTO \"收衣明细\" (\"会员卡号\", \"付款卡号\") VALUES ('A', 'A')");
    shop.write("INSERT INTO \"流水记录\" (\"会员卡号\", \"增减积分\") VALUES ('A', 3)");
    shop.write("INSERT INTO \"收款记录\" (\"卡号\", \"金额\") VALUES ('A', 50)");
    shop.write("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('Z', 'A')");
    ASSERT_FALSE(replace("A", "B"));

    const struct {
        const char* table;
        const char* column;
        const char* expected;
    } cases[] = {
        {"会员信息", "会员卡号", "B"},     {"商品销售记录", "会员卡号", "B"},
        {"会员刷卡记录", "会员卡号", "B"}, {"充值记录", "会员卡号", "B"},
        {"收衣明细", "会员卡号", "B"},     {"收衣明细", "付款卡号", "A"},
        {"流水记录", "会员卡号", "A"},     {"收款记录", "卡号", "A"},
    };
    // rows counts exact matches, so each case asserts that exactly one row holds the listed value.
    for (const auto& c : cases)
        EXPECT_EQ(rows(shop, c.table, c.column, c.expected), 1) << c.table << "." << c.column;
    EXPECT_EQ(rows(shop, "会员信息", "介绍人", "A"), 1);
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "A"), 0);
    EXPECT_EQ(rows(shop, "挂失记录", "新卡号", "A"), 1);  // the earlier row, unchanged
    EXPECT_EQ(rows(shop, "挂失记录", "旧卡号", "Z"), 1);
}

// The trigger makes replace throw DbError partway through. The identical snapshot shows the
// updates already made were rolled back, and the empty prompt shows no success box appeared. Once
// the trigger is dropped, the same replacement succeeds.
TEST_F(CardReplacementTest, AFailureAfterTheThirdUpdateLeavesEverything) {
    shop.write("INSERT INTO \"商品销售记录\" (\"会员卡号\") VALUES ('A')");
    shop.write("INSERT INTO \"会员刷卡记录\" (\"会员卡号\") VALUES ('A')");
    shop.write("INSERT INTO \"充值记录\" (\"会员卡号\") VALUES ('A')");
    shop.write("INSERT INTO \"收衣明细\" (\"会员卡号\") VALUES ('A')");
    // The fourth update, of 充值记录, fails.
    shop.write(
        "CREATE TRIGGER fail_recharge BEFORE UPDATE ON \"充值记录\" "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const QString before = snapshot();
    EXPECT_THROW(replace("A", "B"), DbError);
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
    EXPECT_EQ(snapshot(), before);
    // SQLite's integrity_check returns the single row "ok" for an intact database.
    EXPECT_EQ(shop.db().scalar("PRAGMA integrity_check").toString(), "ok");

    shop.write("DROP TRIGGER fail_recharge");
    EXPECT_FALSE(replace("A", "B"));
    EXPECT_EQ(rows(shop, "充值记录", "会员卡号", "B"), 1);
}

// Operator 0002 is refused outright. For 0001, cancelling the confirmation keeps the row, and OK
// removes it and shows two boxes. The member stays on B, and A looks up as NoMember in new card
// issue.
TEST_F(CardReplacementTest, DeletingTheLossRowMakesTheOldCardUsableAgain) {
    ASSERT_FALSE(replace("A", "B"));
    const qint64 id = shop.db().scalar("SELECT \"id\" FROM \"挂失记录\"").toLongLong();
    shop.prompt.clear();

    shop.session.logIn(QStringLiteral("0002"), QString());
    EXPECT_FALSE(CardLossLog(*shop.context).remove(id).done());
    EXPECT_EQ(shop.prompt.texts(), QStringList{"只有系统管理员有删除挂失记录，重新启用旧卡号权限！"
                                               "请用系统管理员身份登陆后进行删除挂失记录操作！"});
    shop.session.logIn(QStringLiteral("0001"), QString());
    // The queued Cancel answers the confirmation box, so remove returns not done and the log still
    // holds one row.
    shop.prompt.answerCancel();
    EXPECT_FALSE(CardLossLog(*shop.context).remove(id).done());
    EXPECT_EQ(shop.count("挂失记录"), 1);

    shop.prompt.clear();
    shop.prompt.answerOk();
    EXPECT_TRUE(CardLossLog(*shop.context).remove(id).done());
    EXPECT_EQ(shop.prompt.texts(),
              QStringList({"确实要把选中的挂失记录删除？该操作不可恢复！请谨慎操作！",
                           "删除成功！旧卡号可以重新启用！"}));
    EXPECT_EQ(shop.count("挂失记录"), 0);
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "B"), 1);
    // A is free for a new member.
    EXPECT_TRUE(std::holds_alternative<MemberCardLookup::NoMember>(
        MemberCardLookup(shop.db()).lookup(MemberCardLookup::Form::Txinkafafang, "A")));
}

// Entry holds, in order, the card, the old password and the new password twice. The cases run in
// order on one shop: the fifth trims " A " and " n " and stores "n", and the sixth then uses "n"
// as the old password and stores an empty new one. Every refusal is captioned 错误.
TEST(CardPasswordChange, RefusalsAndChanges) {
    TempShop shop;
    addMember(shop, "A");
    shop.write("UPDATE \"会员信息\" SET \"密码\" = 'pw' WHERE \"会员卡号\" = 'A'");
    auto stored = [&] {
        return shop.db().scalar("SELECT \"密码\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A'");
    };
    const struct {
        CardPasswordChange::Entry entry;
        const char* text;  // the box shown
        const char* focus;
        const char* password;  // stored afterwards
    } cases[] = {
        {{"", "pw", "n", "n"}, "请将信息填写完整！", "Edit1", "pw"},
        {{"Z", "", "n", "n"}, "旧密码不正确！", "Edit2", "pw"},
        {{"A", " pw", "n", "n"}, "旧密码不正确！", "Edit2", "pw"},  // old compared untrimmed
        {{"A", "pw", "n1", "n2"}, "两次密码不一致！", "Edit3", "pw"},
        {{" A ", "pw", " n ", "n"},
         "会员卡密码修改成功！请操作人员提醒会员朋友牢记密码！",
         "",
         "n"},
        {{"A", "n", "", ""}, "会员卡密码修改成功！请操作人员提醒会员朋友牢记密码！", "", ""},
    };
    for (const auto& c : cases) {
        shop.prompt.clear();
        const Outcome outcome = CardPasswordChange(*shop.context).run(c.entry);
        const std::optional<Refusal> refusal =
            outcome.done() ? std::nullopt : std::optional<Refusal>(outcome.refusal());
        EXPECT_EQ(shop.prompt.texts(), QStringList{QString::fromUtf8(c.text)}) << c.text;
        // A success carries no refusal, so its focus compares as an empty string.
        EXPECT_EQ(refusal ? refusal->focus : QString(), QString::fromUtf8(c.focus));
        if (refusal) {
            EXPECT_EQ(refusal->caption, "错误");
        }
        EXPECT_EQ(stored().toString(), QString::fromUtf8(c.password)) << c.text;
    }
}

}  // namespace
