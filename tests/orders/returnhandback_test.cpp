/*
 * Runs ReturnHandBack::run against a temporary shop that HandBackShop seeds with one member and
 * seven open items. Each test checks which rows end up taken, which tags are freed and which
 * prompts appear. Every stop or failure is checked by comparing dumpDatabase output before and
 * after, so a stopped run must leave no trace. item() reads a row back as the return list would
 * show it, and handBack() builds the Request from those items and answers the check question with
 * OK. Unpaid items raise the debt dialog through shop.dialogs, so a test must queue its Choice
 * before calling handBack.
 */
#include "orders/returns/returnhandback.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "shell/common/parameterdialogs.h"
#include "shell/shopfixture.h"
#include "support/tempshop.h"

namespace {

using Choice = ParameterDialogs::DebtChoice;
using Item = ReturnHandBack::Item;

// Member M1 and open items: 1 paid on tag A01;
// 2 unpaid (30) of M1 on A02; 3 unpaid (20) of a walk-in, no tag; 4 and 5 paid on
// the shared tag A03; 6 at the factory on A04 with 7, open, on the same tag.
class HandBackShop {
  public:
    HandBackShop() {
        shop.keepBooks();
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"卡内金额\", "
            "\"积分\") VALUES ('M1', '王芳', '13800001111', 100, 5)"));
        // Every tag starts with both status flags at 1, so tagFree only reports true where the
        // hand-back has cleared them.
        for (const char* tag : {"A01", "A02", "A03", "A04"})
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                                      "VALUES (?, 1, 1)"),
                       {QString::fromLatin1(tag)});
        addItem(1, "A01", "已付款", 10, "M1");
        addItem(2, "A02", "未付款", 30, "M1");
        // Item 3 has an empty tag and an empty card, so handing it back frees no tag; it is the
        // walk-in debt case.
        addItem(3, "", "未付款", 20, "");
        addItem(4, "A03", "已付款", 15, "");
        addItem(5, "A03", "已付款", 15, "");
        // Item 6 is at the factory on A04, so handing back item 7 alone must still leave A04
        // occupied.
        addItem(6, "A04", "已付款", 15, "", "已经转出");
        addItem(7, "A04", "已付款", 15, "");
    }

    // Each id also fixes the order number (100 + id) and the serial number "L<id>"; every row
    // starts not taken and not cancelled.
    void addItem(int id, const char* tag, const char* paid, double total, const char* card,
                 const char* factory = "未转出") {
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                           "\"衣架\", \"取走\", \"撤单标志\", \"备注2\", \"付款情况\", "
                           "\"总价格\", \"会员卡号\") VALUES (?, ?, ?, ?, 0, '否', ?, ?, ?, ?)"),
            {id, 100 + id, QStringLiteral("L%1").arg(id), QString::fromUtf8(tag),
             QString::fromUtf8(factory), QString::fromUtf8(paid), total, QString::fromUtf8(card)});
    }
    // The row as the list shows it.
    Item item(int id) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"付款情况\", \"总价格\" FROM \"收衣明细\" WHERE \"id\" = ?"),
            {id});
        // A missing row fails the test but still returns an Item: the invalid query gives an empty
        // string and 0, so the Item reads as paid with total 0.
        EXPECT_TRUE(q.next());
        // Only the literal 未付款 counts as unpaid, so 已付款 rows arrive as paid; the id travels as
        // text.
        return Item{QString::number(id), q.value(0).toString() == QStringLiteral("未付款"),
                    q.value(1).toDouble()};
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        return shop.db().scalar(sql, values);
    }
    QString column(int id, const char* name) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"收衣明细\" WHERE \"id\" = ?")
                          .arg(QString::fromUtf8(name)),
                      {id})
            .toString();
    }
    bool tagFree(const char* tag) {
        // SQLite evaluates the comparison to 1 or 0. A missing tag yields NULL, which toInt turns
        // into 0, so an absent tag reads as not free.
        return scalar(QStringLiteral("SELECT \"状态1\" = 0 AND \"状态2\" = 0 FROM \"鞋牌\" "
                                     "WHERE \"鞋牌\" = ?"),
                      {QString::fromLatin1(tag)})
                   .toInt() == 1;
    }
    int rows(const char* table, const QString& where) {
        // table and where are spliced into the SQL unquoted, so callers pass a literal condition,
        // such as 1 to count every row.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2")
                          .arg(QString::fromUtf8(table), where))
            .toInt();
    }
    // Hands the rows back as the list showed them, the operator answering OK.
    Outcome handBack(const QList<int>& ids) {
        ReturnHandBack::Request request;
        for (int id : ids) request.items << item(id);
        // A fixed pickup day lets the tests compare 取衣日期 against SqlValues::date of the same day.
        request.pickupDate = QDate(2026, 5, 6);
        // Only the check question is answered here; debt choices go through shop.dialogs and must
        // be queued before this call.
        shop.prompt.answerOk();
        return ReturnHandBack(*shop.context).run(request);
    }

    TempShop shop;
};

struct Case {
    const char* name;
    QList<int> ids;
    QStringList freeTags;  // freed tags of A01..A04
};

TEST(ReturnHandBack, MarksTheItemsTakenAndFreesTagsNoOpenItemHangsOn) {
    const QList<Case> cases = {
        {"a paid item alone on its tag", {1}, {"A01"}},
        {"an unpaid item without a tag, left as a debt", {3}, {}},
        {"one of two on a tag", {4}, {}},
        {"both of a shared tag", {4, 5}, {"A03"}},
        {"the other item at the factory", {7}, {}},
    };
    // Each case builds a fresh shop, so tags freed and rows taken by one case cannot leak into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandBackShop local;
        // Item 3 is the only unpaid item with a non-zero total among these cases, so only its case
        // needs a debt answer.
        if (c.ids.contains(3)) local.shop.dialogs.answer(Choice::LeaveAsDebt);
        EXPECT_EQ(local.handBack(c.ids).kind(), Outcome::Done);
        // The debt dialog runs through dialogs, not prompt, so even case 3 shows only the check
        // question and the success text.
        EXPECT_EQ(local.shop.prompt.texts(),
                  (QStringList{ReturnHandBack::checkQuestion(), ReturnHandBack::successText()}));
        for (int id : c.ids) {
            EXPECT_EQ(local.column(id, "取走"), QStringLiteral("1"));
            EXPECT_EQ(local.column(id, "备注1"), QStringLiteral("已经完成"));
            EXPECT_EQ(local.column(id, "取衣日期"), SqlValues::date(QDate(2026, 5, 6)));
            EXPECT_FALSE(local.column(id, "取衣时间").isEmpty());
            EXPECT_EQ(local.column(id, "取衣经手人"),
                      local.shop.context->session.operatorCode().trimmed());
        }
        // For {4}, A03 stays held because item 5 is still open on it. For {7}, A04 stays held
        // because item 6 is still on it.
        for (const char* tag : {"A01", "A02", "A03", "A04"})
            EXPECT_EQ(local.tagFree(tag), c.freeTags.contains(QString::fromLatin1(tag))) << tag;
    }
}

TEST(ReturnHandBack, UnpaidItemsLeaveAsDebtsOnlyWhenThePromptSaysSo) {
    {
        SCOPED_TRACE("不收: handed back, still unpaid");
        HandBackShop f;
        f.shop.dialogs.answer(Choice::LeaveAsDebt);
        // Items 2 (30) and 3 (20) are both unpaid, yet the debt dialog is asked once for the whole
        // selection.
        EXPECT_EQ(f.handBack({2, 3, 1}).kind(), Outcome::Done);
        EXPECT_EQ(f.shop.dialogs.asked, QStringList{QStringLiteral("Tqiankuantishi")});
        for (int id : {2, 3}) {
            EXPECT_EQ(f.column(id, "取走"), QStringLiteral("1"));
            EXPECT_EQ(f.column(id, "付款情况"), QStringLiteral("未付款"));
        }
        EXPECT_EQ(f.rows("收款记录", QStringLiteral("1")), 0);
    }
    {
        SCOPED_TRACE("收: nothing handed back, the desk collects first");
        HandBackShop f;
        const QStringList before = dumpDatabase(f.shop.db());
        f.shop.dialogs.answer(Choice::Collect);
        // Collect ends the run with collectFirst before any write, and the check question is the
        // only prompt shown.
        EXPECT_EQ(f.handBack({1, 2}).where(), ReturnHandBack::collectFirst());
        EXPECT_EQ(f.shop.prompt.texts(), QStringList{ReturnHandBack::checkQuestion()});
        EXPECT_EQ(dumpDatabase(f.shop.db()), before);
    }
    {
        SCOPED_TRACE("prompt closed");
        HandBackShop f;
        const QStringList before = dumpDatabase(f.shop.db());
        // Closing the debt dialog counts as a stop, not as a choice, and shows
        // debtPromptClosedText after the check question.
        f.shop.dialogs.cancel<Choice>();
        EXPECT_TRUE(f.handBack({2}).stopped());
        EXPECT_EQ(f.shop.prompt.texts(), (QStringList{ReturnHandBack::checkQuestion(),
                                                      ReturnHandBack::debtPromptClosedText()}));
        EXPECT_EQ(dumpDatabase(f.shop.db()), before);
    }
    {
        SCOPED_TRACE("unpaid rows summing to 0 ask nothing");
        HandBackShop f;
        // With item 3's total at 0 the unpaid sum is 0, so the debt dialog is skipped; no Choice
        // is queued and asked stays empty.
        f.shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"总价格\" = 0 WHERE \"id\" = 3"));
        EXPECT_EQ(f.handBack({3, 1}).kind(), Outcome::Done);
        EXPECT_TRUE(f.shop.dialogs.asked.isEmpty());
    }
}

TEST(ReturnHandBack, StopsBeforeWritingWhenTheOperatorCancelsOrTicksNothing) {
    HandBackShop f;
    const QStringList before = dumpDatabase(f.shop.db());
    ReturnHandBack::Request request;
    request.items = {f.item(2)};
    // Cancelling the check question stops the run before the selection or any debt is looked at.
    f.shop.prompt.answerCancel();
    EXPECT_TRUE(ReturnHandBack(*f.shop.context).run(request).stopped());
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{ReturnHandBack::checkQuestion()});
    // The check comes first, then the empty selection is refused.
    f.shop.prompt.clear();
    // An empty selection still gets the check question first; only after it is refused.
    EXPECT_TRUE(f.handBack({}).stopped());
    EXPECT_EQ(f.shop.prompt.texts(),
              (QStringList{ReturnHandBack::checkQuestion(), ReturnHandBack::emptySelectionText()}));
    EXPECT_TRUE(f.shop.dialogs.asked.isEmpty());
    EXPECT_EQ(dumpDatabase(f.shop.db()), before);
}

TEST(ReturnHandBack, AnItemThatChangedSinceTheSearchRollsEverythingBack) {
    // Each change made by another window after the list was searched.
    const struct {
        const char* name;
        const char* column;
        QVariant value;
    } changes[] = {
        {"taken", "取走", 1},
        {"cancelled", "撤单标志", QStringLiteral("是")},
        {"sent to the factory", "备注2", QStringLiteral("已经转出")},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        HandBackShop f;
        // stale is read before the change, so it still shows item 7 as open, paid and priced as
        // searched.
        const Item stale = f.item(7);
        f.shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"%1\" = ? WHERE \"id\" = 7")
                         .arg(QString::fromUtf8(change.column)),
                     {change.value});
        const QStringList before = dumpDatabase(f.shop.db());
        ReturnHandBack::Request request;
        // Items 1 and 4 come before the stale row, so their writes happen first and must be rolled
        // back when row 7 is refused.
        request.items = {f.item(1), f.item(4), stale};
        request.pickupDate = QDate(2026, 5, 6);
        f.shop.prompt.answerOk();
        EXPECT_TRUE(ReturnHandBack(*f.shop.context).run(request).stopped());
        ASSERT_EQ(f.shop.prompt.texts().size(), 2);
        // The stop message names the refused row by its id, 7.
        EXPECT_TRUE(f.shop.prompt.texts().last().contains(QStringLiteral("编号为7的物品")));
        EXPECT_EQ(dumpDatabase(f.shop.db()), before);
    }
}

TEST(ReturnHandBack, FreesTheTagTheItemHangsOnNotTheOneTheListShows) {
    HandBackShop f;
    // listed is captured while row 1 still sits on A01.
    const Item listed = f.item(1);  // shown on A01
    // Then A01 renamed to B01 in the pool (its open item moves along), and a new A01
    // taken by another customer's item.
    f.shop.write(QStringLiteral("UPDATE \"鞋牌\" SET \"鞋牌\" = 'B01' WHERE \"鞋牌\" = 'A01'"));
    f.shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"衣架\" = 'B01' WHERE \"id\" = 1"));
    f.shop.write(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                       "VALUES ('A01', 1, 1)"));
    // Item 8 now holds the new A01, so freeing the tag text the list showed would release the
    // wrong tag; the tag must be read from row 1 at run time.
    f.addItem(8, "A01", "已付款", 12, "");

    ReturnHandBack::Request request;
    request.items = {listed};
    request.pickupDate = QDate(2026, 5, 6);
    f.shop.prompt.answerOk();
    EXPECT_EQ(ReturnHandBack(*f.shop.context).run(request).kind(), Outcome::Done);
    EXPECT_TRUE(f.tagFree("B01"));
    EXPECT_FALSE(f.tagFree("A01"));
}

TEST(ReturnHandBack, AFailedWriteLeavesEverythingAsItWas) {
    HandBackShop f;
    // The trigger aborts only when row 5's 取走 is updated, which comes after rows 1 and 4 in the
    // same run and forces a rollback mid-write.
    f.shop.write(
        QStringLiteral("CREATE TRIGGER fail_pickup BEFORE UPDATE OF \"取走\" ON \"收衣明细\" "
                       "WHEN NEW.\"id\" = 5 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = dumpDatabase(f.shop.db());
    // A database failure leaves run as a thrown DbError rather than as an Outcome, and no success
    // text is shown.
    EXPECT_THROW(f.handBack({1, 4, 5}), DbError);
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{ReturnHandBack::checkQuestion()});
    EXPECT_EQ(dumpDatabase(f.shop.db()), before);
    EXPECT_EQ(f.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

}  // namespace
