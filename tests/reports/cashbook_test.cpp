/*
 * Exercises the cash book save path: one saved entry writes a row to 日常支出记录 and a mirror row to
 * 收款记录 with the same signed amount, date and time, and lastSaved reads both back. Case tables
 * cover how the amount text is parsed and given its sign by the income flag, and the order in
 * which refusals are checked and which field each one focuses. Further tests cover bound quoting,
 * a clock that passes midnight between readings, the distinct pick-list values, and
 * CollectionReport counting a 充值 description as card money. Each looped case builds its own
 * TempShop, so rows from one case never reach the next.
 */
#include "reports/cashbook/cashbook.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/sqlvalues.h"
#include "reports/collection/collectionreport.h"
#include "support/tempshop.h"

namespace {

// One saved entry as stored: the first block is read from the 日常支出记录 row and the second from its
// mirror row in 收款记录. The amounts are doubles so they can be compared with EXPECT_DOUBLE_EQ. The
// other values stay as QVariant so that a test can tell NULL apart from empty text.
struct Saved {
    double book;
    QVariant payer, handler, description, bookDate, bookTime;
    double journal;
    QVariant category, op, journalDate, journalTime, card, name, discount;
};

// Reads the newest row of each table by descending id, so it must be called right after the save
// it checks. A missing row fails the test, but the values are still read from the inactive query.
Saved lastSaved(TempShop& shop) {
    Saved s{};
    QSqlQuery book = shop.db().exec(QStringLiteral(
        "SELECT \"支出金额\", \"提款人\", \"经手人\", \"支出说明\", \"日期\", \"时间\" FROM "
        "\"日常支出记录\" ORDER BY \"id\" DESC LIMIT 1"));
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(book.next());
    s.book = book.value(0).toDouble();
    s.payer = book.value(1);
    s.handler = book.value(2);
    s.description = book.value(3);
    s.bookDate = book.value(4);
    s.bookTime = book.value(5);
    QSqlQuery journal = shop.db().exec(QStringLiteral(
        "SELECT \"金额\", \"类别\", \"经手人\", \"日期\", \"时间\", \"卡号\", \"姓名\", \"优惠\" "
        "FROM \"收款记录\" ORDER BY \"id\" DESC LIMIT 1"));
    EXPECT_TRUE(journal.next());
    s.journal = journal.value(0).toDouble();
    s.category = journal.value(1);
    s.op = journal.value(2);
    s.journalDate = journal.value(3);
    s.journalTime = journal.value(4);
    s.card = journal.value(5);
    s.name = journal.value(6);
    s.discount = journal.value(7);
    return s;
}

// A fixed moment, so the stored date and time can be compared as text, for example "2026-03-10"
// and "14:05:09".
const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 5, 9));

}  // namespace

TEST(CashBook, SavesTheEntryAndItsMirrorRowWithOneSignedAmount) {
    struct Case {
        bool income;
        const char* amount;
        double expected;
    };
    // The spaces around " 0.1 " are trimmed. A leading or trailing dot is accepted, so ".5"
    // becomes 0.5 and "7." becomes 7. Zero is saved too. An expense stores the negated value, so
    // "12.50" with income false becomes -12.5 in both tables.
    const Case cases[] = {{true, "12.50", 12.5}, {false, "12.50", -12.5}, {false, " 0.1 ", -0.1},
                          {true, ".5", 0.5},     {true, "7.", 7},         {false, "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        TempShop shop;
        shop.clock.set(kNow);
        // Logged in as 0002 so the mirror row's 经手人 can be shown to come from the session rather
        // than from the handler field.
        shop.session.logIn(QStringLiteral("0002"), QString());
        CashBookEntry entry{c.income, QString::fromUtf8(c.amount), QStringLiteral(" 张三 "),
                            QStringLiteral("李四"), QStringLiteral(" 买洗衣液 ")};
        // The returned entry carries the trimmed texts back. The stored payer, handler and
        // description are trimmed the same way, and the description doubles as the mirror row's
        // 类别.
        const CashBook::Result saved = CashBook(*shop.context).save(entry);
        EXPECT_TRUE(saved.outcome.done());
        EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("日常收入/支出保存成功！")});
        EXPECT_EQ(saved.entry.payer, QStringLiteral("张三"));  // trimmed for the form to show
        const Saved s = lastSaved(shop);
        EXPECT_DOUBLE_EQ(s.book, c.expected);
        EXPECT_DOUBLE_EQ(s.journal, c.expected);
        EXPECT_EQ(s.payer.toString(), QStringLiteral("张三"));
        EXPECT_EQ(s.handler.toString(), QStringLiteral("李四"));
        EXPECT_EQ(s.description.toString(), QStringLiteral("买洗衣液"));
        EXPECT_EQ(s.category.toString(), QStringLiteral("买洗衣液"));
        // The login's operator, not the handler typed in.
        EXPECT_EQ(s.op.toString(), QStringLiteral("0002"));
        EXPECT_EQ(s.bookDate.toString(), QStringLiteral("2026-03-10"));
        EXPECT_EQ(s.bookTime.toString(), QStringLiteral("14:05:09"));
        EXPECT_EQ(s.journalDate, s.bookDate);
        EXPECT_EQ(s.journalTime, s.bookTime);
        EXPECT_TRUE(s.card.isNull());
        EXPECT_TRUE(s.name.isNull());
        EXPECT_TRUE(s.discount.isNull());
    }
}

TEST(CashBook, RefusalsWriteNothingAndNameTheFieldToFocus) {
    struct Case {
        const char* amount;
        const char* payer;
        const char* message;
        const char* focus;
    };
    // Refusals are checked amount first. "abc" with an empty payer still names the amount, and "
    // " with no payer asks for the amount. The payer is only checked once the amount is a valid
    // number, and that refusal focuses ComboBox2.
    const char* notANumber = "金额必须是一个数字，例如：1、23、34.8！";
    // "-5" and "+5" are refused as not numbers, because the sign comes only from the income flag.
    // A lone "." is refused even though ".5" and "7." pass.
    const Case cases[] = {
        {"", "张三", "请填写金额！", "Edit1"},
        {"   ", "", "请填写金额！", "Edit1"},
        {"abc", "张三", notANumber, "Edit1"},
        {"1.2.3", "张三", notANumber, "Edit1"},
        {".", "张三", notANumber, "Edit1"},
        {"-5", "张三", notANumber, "Edit1"},
        {"+5", "张三", notANumber, "Edit1"},
        {"abc", "", notANumber, "Edit1"},
        {"5", "  ", "请填写提款人/交款人！", "ComboBox2"},
    };
    // Every refusal is run for both an income and an expense, so the checks do not depend on the
    // direction.
    for (const bool income : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.amount) + "|" + c.payer);
            TempShop shop;
            CashBookEntry entry{
                income, QString::fromUtf8(c.amount), QString::fromUtf8(c.payer), {}, {}};
            const Outcome refused = CashBook(*shop.context).save(entry).outcome;
            ASSERT_EQ(refused.kind(), Outcome::Refused);
            EXPECT_EQ(refused.focus(), QString::fromUtf8(c.focus));
            ASSERT_EQ(shop.prompt.shown.size(), 1);
            EXPECT_EQ(shop.prompt.shown.at(0).caption, QStringLiteral("提示"));
            EXPECT_EQ(shop.prompt.shown.at(0).text, QString::fromUtf8(c.message));
            EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
            // A refused save leaves both tables empty: neither the entry nor its mirror row is
            // written.
            EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 0);
            EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 0);
        }
    }
}

TEST(CashBook, QuotesSaveAndAnEmptyDescriptionIsEmptyTextNotNull) {
    TempShop shop;
    // The apostrophes are saved as written because the values are bound, and a null description is
    // stored as empty text.
    CashBookEntry entry{false, QStringLiteral("3"), QStringLiteral("O'Brien"),
                        QStringLiteral("it's me"), QString()};
    EXPECT_TRUE(CashBook(*shop.context).save(entry).outcome.done());
    const Saved s = lastSaved(shop);
    EXPECT_EQ(s.payer.toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(s.handler.toString(), QStringLiteral("it's me"));
    // isNull separates NULL from the empty string that toString would also give for NULL.
    EXPECT_FALSE(s.description.isNull());
    EXPECT_EQ(s.description.toString(), QString());
    EXPECT_FALSE(s.category.isNull());
    EXPECT_EQ(s.category.toString(), QString());
}

// A clock that moves on by a second at every reading, across midnight.
class SteppingClock final : public Clock {
  public:
    // Returns the current reading and then moves one second on. The first call gives 23:59:59 on
    // 10 March and the second gives 00:00:00 on 11 March.
    QDateTime now() const override {
        const QDateTime at = at_;
        at_ = at_.addSecs(1);
        return at;
    }
    // mutable because now() is const but has to advance the reading.
    mutable QDateTime at_{QDate(2026, 3, 10), QTime(23, 59, 59)};
};

TEST(CashBook, BothRowsFallOnOneDateWhenTheClockPassesMidnight) {
    TempShop shop;
    SteppingClock clock;
    Context context = *shop.context;
    // A copy of the shop's context with only the clock swapped. The members are listed in the
    // order the Context aggregate declares them.
    Context stepping{context.db,      context.prompt, clock,           context.settings,
                     context.desktop, context.paths,  context.session, context.events,
                     context.dialogs, context.frame,  context.print};
    CashBookEntry entry{true, QStringLiteral("1"), QStringLiteral("张三"), {}, {}};
    EXPECT_TRUE(CashBook(stepping).save(entry).outcome.done());
    const Saved s = lastSaved(shop);
    EXPECT_EQ(s.bookDate.toString(), QStringLiteral("2026-03-10"));
    EXPECT_EQ(s.journalDate.toString(), QStringLiteral("2026-03-10"));
    // Both rows carry 10 March and 23:59:59, which is the first reading. Had the save read the
    // clock again for the mirror row, that row would land on 11 March at 00:00:00.
    EXPECT_EQ(s.journalTime.toString(), QStringLiteral("23:59:59"));
}

TEST(CashBook, PickListsOfferTheDistinctEarlierValuesInOrder) {
    TempShop shop;
    // 王五 is saved twice so the payer list can show that duplicates collapse into one entry.
    for (const char* payer : {"王五", "张三", "王五"}) {
        CashBookEntry entry{false, QStringLiteral("1"), QString::fromUtf8(payer),
                            QStringLiteral("李四"), QStringLiteral("充值")};
        ASSERT_TRUE(CashBook(*shop.context).save(entry).outcome.done());
    }
    CashBook book(*shop.context);
    // Only the count is checked for payers, so the order of 张三 and 王五 is left open here.
    EXPECT_EQ(book.payers().size(), 2);
    EXPECT_EQ(book.handlers(), QStringList{QStringLiteral("李四")});
    EXPECT_EQ(book.descriptions(), QStringList{QStringLiteral("充值")});
}

TEST(CashBook, ADescriptionOfCardMoneyCountsAsCardMoneyInTheReports) {
    TempShop shop;
    shop.clock.set(kNow);
    // The description 充值 marks the income as card money. The second entry has no description, so
    // it counts as cash.
    CashBookEntry card{
        true, QStringLiteral("20"), QStringLiteral("张三"), {}, QStringLiteral("充值")};
    CashBookEntry cash{false, QStringLiteral("0.1"), QStringLiteral("张三"), {}, {}};
    ASSERT_TRUE(CashBook(*shop.context).save(card).outcome.done());
    ASSERT_TRUE(CashBook(*shop.context).save(cash).outcome.done());
    const ReportPeriod day = ReportPeriod::between(kNow.date(), kNow.date());
    const CollectionReport::Totals totals = CollectionReport(*shop.context).totals(day);
    // Totals are in millionths: 20 becomes 20,000,000, and the expense of 0.1 becomes -100,000 in
    // the cash column.
    EXPECT_EQ(totals.card, 20000000);
    EXPECT_EQ(totals.cash, -100000);
}
