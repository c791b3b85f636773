/*
 * Exercises MemberSmsNotice, which reads a member row inside an open transaction to prepare an
 * optional notice (a phone and a text) and sends it in a separate later call. PaySave shapes a
 * save through CommandRunner::run: a first step that returns 0 to go ahead, a transaction step
 * that moves the balance and prepares the notice, and an after-commit step that sends it. The
 * tests show that the text reflects uncommitted changes, that switches and blank phones suppress
 * the notice, that a rolled-back save sends nothing, and that an unreachable or unset gateway
 * leaves the save successful and silent.
 */
#include <QTcpServer>
#include <variant>

#include "members/sms/membersmsnotice.h"
#include "shell/common/commandrunner.h"
#include "smsfixture.h"

namespace {

using Kind = MemberSmsNotice::Kind;

// A save shaped as every paying command is: the balance moves, the notice is read in
// the transaction and sent after the commit.
struct PaySave {
    Context& context;
    // Filled inside the transaction and left in place after run, so a test can check that a notice
    // was prepared even when sending it failed.
    std::optional<SmsNotice> notice;
    // When set, DbError is thrown after both the update and the prepare have run.
    bool failAfterWriting = false;

    // Returns no refusal on success. A DbError thrown in the transaction step escapes run, as
    // NothingIsSentForASaveRolledBack shows.
    std::optional<Refusal> run(const QString& card, double amount) {
        return CommandRunner::run(
            context, [] { return std::variant<int, Refusal>(0); },
            [&](Tx& tx, int&) {
                // The update runs before prepare, so the notice reads the moved balance: 10 + 100
                // shows as 110.
                tx.exec(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = \"卡内金额\" + ? "
                                       "WHERE \"会员卡号\" = ?"),
                        {amount, card});
                notice = MemberSmsNotice(context).prepare(tx, Kind::Recharge, card,
                                                          QStringLiteral("100"));
                // Both the write and the prepared notice already exist here, so the balance
                // staying at 10 and the empty request list prove the rollback and that the
                // after-commit step was skipped.
                if (failAfterWriting) throw DbError(QStringLiteral("disk I/O error"));
            },
            [&](const int&) { MemberSmsNotice(context).send(notice); });
    }
};

}  // namespace

using MemberSmsNoticeTest = SmsFixture;

// The row is changed inside the open transaction to a balance of 150.5 and 12.25 points, and both
// notices show these uncommitted values. The card " A001 " and the padded phone are trimmed.
TEST_F(MemberSmsNoticeTest, TheTextIsBuiltFromTheRowAsTheTransactionSeesIt) {
    addMember(QStringLiteral("A001"), QStringLiteral(" 13800000001 "), 50.5, 12);
    // The clock fixes the time in the text. Month, day and hour are not padded, but minutes and
    // seconds are, giving 2026-3-5 9:07:02.
    shop.clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)));
    Tx tx(shop.db());
    tx.exec(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 150.5, \"积分\" = 12.25"));
    const std::optional<SmsNotice> recharge =
        MemberSmsNotice(*shop.context)
            .prepare(tx, Kind::Recharge, QStringLiteral(" A001 "), QStringLiteral("100.00"));
    // The amount is printed as given: the string "100.00" keeps its zeros, and the number 88.8
    // prints as 88.8.
    const std::optional<SmsNotice> payment =
        MemberSmsNotice(*shop.context).prepare(tx, Kind::Consumption, QStringLiteral("A001"), 88.8);
    ASSERT_TRUE(recharge && payment);
    EXPECT_EQ(recharge->phone, QStringLiteral("13800000001"));
    EXPECT_EQ(
        recharge->text,
        QStringLiteral("亲，会员朋友！您在本店会员卡号：A001 于2026-3-5 9:07:02充值100.00元。"
                       "卡内余额：150.5元！现有积分：12.25分！欢迎您再次光临本店！【快乐洗衣】"));
    EXPECT_EQ(
        payment->text,
        QStringLiteral("亲，会员朋友！您在本店会员卡号：A001 于2026-3-5 9:07:02消费88.8元。"
                       "卡内余额：150.5元！现有积分：12.25分！欢迎您再次光临本店！【快乐洗衣】"));
    EXPECT_TRUE(server.requests.isEmpty());  // reading sends nothing
}

// Each kind depends on its own switch only: a consumption notice needs 消费发 and a recharge notice
// needs 充值发. A phone of blanks and an unknown card both give no notice.
TEST_F(MemberSmsNoticeTest, NoNoticeWhenItsSwitchIsOffOrThereIsNoPhone) {
    addMember(QStringLiteral("P"), QStringLiteral("13800000001"));
    addMember(QStringLiteral("N"), QStringLiteral("   "));
    struct Case {
        const char* what;
        const char* card;
        Kind kind;
        int consumption;
        int recharge;
        bool expected;
    };
    const Case cases[] = {
        {"both on", "P", Kind::Recharge, 1, 1, true},
        {"recharge off", "P", Kind::Recharge, 1, 0, false},
        {"consumption off", "P", Kind::Consumption, 0, 1, false},
        {"consumption on alone", "P", Kind::Consumption, 1, 0, true},
        {"blank phone", "N", Kind::Recharge, 1, 1, false},
        {"no such card", "X", Kind::Recharge, 1, 1, false},
    };
    for (const Case& c : cases) {
        // The switches are rewritten before each case, so no case inherits another's settings.
        shop.write(QStringLiteral("UPDATE \"短信设置\" SET \"消费发\" = ?, \"充值发\" = ?"),
                   {c.consumption, c.recharge});
        Tx tx(shop.db());
        EXPECT_EQ(MemberSmsNotice(*shop.context)
                      .prepare(tx, c.kind, QString::fromLatin1(c.card), QStringLiteral("1"))
                      .has_value(),
                  c.expected)
            << c.what;
    }
}

// One request goes to the member's phone, and its text carries the balance after the update (10 +
// 100 = 110).
TEST_F(MemberSmsNoticeTest, SentAfterTheCommitToTheMembersOwnPhone) {
    addMember(QStringLiteral("A001"), QStringLiteral("13800000001"), 10);
    PaySave save{*shop.context, std::nullopt};
    EXPECT_FALSE(save.run(QStringLiteral("A001"), 100));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().arguments.value(2), QStringLiteral("13800000001"));
    EXPECT_TRUE(
        server.requests.first().arguments.value(3).contains(QStringLiteral("卡内余额：110元！")));
}

TEST_F(MemberSmsNoticeTest, NothingIsSentForASaveRolledBack) {
    addMember(QStringLiteral("A001"), QStringLiteral("13800000001"), 10);
    PaySave save{*shop.context, std::nullopt};
    save.failAfterWriting = true;
    EXPECT_THROW(save.run(QStringLiteral("A001"), 100), DbError);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(),
              10.0);
}

// Listening on port 0 picks a free port, and closing the probe leaves nothing listening there, so
// the connection is refused. The second round clears the gateway address instead. Both saves
// commit (10 + 5 + 5 = 20), still prepare a notice and show no prompt.
TEST_F(MemberSmsNoticeTest, ADeadGatewayNeverBreaksTheSave) {
    addMember(QStringLiteral("A001"), QStringLiteral("13800000001"), 10);
    for (const bool noAddress : {false, true}) {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        setGatewayAddress(noAddress ? QString()
                                    : QStringLiteral("http://127.0.0.1:%1/x").arg(port));
        PaySave save{*shop.context, std::nullopt};
        EXPECT_FALSE(save.run(QStringLiteral("A001"), 5));
        EXPECT_TRUE(save.notice.has_value());
    }
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(),
              20.0);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}
