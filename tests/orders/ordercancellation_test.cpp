/*
 * Checks order cancellation against a fixture shop. Each test snapshots the database with dump(),
 * queues answers for the confirmation prompts, runs a request for a list of item ids, and compares
 * the rows that changed with an expected list. The helpers build the exact row texts a
 * cancellation writes: the cancelled item, a points-ledger row, a cash refund and a freed tag.
 * Other tests check the wording and order of the prompts. They also check that refusals, a cancel
 * at any confirmation, a bad item or a database error part-way leave every row as it was.
 */
#include "orders/cancellation/ordercancellation.h"

#include <gtest/gtest.h>

#include "cancellationfixture.h"
#include "orders/cancellation/returnlistcommands.h"

namespace {

// Suffix every cancelled item row ends with: the cancel flag set and a note stamped with the
// fixture clock's time.
const QString kCancelled = QStringLiteral("|撤单标志=是|撤单说明=2026-12-12 9:30:00撤单！");

// Row text of item `id` once cancelled. Ids 1, 2, 4 and 5 carry card M1 and the rest an empty
// card; `tag` is the item's tag and stays empty when it has none.
QString cancelledItem(int id, const char* tag = "") {
    return QStringLiteral("收衣明细:id=%1|会员卡号=%2|衣架=%3")
               .arg(id)
               .arg(id == 1 || id == 2 || id == 4 || id == 5 ? QStringLiteral("M1") : QString())
               .arg(QString::fromLatin1(tag)) +
           kCancelled;
}

// Ledger row for member M1 with a signed point change, such as "-5" when an item's points are
// taken back, or "0" when it earned none.
QString ledger(int id, const char* points) {
    return QStringLiteral(
               "流水记录:id=%1|会员卡号=M1|会员姓名=王芳|增减积分=%2|增减原因=撤单|备注=撤单|"
               "日期=2026-12-12|时间=09:30:00|经手人=0001|兑换礼品=NULL|返现金=NULL")
        .arg(id)
        .arg(QString::fromLatin1(points));
}

// Cash register row whose negative amount is the cash handed back.
QString cash(int id, const char* amount) {
    return QStringLiteral(
               "收款记录:id=%1|金额=%2|类别=现金-撤单|卡号=NULL|姓名=NULL|优惠=NULL|"
               "日期=2026-05-06|时间=09:30:00|经手人=0001")
        .arg(id)
        .arg(QString::fromLatin1(amount));
}

// A tag row with both status fields back at 0, as left when no remaining item uses the tag.
QString freeTag(const char* tag) {
    return QStringLiteral("鞋牌:鞋牌=%1|状态1=0|状态2=0").arg(QString::fromLatin1(tag));
}

// A successful cancellation asks three times before it writes, so each run needs three queued OK
// answers.
void answerAllThree(ScriptedPrompt& prompt) {
    for (int i = 0; i < 3; ++i) prompt.answerOk();
}

// Sends the ids as strings with a fixed pickup date and reports whether the run completed.
bool cancel(CancellationShop& f, const QList<int>& ids) {
    OrderCancellation::Request request;
    for (int id : ids) request.ids << QString::number(id);
    request.pickupDate = QDate(2026, 5, 6);
    return OrderCancellation(*f.shop.context).run(request).done();
}

struct Case {
    const char* name;
    QList<int> ids;
    QStringList rows;  // every row the cancellation adds or changes
};

TEST(OrderCancellation, TakesPointsBackRefundsAndFreesTags) {
    // Every case starts from a fresh fixture. M1's points end at 15, 16 or 17.5 beside ledgers of
    // -5, -4 and -2.5, so each case adds back to the same balance of 20. Items paid by card are
    // refunded to the paying card through a top-up row and a negative card-swipe row.
    const QList<Case> cases = {
        {"member's unpaid item",
         {1},
         {QStringLiteral("会员信息:id=1|会员卡号=M1|卡内金额=100|积分=15"), ledger(1, "-5"),
          freeTag("A01"), cancelledItem(1, "A01")}},
        {"no points still leave a ledger row",
         {2},
         {ledger(1, "0"), freeTag("A02"), cancelledItem(2, "A02")}},
        {"walk-in paid in cash", {3}, {cash(1, "-30"), cancelledItem(3)}},
        {"paid from another member's card",
         {4},
         {QStringLiteral("会员信息:id=1|会员卡号=M1|卡内金额=100|积分=16"), ledger(1, "-4"),
          QStringLiteral("会员信息:id=2|会员卡号=P1|卡内金额=90|积分=0"),
          QStringLiteral("充值记录:id=1|会员卡号=P1|姓名=李明|日期=2026-12-12|时间=09:30:00|"
                         "充值金额=40|实收金额=40|经手人=0001|业务员=无|备注=撤单操作|新卡=0"),
          QStringLiteral("会员刷卡记录:id=1|说明=撤单操作|收衣单号=104|会员卡号=P1|会员姓名=李明|"
                         "总金额=-40|收衣日期=2026-03-02|收衣时间=09:05:07|收衣经手人=0002"),
          cancelledItem(4)}},
        {"member's item paid in cash",
         {5},
         {QStringLiteral("会员信息:id=1|会员卡号=M1|卡内金额=100|积分=17.5"), ledger(1, "-2.5"),
          cash(1, "-25"), freeTag("A03"), cancelledItem(5, "A03")}},
        {"two of three items on a tag keep it",
         {6, 7},
         {cancelledItem(6, "A04"), cancelledItem(7, "A04")}},
        {"the last item on a tag frees it",
         {6, 7, 8},
         {freeTag("A04"), cancelledItem(6, "A04"), cancelledItem(7, "A04"),
          cancelledItem(8, "A04")}},
        {"a card replaced twice is refunded on its latest number",
         {9},
         {QStringLiteral("会员信息:id=3|会员卡号=C|卡内金额=22.5|积分=0"),
          QStringLiteral("充值记录:id=1|会员卡号=C|姓名=赵六|日期=2026-12-12|时间=09:30:00|"
                         "充值金额=12.5|实收金额=12.5|经手人=0001|业务员=无|备注=撤单操作|新卡=0"),
          QStringLiteral("会员刷卡记录:id=1|说明=撤单操作|收衣单号=109|会员卡号=C|会员姓名=赵六|"
                         "总金额=-12.5|收衣日期=2026-03-02|收衣时间=09:05:07|收衣经手人=0002"),
          cancelledItem(9)}},
    };
    // A new fixture per case keeps one case's writes out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationShop f;
        const QStringList before = f.dump();
        answerAllThree(f.shop.prompt);
        EXPECT_TRUE(cancel(f, c.ids));
        QStringList expected = c.rows;
        // changed() is compared with a sorted list, so the rows in a case may be written in any
        // order.
        expected.sort();
        EXPECT_EQ(CancellationShop::changed(before, f.dump()), expected);
        // After the writes, the last message shown is the completion notice.
        EXPECT_EQ(f.shop.prompt.texts().last(), OrderCancellation::doneText());
    }
}

TEST(OrderCancellation, AsksThreeTimesWithTheSameText) {
    CancellationShop f;
    answerAllThree(f.shop.prompt);
    ASSERT_TRUE(cancel(f, {1}));
    const QString text = OrderCancellation::questionText();
    // Three questions plus the completion notice.
    ASSERT_EQ(f.shop.prompt.shown.size(), 4);
    const QStringList captions = {QStringLiteral("提示"), QStringLiteral("再次提示"),
                                  QStringLiteral("第三次提示")};
    // The same question text each time, behind a longer warning prefix on the second and third
    // asks.
    const QStringList texts = {text, QStringLiteral("再次核对：") + text,
                               QStringLiteral("为了防止错误操作，第三次进行核对：") + text};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.shop.prompt.shown[i].kind, QStringLiteral("okCancel"));
        EXPECT_EQ(f.shop.prompt.shown[i].caption, captions[i]);
        EXPECT_EQ(f.shop.prompt.shown[i].text, texts[i]);
        EXPECT_EQ(f.shop.prompt.shown[i].icon, Prompt::Icon::Question);
    }
    // The fourth message is informational, not a question.
    EXPECT_EQ(f.shop.prompt.shown[3].icon, Prompt::Icon::Information);
}

TEST(OrderCancellation, RefusalsAndCancelChangeNothing) {
    CancellationShop f;
    const QStringList before = f.dump();

    // A non-administrator code is refused with one message and no question asked.
    f.shop.session.logIn(QStringLiteral("0002"), QString());
    EXPECT_FALSE(cancel(f, {1}));
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{OrderCancellation::administratorOnlyText()});
    // Logs the administrator back in so the remaining refusals come from the input, not the login.
    f.shop.session.logIn(Session::kAdministratorCode, QString());

    f.shop.prompt.clear();
    // An empty id list is refused before any question.
    EXPECT_FALSE(cancel(f, {}));
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{OrderCancellation::nothingTickedText()});

    // Cancel at the first, second or third question. Exactly okBefore + 1 prompts shows it stops
    // asking at once.
    for (int okBefore = 0; okBefore < 3; ++okBefore) {
        SCOPED_TRACE(okBefore);
        f.shop.prompt.clear();
        for (int i = 0; i < okBefore; ++i) f.shop.prompt.answerOk();
        f.shop.prompt.answerCancel();
        EXPECT_FALSE(cancel(f, {1}));
        EXPECT_EQ(f.shop.prompt.shown.size(), okBefore + 1);
    }
    // No refusal or cancel wrote anything.
    EXPECT_EQ(f.dump(), before);
}

TEST(OrderCancellation, StopsWholeWhenAnItemCannotBeCancelled) {
    CancellationShop f;
    // Marks item 7 as taken before the snapshot, so the snapshot already holds that state.
    f.shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"取走\" = 1 WHERE \"id\" = 7"));
    const QStringList before = f.dump();

    // A paying card no member holds: the items before it are not cancelled either.
    answerAllThree(f.shop.prompt);
    EXPECT_FALSE(cancel(f, {1, 4, 10}));
    // Three questions, then the error naming the unknown card.
    ASSERT_EQ(f.shop.prompt.texts().size(), 4);
    EXPECT_TRUE(f.shop.prompt.texts().last().contains(QStringLiteral("X9")));

    // An item taken since the list was shown, and one ticked twice.
    for (const QList<int>& ids : {QList<int>{1, 7}, QList<int>{5, 5}}) {
        f.shop.prompt.clear();
        answerAllThree(f.shop.prompt);
        EXPECT_FALSE(cancel(f, ids));
        EXPECT_TRUE(f.shop.prompt.texts().last().contains(
            QStringLiteral("编号为%1的物品").arg(ids.last())));
    }
    EXPECT_EQ(f.dump(), before);
}

TEST(OrderCancellation, AFailureAtTheThirdItemLeavesAllAsTheyWere) {
    CancellationShop f;
    f.shop.write(
        QStringLiteral("CREATE TRIGGER fail_cancel BEFORE UPDATE OF \"撤单标志\" ON \"收衣明细\" "
                       "WHEN NEW.\"id\" = 5 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = f.dump();
    answerAllThree(f.shop.prompt);
    // Item 5 is the third in the request, so items 4 and 3 are written before the trigger aborts.
    OrderCancellation::Request request{
        {QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("5")}, QDate(2026, 5, 6)};
    // Runs through the return-list command rather than OrderCancellation directly.
    EXPECT_FALSE(ReturnListCommands::cancelOrders(*f.shop.context, request).done());
    ASSERT_EQ(f.shop.prompt.shown.size(), 4);
    // The database's error text reaches the message shown.
    EXPECT_TRUE(f.shop.prompt.shown.last().text.contains(QStringLiteral("disk full")));
    // The first two items' writes were rolled back along with the failed one.
    EXPECT_EQ(f.dump(), before);
    EXPECT_EQ(f.shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

}  // namespace
