/*
 * Checks the member-record services without widgets: MemberDelete with its confirmations, balance
 * check and transactional removal of a card's history; DiscountRule's range and choices;
 * MemberEdit's load and save; MemberTypes' add, modify and remove; and the bound filters of
 * MemberList. Each test builds a TempShop and queues prompt answers before the call that asks for
 * them, then reads rows and prompt texts back. fillHistory gives member A1 rows in every table the
 * delete touches, plus rows that must survive, and adds B1 as a neighbour that must stay whole.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "memberfixture.h"
#include "members/records/discountrule.h"
#include "members/records/memberdelete.h"
#include "members/records/memberedit.h"
#include "members/records/memberlist.h"
#include "members/records/membertypes.h"
#include "shell/recordingframe.h"

using namespace MemberFixture;

namespace {

// The delete asks this question three times, and the second and third copies carry their own
// prefixes, as the expected texts show.
const QString kQuestion = QStringLiteral(
    "确实要删除当前会员？该操作不可恢复，注意：该会员删除后，与该会员卡号有关的历史记录都将被删除，请仔细核对！");

// Member A ("A1") with a history in every table the delete touches or keeps, and
// member B ("B1") sharing one of A's tags.
void fillHistory(TempShop& shop) {
    addMember(shop, "A1");
    addMember(shop, "B1");
    shop.write(
        "INSERT INTO \"充值记录\" (\"会员卡号\", \"充值金额\") VALUES ('A1', 100), ('B1', 50)");
    // A1 lost once as the old card (goes) and once named as the new card (stays).
    shop.write(
        "INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('A1', 'A2'), ('A0', 'A1')");
    shop.write(
        "INSERT INTO \"会员刷卡记录\" (\"会员卡号\", \"总金额\") VALUES ('A1', 30), ('B1', 9)");
    shop.write(
        "INSERT INTO \"商品销售记录\" (\"会员卡号\", \"总售价\") VALUES ('A1', 12), ('B1', 3)");
    shop.write("INSERT INTO \"流水记录\" (\"会员卡号\", \"增减积分\") VALUES ('A1', 10)");
    shop.write(
        "INSERT INTO \"收款记录\" (\"卡号\", \"金额\", \"类别\") VALUES ('A1', 100, '充值')");
    addTag(shop, "OWN");     // only A's open item
    addTag(shop, "SHARED");  // A's open item and B's
    addTag(shop, "TAKEN");   // A's taken item; occupied by a walk-in's open item
    addItem(shop, "A1", "OWN");
    addItem(shop, "A1", "SHARED");
    addItem(shop, "B1", "SHARED");
    // The last argument marks A1's TAKEN item as taken. The next line gives the same tag an open
    // item with no card.
    addItem(shop, "A1", "TAKEN", true);
    addItem(shop, "", "TAKEN");
}

// One OK for each of the delete's three confirmations.
void answerThreeOks(TempShop& shop) {
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
}

}  // namespace

TEST(MemberDelete, TakesTheCardsHistoryKeepsTheJournalsAndFreesTagsNoOpenItemHolds) {
    TempShop shop;
    fillHistory(shop);
    answerThreeOks(shop);
    // The empty callback is the close step, which is used only when a non-zero balance sends the
    // operator to recharge.
    EXPECT_TRUE(MemberDelete(*shop.context).run(QStringLiteral("A1"), {}).done());

    const QStringList texts = shop.prompt.texts();
    EXPECT_EQ(texts, (QStringList{kQuestion, "再次核对:" + kQuestion,
                                  "为了防止错误删除，第三次核对:" + kQuestion,
                                  "该会员卡信息及与之相关的历史记录删除成功！"}));
    EXPECT_EQ(shop.prompt.shown.first().caption, "删除提醒");

    // Each of these tables loses A1's rows and keeps B1's.
    for (const char* table : {"会员信息", "充值记录", "会员刷卡记录", "商品销售记录", "收衣明细"}) {
        EXPECT_EQ(rows(shop, table, "会员卡号", "A1"), 0) << table;
        EXPECT_GT(rows(shop, table, "会员卡号", "B1"), 0) << table;
    }
    // In the loss records only rows with A1 as the old card go. A row naming A1 as the new card
    // stays, as do the journal and payment rows.
    EXPECT_EQ(rows(shop, "挂失记录", "旧卡号", "A1"), 0);
    EXPECT_EQ(rows(shop, "挂失记录", "新卡号", "A1"), 1);
    EXPECT_EQ(rows(shop, "流水记录", "会员卡号", "A1"), 1);
    EXPECT_EQ(rows(shop, "收款记录", "卡号", "A1"), 1);
    EXPECT_EQ(rows(shop, "收衣明细", "衣架", "TAKEN"), 1);  // the walk-in's item

    // The two-character tag state drops to 00 only for OWN, whose single open item was A1's.
    // SHARED keeps B1's open item and TAKEN keeps the walk-in's, so both stay 11.
    EXPECT_EQ(tagState(shop, "OWN"), "00");
    EXPECT_EQ(tagState(shop, "SHARED"), "11");
    EXPECT_EQ(tagState(shop, "TAKEN"), "11");
}

TEST(MemberDelete, AFailureMidwayLeavesEverythingAsItWas) {
    TempShop shop;
    fillHistory(shop);
    // The trigger aborts the first delete on the sales table after other tables have already been
    // emptied, so the whole delete must undo.
    shop.write(
        "CREATE TRIGGER \"refuse_sale_delete\" BEFORE DELETE ON \"商品销售记录\" "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    answerThreeOks(shop);
    // The DbError reaches the caller, and no success prompt is shown.
    EXPECT_THROW(MemberDelete(*shop.context).run(QStringLiteral("A1"), {}), DbError);

    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "A1"), 1);
    EXPECT_EQ(rows(shop, "充值记录", "会员卡号", "A1"),
              1);  // deleted before the failure, rolled back
    EXPECT_EQ(rows(shop, "挂失记录", "旧卡号", "A1"), 1);
    EXPECT_EQ(rows(shop, "收衣明细", "会员卡号", "A1"), 3);
    EXPECT_EQ(tagState(shop, "OWN"), "11");
    EXPECT_FALSE(shop.prompt.texts().contains("该会员卡信息及与之相关的历史记录删除成功！"));
    // The database must still pass SQLite's integrity check after the rollback.
    EXPECT_EQ(shop.db().scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST(MemberDelete, ABalanceOtherThanZeroClosesTheFileAndPressesRecharge) {
    struct Case {
        double balance;
        const char* text;
    };
    // Both signs of a non-zero balance block the delete, each with its own message; 0.01 shows
    // that any amount above zero counts.
    const Case cases[] = {
        {0.01,
         "当前卡内金额大于0，请先打开“会员充值”对该会员充值负数金额一直到卡内金额为0后才可以删除，这样你的收款报表才正确！"},
        {-5,
         "当前卡内金额小于0，请先打开“会员充值”对该会员充值正数金额一直到卡内金额为0后才可以删除，这样你的收款报表才正确！"},
    };
    for (const Case& c : cases) {
        TempShop shop;
        RecordingFrame frame;
        shop.context->frame = &frame;
        addMember(shop, "C1", c.balance);
        QStringList order;
        // The callback records that it ran and that nothing had been pressed yet, which proves the
        // file closes before the recharge item opens.
        const auto outcome = MemberDelete(*shop.context).run(QStringLiteral("C1"), [&] {
            order << "closed";
            EXPECT_TRUE(frame.pressed.isEmpty());
        });
        EXPECT_EQ(outcome.where(), MemberDelete::rechargeItem());
        EXPECT_EQ(shop.prompt.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(shop.prompt.shown.first().icon, Prompt::Icon::Error);
        EXPECT_EQ(order, QStringList{"closed"});
        // After the close, the delete presses N15 and leaves the member row untouched.
        EXPECT_EQ(frame.pressed, QStringList{"N15"});
        EXPECT_EQ(shop.count("会员信息"), 1);
    }
}

TEST(MemberDelete, RefusesAClerkIgnoresAnEmptyListAndStopsAtACancel) {
    TempShop shop;
    addMember(shop, "A1");
    // User 0002 is turned away with the administrator-only message, while 0001 passes.
    shop.session.logIn(QStringLiteral("0002"), QString());
    EXPECT_TRUE(MemberDelete(*shop.context).run(QStringLiteral("A1"), {}).stopped());
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{"只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"});

    shop.session.logIn(QStringLiteral("0001"), QString());
    shop.prompt.clear();
    // No current card means a silent stop with no prompt.
    EXPECT_TRUE(MemberDelete(*shop.context).run(std::nullopt, {}).stopped());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    // A cancel on the third question stops after all three were shown, and the member is kept.
    shop.prompt.answerOk();
    shop.prompt.answerOk();
    shop.prompt.answerCancel();
    EXPECT_TRUE(MemberDelete(*shop.context).run(QStringLiteral("A1"), {}).stopped());
    EXPECT_EQ(shop.prompt.shown.size(), 3);
    EXPECT_EQ(shop.count("会员信息"), 1);
}

TEST(DiscountRule, TakesAboveZeroUpToTenAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* refusal;  // nullptr: accepted
    };
    // Accepted values lie above 0 up to and including 10. A non-number gets its own message
    // quoting the text, and every refusal points focus at the field name passed in.
    const Case cases[] = {
        {"10", nullptr},
        {"0.5", nullptr},
        {"0", "折扣必须大于0或者小于等于10！"},
        {"10.5", "折扣必须大于0或者小于等于10！"},
        {"-1", "折扣必须大于0或者小于等于10！"},
        {"abc", "“abc”不是有效的数字！"},
    };
    for (const Case& c : cases) {
        const auto result = DiscountRule::check(c.text, "Edit4", true);
        if (!c.refusal) {
            EXPECT_TRUE(std::holds_alternative<double>(result)) << c.text;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << c.text;
        EXPECT_EQ(std::get<Refusal>(result).text, QString::fromUtf8(c.refusal)) << c.text;
        EXPECT_EQ(std::get<Refusal>(result).focus, "Edit4");
    }
    // An empty text is refused with its own message.
    EXPECT_EQ(std::get<Refusal>(DiscountRule::check("", "Edit4", true)).text, "折扣不能为空！");
    // The choices run from 10 down to 0.5, with 9.5 second, 20 entries in all.
    EXPECT_EQ(DiscountRule::choices().size(), 20);
    EXPECT_EQ(DiscountRule::choices().first(), "10");
    EXPECT_EQ(DiscountRule::choices().at(1), "9.5");
    EXPECT_EQ(DiscountRule::choices().last(), "0.5");
}

TEST(MemberEdit, SavesTrimmedFieldsAfterTheCommitAndRefusesABadDiscount) {
    TempShop shop;
    addMember(shop, "A1");
    MemberEdit edit(*shop.context);
    // load gives back an optional; for A1 it holds the fields, with the start date addMember
    // wrote.
    std::optional<MemberFields> fields = edit.load("A1");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->since, QDate(2024, 1, 2));

    // A refused save still hands back the trimmed fields for the form to show, and it writes
    // nothing: the stored name stays the seeded one.
    fields->name = "  王五 ";
    fields->discount = "10.5";
    const MemberEdit::Result refused = edit.save("A1", *fields);
    ASSERT_FALSE(refused.outcome.done());
    EXPECT_EQ(refused.fields.name, "王五");
    fields = refused.fields;
    EXPECT_EQ(shop.db().scalar("SELECT \"会员姓名\" FROM \"会员信息\"").toString(), "会员A1");

    int changed = 0;
    // membersChanged must fire once, and only for the save that succeeds.
    QObject::connect(&shop.events, &ShopEvents::membersChanged, [&] { ++changed; });
    // The discount is accepted despite its padding, and the date is stored in ISO form.
    fields->discount = " 8.5 ";
    fields->since = QDate(2023, 5, 6);
    EXPECT_TRUE(edit.save("A1", *fields).outcome.done());
    QSqlQuery q = shop.db().exec(
        "SELECT \"会员姓名\", \"折扣\", \"起用日期\", \"卡内金额\" FROM \"会员信息\"");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "王五");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 8.5);
    EXPECT_EQ(q.value(2).toString(), "2023-05-06");
    EXPECT_EQ(shop.prompt.texts().last(), "修改会员信息成功！");
    EXPECT_EQ(changed, 1);

    // A stored date that does not read as one comes up as today.
    shop.write("UPDATE \"会员信息\" SET \"起用日期\" = 'gestern'");
    EXPECT_EQ(edit.load("A1")->since, shop.clock.today());
}

TEST(MemberTypes, ANewDiscountReachesEveryMemberOfTheTypeAlsoOnesSetByHand) {
    TempShop shop;
    shop.emptyTables({"会员类型"});
    MemberTypes types(*shop.context);
    // The name is trimmed to 金卡 before it is stored and returned.
    const MemberTypes::Result added = types.add(" 金卡 ", "9");
    EXPECT_TRUE(added.outcome.done());
    const QString name = added.name;
    EXPECT_EQ(name, "金卡");
    // G2's discount differs from its type's, and S1 belongs to another type.
    addMember(shop, "G1", 0, "金卡", 9);
    addMember(shop, "G2", 0, "金卡", 7);  // set by hand
    addMember(shop, "S1", 0, "银卡", 9);

    // A second add of the same name is refused with the duplicate message.
    ASSERT_FALSE(types.add("金卡", "9").outcome.done());
    EXPECT_EQ(shop.prompt.texts().last(), "该会员类型已经存在！请重新设定一个新的会员类型名称！");
    EXPECT_TRUE(types.checkNewName("金卡"));

    // Modify sets every 金卡 member's discount to 8, G2 included, and leaves S1 at 9.
    EXPECT_TRUE(types.modify(name, "8").outcome.done());
    EXPECT_EQ(
        shop.prompt.texts().last(),
        "修改会员类型成功！该类型的会员折扣全部修改完毕，如果有特殊会员折扣，请打开会员档案管理找到会员后进行单独修改！");
    QSqlQuery q =
        shop.db().exec("SELECT \"会员卡号\", \"折扣\" FROM \"会员信息\" ORDER BY \"会员卡号\"");
    QStringList discounts;
    while (q.next()) discounts << q.value(0).toString() + "=" + q.value(1).toString();
    EXPECT_EQ(discounts, (QStringList{"G1=8", "G2=8", "S1=9"}));

    // A blank name is refused with its own message.
    EXPECT_EQ(types.modify("  ", "8").outcome.refusal().text, "会员类型名称不能为空！");

    const qint64 id = shop.db().scalar("SELECT \"id\" FROM \"会员类型\"").toLongLong();
    // One OK answers the remove confirmation.
    shop.prompt.answerOk();
    EXPECT_TRUE(types.remove(id).done());
    EXPECT_EQ(shop.prompt.texts().last(), "删除当前会员类型成功！");
    EXPECT_EQ(shop.count("会员类型"), 0);
    EXPECT_EQ(rows(shop, "会员信息", "会员类型", "金卡"), 2);  // members keep their type
}

TEST(MemberList, FiltersAreBoundSoQuotesAndPercentSignsAreJustText) {
    TempShop shop;
    addMember(shop, "O'1");
    addMember(shop, "P%1");
    addMember(shop, "P21");
    // Runs a built statement with its bound values and lists the matching cards in card order.
    auto cards = [&shop](const SqlStatement& st) {
        QStringList found;
        QSqlQuery q = shop.db().exec(st.sql + " ORDER BY \"会员卡号\"", st.values);
        while (q.next()) found << q.value(q.record().indexOf("会员卡号")).toString();
        return found;
    };
    // The quote and the percent sign reach SQL as bound text, so each matches only the card that
    // holds it literally.
    EXPECT_EQ(cards(MemberList::filtered("会员卡号", "'")), QStringList{"O'1"});
    EXPECT_EQ(cards(MemberList::filtered("会员卡号", "%")), QStringList{"P%1"});
    // An empty filter matches all three cards.
    EXPECT_EQ(cards(MemberList::filtered("会员卡号", "")).size(), 3);
    // Not trimmed: a blank matches only what holds one.
    EXPECT_TRUE(cards(MemberList::filtered("会员卡号", " ")).isEmpty());
    // Other columns filter the same way; two of the three cards hold this text in their phone.
    EXPECT_EQ(cards(MemberList::filtered("联系电话", "380000P")).size(), 2);
    // A column the list does not accept is refused with std::invalid_argument.
    EXPECT_THROW(MemberList::filtered("密码", "1"), std::invalid_argument);
}
