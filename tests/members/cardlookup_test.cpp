// Card entries of every form on one small shop: a member, a card once reported lost
// and a number nobody has; the quick search; the current card of an old number.
#include <gtest/gtest.h>

#include "members/cards/currentcard.h"
#include "members/cards/lostcardcheck.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberquicksearch.h"
#include "support/tempshop.h"

namespace {

using Form = MemberCardLookup::Form;

// The first two wordings differ only in the closing exclamation mark, half-width in kShort and
// full-width in kFullWidth. The Enter-triggered forms use the longer reuse hint.
const QString kShort = QStringLiteral("此卡号已经挂失，不能使用!");
const QString kFullWidth = QStringLiteral("此卡号已经挂失，不能使用！");
const QString kReuseHint = QStringLiteral(
    "此卡号已经挂失，不能使用！如果要重新启用该卡号，可以到“统计报表”→“会员卡挂失/换卡历史记录”"
    "里找到该卡号的挂失记录，删除即可重新使用该卡号！");

// Balance 120.5, points 8 and discount 9 are fixed, and the found-member test reads them back.
void addMember(TempShop& shop, const QString& card, const QString& name = QStringLiteral("张三"),
               const QString& phone = QStringLiteral("13800001111")) {
    shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                              "\"卡内金额\", \"积分\", \"折扣\") VALUES (?, ?, ?, 120.5, 8, 9)"),
               {card, name, phone});
}

// The date and time order several loss rows of the same old number, as TakesTheLatestLossRowFirst
// needs.
void addLoss(TempShop& shop, const QString& oldCard, const QString& newCard,
             const QString& date = QStringLiteral("2023-05-01"),
             const QString& time = QStringLiteral("10:00:00")) {
    shop.write(
        QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\", \"日期\", \"时间\") "
                       "VALUES (?, ?, ?, ?)"),
        {oldCard, newCard, date, time});
}

// What one entry should end in: a member with that card, a refusal with that text,
// or no member with the focus moved to that field.
struct Expected {
    enum Kind { Member, Refused, NoMember } kind;
    QString value;
};

// An empty focus for noMember means no field is expected.
Expected member(const QString& card) { return {Expected::Member, card}; }
Expected refused(const QString& text) { return {Expected::Refused, text}; }
Expected noMember(const QString& focus = {}) { return {Expected::NoMember, focus}; }

// Outcome holds a member, a refusal or no member. Every refusal must carry the caption 提示, the
// error icon, and the focus on the form's own card field. A failed ASSERT ends only this helper.
void expectOutcome(const MemberCardLookup::Outcome& outcome, const Expected& expected,
                   const QString& cardField) {
    switch (expected.kind) {
        case Expected::Member:
            ASSERT_TRUE(std::holds_alternative<CardHolder>(outcome));
            EXPECT_EQ(std::get<CardHolder>(outcome).card, expected.value);
            return;
        case Expected::Refused: {
            ASSERT_TRUE(std::holds_alternative<MemberCardLookup::Refused>(outcome));
            const Refusal& r = std::get<MemberCardLookup::Refused>(outcome);
            EXPECT_EQ(r.text, expected.value);
            EXPECT_EQ(r.caption, QStringLiteral("提示"));
            EXPECT_EQ(r.icon, Prompt::Icon::Error);
            EXPECT_EQ(r.focus, cardField);
            return;
        }
        case Expected::NoMember:
            ASSERT_TRUE(std::holds_alternative<MemberCardLookup::NoMember>(outcome));
            EXPECT_EQ(std::get<MemberCardLookup::NoMember>(outcome).focus, expected.value);
            return;
    }
}

struct FormCase {
    Form form;
    const char* name;
    MemberCardLookup::Trigger trigger;
    QString cardField;
    Expected lost;     // "L1", reported lost
    Expected missing;  // "X9", no member
    Expected found;    // "A100"
    Expected padded;   // " A100 "
    Expected empty;    // "  "
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

const QString kNoSuchCard = QStringLiteral("此卡号不存在!");
const QString kWrongCard = QStringLiteral("卡号不正确！");
const auto kLeave = MemberCardLookup::Trigger::Leave;
const auto kEnter = MemberCardLookup::Trigger::Enter;

// Most forms trim " A100 ", but password_recovery refuses it. card_issue inverts the result: an
// existing card is refused, a missing one gives no member with the focus on Edit1. For an empty
// entry, recharge moves the focus to Edit11, while the Enter forms refuse it.
const FormCase kForms[] = {
    {Form::Tchongzhi, "recharge", kLeave, "Edit2", refused(kShort), refused(kNoSuchCard),
     member("A100"), member("A100"), noMember("Edit11")},
    {Form::Tkamimaxiugai, "password_change", kLeave, "Edit1", refused(kShort), refused(kNoSuchCard),
     member("A100"), member("A100"), refused(kNoSuchCard)},
    {Form::Tzhaohuimima, "password_recovery", kLeave, "Edit1", refused(kShort),
     refused(kNoSuchCard), member("A100"), refused(kNoSuchCard), refused(kNoSuchCard)},
    {Form::Tdangejifen, "points_gift", kLeave, "Edit1", refused(kShort), refused(kWrongCard),
     member("A100"), member("A100"), noMember()},
    {Form::Tduihuan, "points_redemption", kLeave, "Edit1", refused(kShort), refused(kWrongCard),
     member("A100"), member("A100"), noMember()},
    {Form::Tshouyi, "receiving", kEnter, "Edit1", refused(kReuseHint),
     refused(QStringLiteral("卡号不正确！请刷卡或输入正确的卡号后回车！")), member("A100"),
     member("A100"), refused(QStringLiteral("卡号不正确！请刷卡或输入正确的卡号后回车！"))},
    {Form::Tquyi, "return_payment", kEnter, "Edit2", refused(kReuseHint),
     refused(QStringLiteral("该卡号不存在！")), member("A100"), member("A100"),
     refused(QStringLiteral("该卡号不存在！"))},
    {Form::Tqiankuanjiezhang, "debt_settlement", kEnter, "Edit2", refused(kReuseHint),
     refused(kWrongCard), member("A100"), member("A100"), refused(kWrongCard)},
    {Form::Tpeijianxiaoshou, "goods_sale", kEnter, "Edit3", refused(kReuseHint),
     refused(kWrongCard), member("A100"), member("A100"), refused(kWrongCard)},
    {Form::Txinkafafang, "card_issue", kLeave, "Edit6", refused(kFullWidth), noMember("Edit1"),
     refused(QStringLiteral("该卡号已经存在！")), refused(QStringLiteral("该卡号已经存在！")),
     noMember()},
};

// A100 is a member and L1 is its lost predecessor, so L1 has a loss row but no member row of its
// own.
class CardEntry : public ::testing::TestWithParam<FormCase> {
  protected:
    void SetUp() override {
        addMember(shop, QStringLiteral("A100"));
        addLoss(shop, QStringLiteral("L1"), QStringLiteral("A100"));
    }
    TempShop shop;
};

TEST_P(CardEntry, LostMissingFoundPaddedAndEmpty) {
    const FormCase& c = GetParam();
    const MemberCardLookup lookup(shop.db());
    // Each form's rule fixes when the check runs, on leaving or on Enter, and which field it
    // belongs to.
    EXPECT_EQ(MemberCardLookup::rule(c.form).trigger, c.trigger);
    EXPECT_EQ(MemberCardLookup::rule(c.form).cardField, c.cardField);
    {
        SCOPED_TRACE("lost");
        expectOutcome(lookup.lookup(c.form, QStringLiteral("L1")), c.lost, c.cardField);
    }
    {
        SCOPED_TRACE("missing");
        expectOutcome(lookup.lookup(c.form, QStringLiteral("X9")), c.missing, c.cardField);
    }
    {
        SCOPED_TRACE("found");
        expectOutcome(lookup.lookup(c.form, QStringLiteral("A100")), c.found, c.cardField);
    }
    {
        SCOPED_TRACE("padded");
        expectOutcome(lookup.lookup(c.form, QStringLiteral(" A100 ")), c.padded, c.cardField);
    }
    {
        SCOPED_TRACE("empty");
        expectOutcome(lookup.lookup(c.form, QStringLiteral("  ")), c.empty, c.cardField);
    }
    // The lookup only returns outcomes; showing a refusal is left to the caller.
    EXPECT_TRUE(shop.prompt.shown.isEmpty());  // the lookup itself shows nothing
}

INSTANTIATE_TEST_SUITE_P(Forms, CardEntry, ::testing::ValuesIn(kForms),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CardLookup, FoundMemberCarriesTheRowAndMissingCardsKeepOrEmptyTheField) {
    TempShop shop;
    addMember(shop, QStringLiteral("A100"));
    // a100 finds A100, so card numbers are compared without regard to case.
    const auto outcome = MemberCardLookup(shop.db()).lookup(Form::Tshouyi, QStringLiteral("a100"));
    ASSERT_TRUE(std::holds_alternative<CardHolder>(outcome));  // card numbers ignore case
    const CardHolder& m = std::get<CardHolder>(outcome);
    EXPECT_EQ(m.card, QStringLiteral("A100"));
    EXPECT_EQ(m.name, QStringLiteral("张三"));
    EXPECT_EQ(m.phone, QStringLiteral("13800001111"));
    EXPECT_DOUBLE_EQ(m.balance, 120.5);
    EXPECT_DOUBLE_EQ(m.points, 8);
    EXPECT_EQ(m.discount, 9);

    // A lost-card refusal and a wrong-number refusal, the two kinds emptiesCard tells apart.
    const MemberCardLookup::Refused lost{LostCardCheck::refusal(LostCardCheck::Wording::Short)};
    const MemberCardLookup::Refused wrong{{QStringLiteral("提示"), kWrongCard}, true};
    // The points forms and the payment panels keep a number no member has.
    EXPECT_FALSE(MemberCardLookup::emptiesCard(Form::Tdangejifen, wrong));
    EXPECT_TRUE(MemberCardLookup::emptiesCard(Form::Tdangejifen, lost));
    EXPECT_FALSE(MemberCardLookup::emptiesCard(Form::Tqiankuanjiezhang, wrong));
    EXPECT_TRUE(MemberCardLookup::emptiesCard(Form::Tpeijianxiaoshou, wrong));
}

TEST(CardLookup, LostCardCheckRefusesAnOldNumberEvenWithoutAMember) {
    // L1's replacement B2 has no member, so the refusal comes from the loss row alone.
    TempShop shop;
    addLoss(shop, QStringLiteral("L1"), QStringLiteral("B2"));
    const LostCardCheck check(shop.db());
    EXPECT_TRUE(check.isLost(QStringLiteral("L1")));
    EXPECT_FALSE(check.isLost(QStringLiteral("B2")));  // the new number is not lost
    const auto refusal =
        check.check(QStringLiteral("L1"), LostCardCheck::Wording::ReuseHint, "Edit1");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, kReuseHint);
    EXPECT_EQ(refusal->focus, QStringLiteral("Edit1"));
    // check() returns no refusal for a number with no loss row under its old number.
    EXPECT_FALSE(check.check(QStringLiteral("B2"), LostCardCheck::Wording::Short));
}

// Sorted so that the comparisons below do not depend on the order the search returns rows in.
QStringList cardsOf(const QList<CardHolder>& members) {
    QStringList cards;
    for (const CardHolder& m : members) cards << m.card;
    cards.sort();
    return cards;
}

// The search matches a substring of the card, the name or the phone.
TEST(MemberQuickSearch, MatchesCardNameOrPhoneWithTheTextTakenLiterally) {
    TempShop shop;
    addMember(shop, QStringLiteral("A138"), QStringLiteral("李四"), QStringLiteral("020"));
    addMember(shop, QStringLiteral("B1"), QStringLiteral("王138"), QStringLiteral("021"));
    addMember(shop, QStringLiteral("C1"), QStringLiteral("赵六"), QStringLiteral("13912345678"));
    // The name holds %, _ and a quote. Each search below finds only D1, so none of them acts as a
    // pattern character or breaks the SQL.
    addMember(shop, QStringLiteral("D1"), QStringLiteral("5%_O'Neil"), QStringLiteral("022"));
    const MemberQuickSearch search(shop.db());

    EXPECT_EQ(cardsOf(search.find(QStringLiteral(" 138 "))),
              (QStringList{"A138", "B1"}));  // trimmed; 13912345678 holds no "138"
    EXPECT_EQ(cardsOf(search.find(QStringLiteral("139"))), QStringList{"C1"});
    // An empty text matches all four members.
    EXPECT_EQ(cardsOf(search.find(QString())).size(), 4);
    EXPECT_EQ(cardsOf(search.find(QStringLiteral("%"))), QStringList{"D1"});
    EXPECT_EQ(cardsOf(search.find(QStringLiteral("_"))), QStringList{"D1"});
    EXPECT_EQ(cardsOf(search.find(QStringLiteral("O'N"))), QStringList{"D1"});

    // The text never enters the SQL. It is bound once for each searched column, three values in
    // all.
    const auto statement = MemberQuickSearch::statement(QStringLiteral("x"));
    EXPECT_FALSE(statement.sql.contains(QLatin1String("x")));
    EXPECT_EQ(statement.values.size(), 3);
}

// Replacements are followed until a number with a member is reached. A number that already has a
// member answers itself, in its stored case.
TEST(CurrentCard, FollowsReplacementsToTheMemberAndEndsOnACycle) {
    TempShop shop;
    addMember(shop, QStringLiteral("M1"));
    addMember(shop, QStringLiteral("C3"));
    addLoss(shop, QStringLiteral("A1"), QStringLiteral("B2"));  // two hops: A1 -> B2 -> C3
    addLoss(shop, QStringLiteral("B2"), QStringLiteral("C3"));
    // P1 and Q1 replace each other and neither has a member, so the walk ends with no card instead
    // of looping.
    addLoss(shop, QStringLiteral("P1"), QStringLiteral("Q1"));  // a cycle without a member
    addLoss(shop, QStringLiteral("Q1"), QStringLiteral("P1"));
    const CurrentCard current(shop.db());

    EXPECT_EQ(current.of(QStringLiteral("M1")), QStringLiteral("M1"));
    EXPECT_EQ(current.of(QStringLiteral("m1")), QStringLiteral("M1"));
    EXPECT_EQ(current.of(QStringLiteral("B2")), QStringLiteral("C3"));
    EXPECT_EQ(current.of(QStringLiteral("A1")), QStringLiteral("C3"));
    EXPECT_EQ(current.of(QStringLiteral("P1")), std::nullopt);
    // Unknown and empty numbers give no card.
    EXPECT_EQ(current.of(QStringLiteral("NOBODY")), std::nullopt);
    EXPECT_EQ(current.of(QString()), std::nullopt);
}

// Among several loss rows of one old number, the row with the latest date and time is tried first.
TEST(CurrentCard, TakesTheLatestLossRowFirst) {
    TempShop shop;
    addMember(shop, QStringLiteral("OLDER"));
    addMember(shop, QStringLiteral("LATER"));
    addMember(shop, QStringLiteral("SAMEDAY"));
    // The number was lost, its loss row deleted, reused and lost again.
    addLoss(shop, QStringLiteral("A1"), QStringLiteral("LATER"), "2023-06-01", "09:00:00");
    addLoss(shop, QStringLiteral("A1"), QStringLiteral("OLDER"), "2022-01-01", "18:00:00");
    EXPECT_EQ(CurrentCard(shop.db()).of(QStringLiteral("A1")), QStringLiteral("LATER"));

    // Same day, later time: 09:30 beats 09:00.
    addLoss(shop, QStringLiteral("A1"), QStringLiteral("SAMEDAY"), "2023-06-01", "09:30:00");
    EXPECT_EQ(CurrentCard(shop.db()).of(QStringLiteral("A1")), QStringLiteral("SAMEDAY"));

    // A latest replacement that leads nowhere falls back to the one before it.
    addLoss(shop, QStringLiteral("A1"), QStringLiteral("GONE"), "2024-01-01", "08:00:00");
    // GONE has no member and no loss row, so the walk falls back to the next latest row, SAMEDAY.
    EXPECT_EQ(CurrentCard(shop.db()).of(QStringLiteral("A1")), QStringLiteral("SAMEDAY"));
}

}  // namespace
