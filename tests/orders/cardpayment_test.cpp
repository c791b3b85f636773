/*
 * Exercises CardPayment. For one desk (Caller), prepare checks a card and either returns a Plan or
 * a Stop carrying a refusal, the fields to clear and whether the card rules should open. Each
 * desk's Profile supplies its texts, focus field, clears, debit description and cash category. The
 * scripted dialogs answer the password entry and the top-up amount. book applies a plan the way a
 * save does: applyTopUp, then applyDebit, in one committed Tx through MemberWrites. The tests
 * cover the order of checks per desk, password matching and its rule, unpaid and walk-in
 * customers, balances equal in decimals, zero and short top-ups, and overdraft.
 */
#include "members/cards/cardpayment.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "members/cards/memberwrites.h"
#include "shell/settings/cardrules.h"
#include "support/tempshop.h"

namespace {

using Caller = CardPayment::Caller;
using Clear = CardPayment::Clear;
using Entry = ParameterDialogs::CardPasswordEntry;

// The lost-card text of ReturnDesk and DebtSettlement.
const QString kLostReuse = QStringLiteral(
    "此卡号已经挂失，不能使用！如果要重新启用该卡号，可以到“统计报表”→"
    "“会员卡挂失/换卡历史记录”里找到该卡号的挂失记录，删除即可重新使用该卡号！");
// Shown as a prompt by Receiving before it asks for cash. ReturnDesk asks without showing it.
const QString kShortBalance = QStringLiteral(
    "该会员卡内金额不足以支付本次消费，请先补足现金！如果您想设置会员卡透支，可以点“会员管理”"
    "→“会员密码验证、卡内金额透支设置”来设置会员卡可以透支。");

// A member "8001" with a balance and password "abc", and a lost card "7001".
class CardPaymentTest : public ::testing::Test {
  protected:
    // Card 7001 is lost even though its loss row names 8001 as the new card, so lost cards are
    // refused whether or not they were replaced.
    void SetUp() override {
        addMember(QStringLiteral("8001"), 100, QStringLiteral("abc"));
        shop.write(
            QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES (?, ?)"),
            {QStringLiteral("7001"), QStringLiteral("8001")});
    }

    // The password is a QVariant so that a null can be stored, as for 8002.
    void addMember(const QString& card, double balance, const QVariant& password) {
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                           "\"联系电话\", \"卡内金额\", \"密码\") VALUES (?, ?, ?, ?, ?)"),
            {card, QStringLiteral("张三"), QStringLiteral("13800000000"), balance, password});
    }
    void setBalance(double balance) {
        shop.write(
            QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ? WHERE \"会员卡号\" = '8001'"),
            {balance});
    }
    void setRule(const SettingKey& key, const QString& value) {
        shop.settings->setText(key, value);
    }

    // Defaults to a member customer paying now. The fields go in the order card, amount, member,
    // pays now.
    std::variant<CardPayment::Plan, CardPayment::Stop> prepare(Caller caller, const QString& card,
                                                               double amount, bool paysNow = true,
                                                               bool member = true) {
        return CardPayment(*shop.context, caller).prepare({card, amount, member, paysNow});
    }
    // Returns a default Stop on a Plan, so the failing test keeps running instead of crashing.
    CardPayment::Stop stopOf(const std::variant<CardPayment::Plan, CardPayment::Stop>& r) {
        EXPECT_TRUE(std::holds_alternative<CardPayment::Stop>(r));
        if (auto* s = std::get_if<CardPayment::Stop>(&r)) return *s;
        return {};
    }
    CardPayment::Plan planOf(const std::variant<CardPayment::Plan, CardPayment::Stop>& r) {
        if (auto* s = std::get_if<CardPayment::Stop>(&r))
            ADD_FAILURE() << "stopped: " << s->refusal.text.toStdString();
        if (auto* p = std::get_if<CardPayment::Plan>(&r)) return *p;
        return {};
    }
    // Books the plan as a save would: top-up, the caller's rows, debit.
    void book(const CardPayment::Plan& plan, int count = 3) {
        Tx tx(shop.db());
        MemberWrites writes(tx);
        const CardPayment::Booking when{QDate(2026, 3, 4), QTime(10, 20, 30),
                                        QStringLiteral("0001")};
        CardPayment::applyTopUp(writes, plan, when);
        CardPayment::applyDebit(writes, plan, when, count, QStringLiteral("R100"));
        tx.commit();
    }
    double balance() {
        return shop.db()
            .scalar(
                QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE \"会员卡号\" = '8001'"))
            .toDouble();
    }

    TempShop shop;
};

// Each desk's texts, in its order of the first checks. A loss row for the empty card
// shows the order: the desks that check the lost card first refuse an empty card as lost.
struct ProfileCase {
    Caller caller;
    // Expected only after a loss row with an empty old card exists. It shows whether the desk
    // checks the lost card before it checks for emptiness.
    QString emptyCard;  // what an empty card with a loss row of "" is told
    QString lost;
    QString missing;
    QString focus;
    // lostClears applies to a lost card, and missingClears to a card no member holds.
    Clear lostClears;
    Clear missingClears;
    QString setup;
    QString description;
    QString cashCategory;
};

// Indexed by the enum's integer value, so the array must list the callers in Caller's order.
const char* callerName(Caller caller) {
    static const char* const kNames[] = {"Receiving", "ReturnDesk", "DebtSettlement", "GoodsSale"};
    return kNames[static_cast<int>(caller)];
}

// Lets gtest print a failing parameter by its desk name.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << callerName(c.caller); }

class CardPaymentProfiles : public CardPaymentTest,
                            public ::testing::WithParamInterface<ProfileCase> {};

// A padded " 7001 " is trimmed before the lost check. A blank card gets the profile's own
// empty-card text with no clears, or else the missing-card text and clears. After a loss row for
// "" is added, Receiving and GoodsSale refuse an empty card as lost, while ReturnDesk and
// DebtSettlement give their pay-by-card text, because they check emptiness first.
TEST_P(CardPaymentProfiles, ChecksInTheDesksOrderWithItsTexts) {
    const ProfileCase& c = GetParam();
    const CardPayment::Profile& profile = CardPayment::profile(c.caller);
    EXPECT_EQ(profile.description(3), c.description);
    EXPECT_EQ(profile.cashCategory, c.cashCategory);

    CardPayment::Stop lost = stopOf(prepare(c.caller, QStringLiteral(" 7001 "), 10));
    EXPECT_EQ(lost.refusal.text, c.lost);
    EXPECT_EQ(lost.refusal.caption, "提示");
    EXPECT_EQ(lost.refusal.icon, Prompt::Icon::Error);
    EXPECT_EQ(lost.refusal.focus, c.focus);
    EXPECT_EQ(lost.clears, c.lostClears);

    CardPayment::Stop missing = stopOf(prepare(c.caller, QStringLiteral("9999"), 10));
    EXPECT_EQ(missing.refusal.text, c.missing);
    EXPECT_EQ(missing.refusal.focus, c.focus);
    EXPECT_EQ(missing.clears, c.missingClears);

    CardPayment::Stop empty = stopOf(prepare(c.caller, QStringLiteral("  "), 10));
    EXPECT_EQ(empty.refusal.text, profile.emptyCard.isEmpty() ? c.missing : profile.emptyCard);
    EXPECT_EQ(empty.clears, profile.emptyCard.isEmpty() ? c.missingClears : Clear::None);
    shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\") VALUES ('')"));
    EXPECT_EQ(stopOf(prepare(c.caller, QString(), 10)).refusal.text, c.emptyCard);

    // This entry leads to the setup stop, which asks nothing more. followUp then opens the two
    // dialogs in the listed order and writes no recharge row.
    shop.dialogs.answer(Entry{{}, true});
    CardPayment::Stop setup = stopOf(prepare(c.caller, QStringLiteral("8001"), 10));
    EXPECT_EQ(setup.refusal.text, c.setup);
    EXPECT_EQ(setup.refusal.icon, Prompt::Icon::Information);
    EXPECT_TRUE(setup.refusal.focus.isEmpty());
    EXPECT_EQ(setup.clears, Clear::None);
    ASSERT_TRUE(setup.opensCardRules);
    CardPayment(*shop.context, c.caller).followUp(setup);
    EXPECT_EQ(shop.dialogs.asked, (QStringList{"Tmima", "Thuiyuancanshu"}));
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 0);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

const QString kReceivingMissing = QStringLiteral("卡号不正确！请刷卡或输入正确的卡号后回车！");
const QString kReceivingLost = QStringLiteral("此卡号已经挂失，不能使用!");
const QString kPayByCard = QStringLiteral("会员卡支付请刷卡或输入卡号后回车！");
const QString kSetupDebt = QStringLiteral("下边进行密码验证设置，设置后请重新提交保存补收款！");

std::string profileName(const ::testing::TestParamInfo<ProfileCase>& param) {
    return callerName(param.param.caller);
}

// The prefix is empty, so the instance names are just the desk names from profileName. ReturnDesk
// and DebtSettlement differ only in their missing-card text, description and cash category.
INSTANTIATE_TEST_SUITE_P(
    , CardPaymentProfiles,
    ::testing::Values(
        ProfileCase{Caller::Receiving, kReceivingLost, kReceivingLost, kReceivingMissing, "Edit1",
                    Clear::MemberFieldsKeepDiscount, Clear::MemberFields,
                    "下边进行密码验证设置，设置后请重新提交保存收件单！", "刷卡收件:3件。", "现金"},
        ProfileCase{Caller::ReturnDesk, kPayByCard, kLostReuse, "该卡号不存在！", "Edit2",
                    Clear::Card, Clear::None, kSetupDebt, "付件补收欠款。", "现金-补收"},
        ProfileCase{Caller::DebtSettlement, kPayByCard, kLostReuse, "卡号不正确！", "Edit2",
                    Clear::Card, Clear::None, kSetupDebt, "统一补收欠款", "现金-统一结账"},
        ProfileCase{Caller::GoodsSale, kReceivingLost, kReceivingLost, "卡号不正确！", "Edit3",
                    Clear::Card, Clear::Card,
                    "下边进行密码验证设置，设置后请重新提交保存商品销售单！", "刷卡销售商品:3种。",
                    "现金-商品销售"}),
    profileName);

// The password must match exactly, so "abd" is refused. A closed entry dialog stops without clears
// or card rules. On success the card " 8001 " is trimmed, and a debit of 30 from 100 leaves
// balanceAfter 70 with no top-up.
TEST_F(CardPaymentTest, PasswordIsComparedExactlyAndAClosedDialogStops) {
    shop.dialogs.answer(Entry{QStringLiteral("abd")});
    EXPECT_EQ(stopOf(prepare(Caller::Receiving, "8001", 10)).refusal.text,
              CardPayment::wrongPasswordText());
    shop.dialogs.cancel<Entry>();
    CardPayment::Stop closed = stopOf(prepare(Caller::Receiving, "8001", 10));
    EXPECT_EQ(closed.refusal.text, CardPayment::passwordClosedText());
    EXPECT_FALSE(closed.opensCardRules);
    EXPECT_EQ(closed.clears, Clear::None);

    shop.dialogs.answer(Entry{QStringLiteral("abc")});
    const CardPayment::Plan plan = planOf(prepare(Caller::Receiving, " 8001 ", 30));
    EXPECT_EQ(plan.card, "8001");
    ASSERT_TRUE(plan.member);
    EXPECT_EQ(plan.member->name, "张三");
    EXPECT_EQ(plan.member->phone, "13800000000");
    EXPECT_EQ(plan.balanceAfter, 70);
    EXPECT_FALSE(plan.topUp);
    EXPECT_TRUE(plan.debits());

    // A stored password keeps its blanks: the trimmed entry does not match it.
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"密码\" = ' abc'"));
    shop.dialogs.answer(Entry{QStringLiteral("abc")});
    EXPECT_EQ(stopOf(prepare(Caller::Receiving, "8001", 10)).refusal.text,
              CardPayment::wrongPasswordText());
    // Refusals come back inside the Stop rather than being shown through the prompt.
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

// A null stored password matches an empty entry only.
TEST_F(CardPaymentTest, ACardWithoutPasswordTakesAnEmptyEntry) {
    addMember(QStringLiteral("8002"), 50, QVariant());
    shop.dialogs.answer(Entry{});
    EXPECT_TRUE(planOf(prepare(Caller::DebtSettlement, "8002", 10)).debits());
    shop.dialogs.answer(Entry{QStringLiteral("x")});
    EXPECT_EQ(stopOf(prepare(Caller::DebtSettlement, "8002", 10)).refusal.text,
              CardPayment::wrongPasswordText());
}

// Only the exact text 否 turns the check off. Any other value, such as 不要, still asks for the
// password once.
TEST_F(CardPaymentTest, OnlyNoSwitchesThePasswordOff) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    planOf(prepare(Caller::Receiving, "8001", 10));
    EXPECT_TRUE(shop.dialogs.asked.isEmpty());

    setRule(CardRules::kPasswordRequired, QStringLiteral("不要"));
    shop.dialogs.answer(Entry{QStringLiteral("abc")});
    planOf(prepare(Caller::Receiving, "8001", 10));
    EXPECT_EQ(shop.dialogs.asked, QStringList{"Tmima"});
}

// For an unpaid member, balanceAfter is 100 - 120 = -20, but nothing is debited, so booking leaves
// 100. A walk-in with an empty card gets a plan with no member, and its only check is the lost
// card, so 7001 is still refused. Neither case asks a dialog or writes a debit row.
TEST_F(CardPaymentTest, UnpaidMemberAndWalkInAskNothing) {
    const CardPayment::Plan unpaid = planOf(prepare(Caller::Receiving, "8001", 120, false));
    ASSERT_TRUE(unpaid.member);
    EXPECT_EQ(unpaid.balanceAfter, -20);
    EXPECT_EQ(unpaid.balanceAfterBooking(), 100);
    EXPECT_FALSE(unpaid.debits());

    // A walk-in is only checked for a lost card.
    const CardPayment::Plan walkIn = planOf(prepare(Caller::Receiving, "", 120, true, false));
    EXPECT_FALSE(walkIn.member);
    EXPECT_FALSE(walkIn.debits());
    EXPECT_EQ(stopOf(prepare(Caller::Receiving, "7001", 10, true, false)).refusal.text,
              kReceivingLost);
    book(unpaid);
    book(walkIn);
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(shop.count(QStringLiteral("会员刷卡记录")), 0);
    EXPECT_TRUE(shop.dialogs.asked.isEmpty());
}

// Paying exactly the balance (100 of 100) needs no top-up and leaves 0. One debit row records the
// description for 3 items, receipt R100, the member's name, 100 and operator 0001.
TEST_F(CardPaymentTest, AnEqualBalanceIsEnough) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    book(planOf(prepare(Caller::Receiving, "8001", 100)));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 0);
    QSqlQuery row = shop.db().exec(QStringLiteral(
        "SELECT \"说明\", \"收衣单号\", \"会员姓名\", \"总金额\", \"收衣日期\", \"收衣时间\", "
        "\"收衣经手人\" FROM \"会员刷卡记录\""));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "刷卡收件:3件。");
    EXPECT_EQ(row.value(1).toString(), "R100");
    EXPECT_EQ(row.value(2).toString(), "张三");
    EXPECT_EQ(row.value(3).toDouble(), 100);
    EXPECT_EQ(row.value(6).toString(), "0001");
    EXPECT_FALSE(row.next());
    EXPECT_TRUE(shop.dialogs.asked.isEmpty());
}

// Totals summed or multiplied from binary fractions against a balance showing the same
// figure: every desk takes them from the card as they are, without asking for cash.
TEST_F(CardPaymentTest, ATotalEqualToTheBalanceInDecimalsNeedsNoTopUp) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    struct Case {
        const char* name;
        double amount;
        double balance;
    };
    // Several of these are a hair off in binary, e.g. 0.1 + 0.2 is 0.30000000000000004, yet the
    // plan's amount must equal the stored balance exactly and leave exactly 0.
    const Case cases[] = {{"9.9 + 8.8", 9.9 + 8.8, 18.7},
                          {"0.1 + 0.2", 0.1 + 0.2, 0.3},
                          {"19.99 × 3", 19.99 * 3, 59.97},
                          {"9.9 × 3", 9.9 * 3, 29.7}};
    for (Caller caller : CardPayment::callers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(CardPayment::profile(caller).cashCategory.toStdString() + " " + c.name);
            // Reset every round, since each booking empties the card.
            setBalance(c.balance);
            const CardPayment::Plan plan = planOf(prepare(caller, "8001", c.amount));
            EXPECT_FALSE(plan.topUp);
            EXPECT_EQ(plan.amount, c.balance);
            EXPECT_EQ(plan.balanceAfter, 0);
            book(plan);
            EXPECT_EQ(balance(), 0);
        }
    }
    EXPECT_TRUE(shop.dialogs.asked.isEmpty());
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 0);
    EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 0);
}

// However a plan came to hold a top-up of 0, booking it moves no cash and writes no row.
TEST_F(CardPaymentTest, ATopUpOfZeroWritesNoRow) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    // Whether the top-up is 0 or 0.0000001, no recharge or cash row is written and the debit still
    // happens, so two debit rows remain.
    for (double cash : {0.0, 0.0000001}) {
        SCOPED_TRACE(cash);
        setBalance(100);
        CardPayment::Plan plan = planOf(prepare(Caller::GoodsSale, "8001", 100));
        plan.topUp = cash;
        book(plan);
        EXPECT_EQ(balance(), 0);
    }
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 0);
    EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 0);
    EXPECT_EQ(shop.count(QStringLiteral("会员刷卡记录")), 2);
}

// A 100 charge on 30 asks for the 70 shortfall and gets 80. balanceAfter shows 30 - 100 = -70
// before the top-up, and booking leaves 30 + 80 - 100 = 10. The recharge row shows 80 both charged
// and received with 新卡 false, and the one cash row is category 充值 with no discount.
TEST_F(CardPaymentTest, AShortBalanceIsToppedUpInCashBeforeTheDebit) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    setBalance(30);
    shop.dialogs.answer(QStringLiteral("80"));
    const CardPayment::Plan plan = planOf(prepare(Caller::Receiving, "8001", 100));
    EXPECT_EQ(shop.dialogs.shortfalls, QStringList{"70"});
    EXPECT_EQ(shop.prompt.texts(), QStringList{kShortBalance});
    ASSERT_TRUE(plan.topUp);
    EXPECT_EQ(*plan.topUp, 80);
    EXPECT_EQ(plan.balanceAfter, -70);
    EXPECT_EQ(plan.balanceAfterBooking(), 10);
    book(plan);
    EXPECT_EQ(balance(), 10);
    QSqlQuery recharge = shop.db().exec(QStringLiteral(
        "SELECT \"会员卡号\", \"姓名\", \"充值金额\", \"实收金额\", \"经手人\", \"新卡\" FROM "
        "\"充值记录\""));
    ASSERT_TRUE(recharge.next());
    EXPECT_EQ(recharge.value(0).toString(), "8001");
    EXPECT_EQ(recharge.value(1).toString(), "张三");
    EXPECT_EQ(recharge.value(2).toDouble(), 80);
    EXPECT_EQ(recharge.value(3).toDouble(), 80);
    EXPECT_FALSE(recharge.value(5).toBool());
    QSqlQuery cash = shop.db().exec(
        QStringLiteral("SELECT \"类别\", \"金额\", \"优惠\", \"卡号\" FROM \"收款记录\""));
    ASSERT_TRUE(cash.next());
    EXPECT_EQ(cash.value(0).toString(), "充值");
    EXPECT_EQ(cash.value(1).toDouble(), 80);
    EXPECT_EQ(cash.value(2).toDouble(), 0);
    EXPECT_FALSE(cash.next());
}

// 100.5 against 30 offers 70.5. Closing the dialog stops with topUpClosedText and no clears, and
// ReturnDesk shows no shortfall warning.
TEST_F(CardPaymentTest, AClosedTopUpStopsAndOtherDesksDoNotWarn) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    setBalance(30);
    shop.dialogs.cancel<QString>();
    const CardPayment::Stop stop = stopOf(prepare(Caller::ReturnDesk, "8001", 100.5));
    EXPECT_EQ(stop.refusal.text, CardPayment::topUpClosedText());
    EXPECT_EQ(stop.clears, Clear::None);
    EXPECT_EQ(shop.dialogs.shortfalls, QStringList{"70.5"});
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

// With overdraft set to 是, 30 - 100 goes straight to -70 with no top-up dialog.
TEST_F(CardPaymentTest, OverdraftLetsTheBalanceGoNegative) {
    setRule(CardRules::kPasswordRequired, QStringLiteral("否"));
    setRule(CardRules::kOverdraftAllowed, QStringLiteral("是"));
    setBalance(30);
    book(planOf(prepare(Caller::Receiving, "8001", 100)));
    EXPECT_EQ(balance(), -70);
    EXPECT_TRUE(shop.dialogs.asked.isEmpty());
}

}  // namespace
