/*
 * Covers IncomeExpenseReport over a fixed set of cash book rows. It lists rows through a
 * FooterGrid built from the report's statement and default order, and checks the net-sum and count
 * footers for each combination of period, payer and description. It also checks the choice lists,
 * where the printed total is placed, and the deletion rules. A deletion asks first, writes a
 * reversing 收款记录 row dated on the entry's day, removes just the chosen row, and leaves everything
 * untouched when it is refused, cancelled or fails. The last test requires that any sum too large
 * for 64-bit millionths raises one DbError, both in the report and in CollectionReport.
 */
#include "reports/cashbook/incomeexpensereport.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "platform/print/printlayouter.h"
#include "platform/ui/footergrid.h"
#include "reports/cashbook/cashbook.h"
#include "reports/collection/collectionreport.h"
#include "support/tempshop.h"

namespace {

// Six cash book entries by hand, two payers, two descriptions each, incomes and
// expenses, the range 9–11 March 2026 holding four of them.
class CashBookShop : public TempShop {
  public:
    // kStart to kEnd covers 9–11 March, which holds four of the six rows. The rows on 2 March and
    // 20 March lie outside it.
    static inline const QDate kStart{2026, 3, 9};
    static inline const QDate kEnd{2026, 3, 11};

    // Net of all six rows: 200 - 30 - 12.5 + 50.1 - 0.2 - 100 = 107.4. Within the range: -30 -
    // 12.5 + 50.1 - 0.2 = 7.4.
    CashBookShop() {
        entry("2026-03-02", "09:00:00", 200, "王五", "小李", "废品回收");
        entry("2026-03-09", "10:15:00", -30, "张三", "小李", "买洗衣液");
        entry("2026-03-10", "11:00:00", -12.5, "张三", "小王", "买水");
        entry("2026-03-10", "15:00:00", 50.1, "王五", "小王", "废品回收");
        entry("2026-03-11", "08:30:00", -0.2, "王五", "小李", "买水");
        entry("2026-03-20", "08:00:00", -100, "张三", "小李", "买洗衣液");
    }
    // Writes straight into the cash book table with bound values, without a mirror row in 收款记录.
    // These rows only feed the listing.
    void entry(const char* date, const char* time, double amount, const char* payer,
               const char* handler, const char* description) {
        write(QStringLiteral("INSERT INTO \"日常支出记录\" (\"日期\", \"时间\", \"支出金额\", "
                             "\"提款人\", \"经手人\", \"支出说明\") VALUES (?, ?, ?, ?, ?, ?)"),
              {QString::fromUtf8(date), QString::fromUtf8(time), amount, QString::fromUtf8(payer),
               QString::fromUtf8(handler), QString::fromUtf8(description)});
    }
};

// Builds one grid column: a field name, whether it is text or a number, and which footer it shows
// (none, a sum or a count).
GridColumn listedColumn(const char* field, GridColumn::Kind kind, GridColumn::Footer footer) {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.kind = kind;
    c.footer = footer;
    return c;
}

// Lists the date, the amount with a summed footer and the payer with a counted footer, for the
// report's SQL and bound values under its default order. The caller owns the returned grid, and
// both call sites wrap it in std::unique_ptr.
FooterGrid* listed(TempShop& shop, const IncomeExpenseReport::Filter& filter) {
    auto* grid =
        new FooterGrid(shop.db(), shop.prompt,
                       {listedColumn("日期", GridColumn::Kind::Text, GridColumn::Footer::None),
                        listedColumn("支出金额", GridColumn::Kind::Number, GridColumn::Footer::Sum),
                        listedColumn("提款人", GridColumn::Kind::Text, GridColumn::Footer::Count)});
    const SqlStatement s = IncomeExpenseReport::statement(filter);
    grid->setStatement(s.sql, s.values, IncomeExpenseReport::defaultOrder());
    return grid;
}

// The cells of one column as text, in the grid's row order.
QStringList column(FooterGrid& grid, int index) {
    QStringList cells;
    for (const QVariantList& row : grid.snapshot().rows) cells << row.value(index).toString();
    return cells;
}

}  // namespace

TEST(IncomeExpenseReport, EveryFilterCombinationListsItsRowsWithNetSumAndCount) {
    CashBookShop shop;
    // kEverything stands for no payer or description filter. The last case shows that only this
    // exact text has that meaning.
    const QString all = IncomeExpenseReport::kEverything;
    const ReportPeriod every = ReportPeriod::everyDate();
    const ReportPeriod range = ReportPeriod::between(CashBookShop::kStart, CashBookShop::kEnd);
    struct Case {
        ReportPeriod period;
        QString payer;
        QString description;
        const char* dates;  // in the list's order: payer, then date
        const char* sum;
        const char* count;
    };
    // The dates follow the default order of payer, then date. 张三's rows are 03-09, 03-10 and
    // 03-20, and 王五's are 03-02, 03-10 and 03-11. Worked sums: 张三 over all dates is -30 - 12.5 -
    // 100 = -142.5; 买水 is -12.5 - 0.2 = -12.7; 张三 in the range is -42.5. An empty list gives a
    // footer of "0" for the sum and "0" for the count.
    const Case cases[] = {
        {every, all, all, "2026-03-09 2026-03-10 2026-03-20 2026-03-02 2026-03-10 2026-03-11",
         "107.4", "6"},
        {every, "张三", all, "2026-03-09 2026-03-10 2026-03-20", "-142.5", "3"},
        {every, all, "买水", "2026-03-10 2026-03-11", "-12.7", "2"},
        {every, "王五", "买水", "2026-03-11", "-0.2", "1"},
        {range, all, all, "2026-03-09 2026-03-10 2026-03-10 2026-03-11", "7.4", "4"},
        {range, "张三", all, "2026-03-09 2026-03-10", "-42.5", "2"},
        {range, all, "废品回收", "2026-03-10", "50.1", "1"},
        {range, "王五", "废品回收", "2026-03-10", "50.1", "1"},
        {range, "张三", "废品回收", "", "0", "0"},
        {every, "赵六", all, "", "0", "0"},
        {every, "O'Brien", "它's", "", "0", "0"},  // bound, so a quote is just a character
        {every, "查询全部 ", all, "", "0", "0"},   // only the exact text means everyone
    };
    // Each case builds a fresh grid over the same shop, so no filter carries over into the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.payer + QLatin1Char('/') + c.description).toStdString());
        IncomeExpenseReport::Filter filter{c.period, c.payer, c.description};
        std::unique_ptr<FooterGrid> grid(listed(shop, filter));
        // Joining the dates with spaces checks the rows and their order in one comparison. An
        // empty result gives "".
        EXPECT_EQ(column(*grid, 0).join(QLatin1Char(' ')), QString::fromUtf8(c.dates));
        // The footer text drops trailing zeros, so the sums read as 107.4 and -30.
        EXPECT_EQ(grid->footerText(1), QString::fromUtf8(c.sum));
        EXPECT_EQ(grid->footerText(2), QString::fromUtf8(c.count));
    }
}

TEST(IncomeExpenseReport, ChoicesStartWithEverythingThenTheValuesInUse) {
    CashBookShop shop;
    IncomeExpenseReport report(*shop.context);
    // kEverything comes first, followed by each value in use once. Here 张三 is placed before 王五.
    EXPECT_EQ(report.payerChoices(), (QStringList{"查询全部", "张三", "王五"}));
    EXPECT_EQ(report.descriptionChoices(),
              (QStringList{"查询全部", "买水", "买洗衣液", "废品回收"}));
}

TEST(IncomeExpenseReport, PrintedTotalStandsUnderTheAmountColumn) {
    CashBookShop shop;
    // Passed to document() directly rather than read from the table. The printed total is
    // therefore -30 + 50.1 = 20.1.
    const QList<IncomeExpenseReport::Line> lines{
        {QStringLiteral("2026-03-09"), QStringLiteral("10:15:00"), -30, QStringLiteral("张三"),
         QStringLiteral("小李"), QStringLiteral("买洗衣液")},
        {QStringLiteral("2026-03-10"), QStringLiteral("15:00:00"), 50.1, QStringLiteral("王五"),
         QStringLiteral("小王"), QStringLiteral("废品回收")}};
    // Lays the document out onto pages so the test can compare the millimetre rectangles of the
    // printed texts.
    const PrintLayout layout = PrintLayouter::layout(
        IncomeExpenseReport(*shop.context)
            .document(lines, ReportPeriod::between(CashBookShop::kStart, CashBookShop::kEnd)));
    ASSERT_EQ(layout.pages.size(), 1);
    // Finds the first placed text that matches. A text that is missing adds a failure and returns
    // an empty rectangle.
    const auto place = [&layout](const QString& text) {
        for (const PlacedText& t : layout.pages[0].texts)
            if (t.text == text) return t.rectMm;
        ADD_FAILURE() << text.toStdString() << " is not printed";
        return QRectF();
    };
    const QRectF heading = place(QStringLiteral("收入/支出金额"));
    const QRectF amount = place(QStringLiteral("50.1"));
    // The total, 20.1, shows that the printed sum is taken from the lines passed in.
    const QRectF total = place(QStringLiteral("20.1"));
    EXPECT_DOUBLE_EQ(total.left(), heading.left());
    EXPECT_DOUBLE_EQ(total.right(), amount.right());
    // The total sits below the last amount. The 0.01 mm slack lets it touch that row's bottom
    // edge.
    EXPECT_GT(total.top(), amount.bottom() - 0.01);
    // The 合计： label ends to the left of the total, so the two do not overlap.
    EXPECT_LT(place(QStringLiteral("合计：")).right(), total.left());
}

namespace {

// An expense of −30 saved through the cash book on Monday 9 March 2026 at 10:15,
// with the day's other takings; deleted on the Thursday after.
class DeletionTest : public ::testing::Test {
  protected:
    // Monday's 收款记录 gets two hand-written rows at 08:00 (25.5 as 现金 and 100 as 充值), then the cash
    // book expense of 30 at 10:15. The clock is moved to 12 March before any deletion, so a
    // reversal dated on the entry's day can be told apart from one dated today.
    void SetUp() override {
        journal(25.5, QStringLiteral("现金"));
        journal(100, QStringLiteral("充值"));
        shop.clock.set(QDateTime(kMonday, QTime(10, 15, 0)));
        CashBookEntry expense{
            false, QStringLiteral("30"), QStringLiteral("张三"), {}, QStringLiteral("买洗衣液")};
        ASSERT_TRUE(CashBook(*shop.context).save(expense).outcome.done());
        // Clears the save's success prompt so that each test sees only the prompts shown by the
        // deletion.
        shop.prompt.clear();
        shop.clock.set(QDateTime(QDate(2026, 3, 12), QTime(9, 0, 0)));
        // Fine without an ORDER BY, because SetUp leaves only one cash book row.
        id = shop.db().scalar(QStringLiteral("SELECT \"id\" FROM \"日常支出记录\"")).toLongLong();
    }
    void journal(double amount, const QString& category) {
        shop.write(QStringLiteral("INSERT INTO \"收款记录\" (\"金额\", \"类别\", \"日期\", "
                                  "\"时间\", \"经手人\") VALUES (?, ?, '2026-03-09', "
                                  "'08:00:00', '0002')"),
                   {amount, category});
    }
    // CollectionReport's totals for 9 March alone, in millionths.
    CollectionReport::Totals monday() {
        return CollectionReport(*shop.context).totals(ReportPeriod::between(kMonday, kMonday));
    }
    // After SetUp there is one cash book row and three 收款记录 rows: two by hand plus the mirror.
    // Monday nets 25.5 + 100 - 30 = 95.5, which is 95,500,000.
    void expectNothingWritten() {
        EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 1);
        EXPECT_EQ(shop.count(QStringLiteral("收款记录")), 3);
        EXPECT_EQ(monday().total, 95'500'000);
    }

    static inline const QDate kMonday{2026, 3, 9};
    TempShop shop;
    qint64 id = 0;
};

}  // namespace

TEST_F(DeletionTest, WritesTheReversalOnTheEntrysDayAndRemovesOnlyTheEntry) {
    // Before the deletion: total 25.5 + 100 - 30 = 95.5, and cash 25.5 - 30 = -4.5, which is
    // -4,500,000. The expense's mirror row counts as cash.
    EXPECT_EQ(monday().total, 95'500'000);
    EXPECT_EQ(monday().cash, -4'500'000);
    shop.prompt.answerOk();
    EXPECT_TRUE(IncomeExpenseReport(*shop.context).remove(id).done());
    shop.prompt.expectAllAnswered();
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown.at(0).caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown.at(0).text,
              QStringLiteral("确实删除日常收入支出历史记录？该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Question);
    EXPECT_EQ(shop.prompt.shown.at(1).text, QStringLiteral("日常收入支出历史记录删除完毕！"));
    EXPECT_EQ(shop.prompt.shown.at(1).icon, Prompt::Icon::Information);

    EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 0);
    QSqlQuery journal = shop.db().exec(QStringLiteral(
        "SELECT \"金额\", \"日期\", \"时间\", \"类别\", \"经手人\" FROM \"收款记录\" "
        "WHERE \"日期\" = '2026-03-09' AND \"时间\" = '10:15:00' ORDER BY \"id\""));
    // Both of the expense's journal rows carry 09 March and 10:15:00. Ordered by id, the mirror
    // row comes first and the reversal second.
    ASSERT_TRUE(journal.next());  // the entry's own mirror row stays
    EXPECT_EQ(journal.value(0).toDouble(), -30);
    EXPECT_EQ(journal.value(3).toString(), QStringLiteral("买洗衣液"));
    ASSERT_TRUE(journal.next());
    // The reversal is the opposite of the mirror row (+30), and it takes the entry's date and
    // time, not the 12 March of the clock.
    EXPECT_EQ(journal.value(0).toDouble(), 30);
    EXPECT_EQ(journal.value(1).toString(), QStringLiteral("2026-03-09"));
    EXPECT_EQ(journal.value(2).toString(), QStringLiteral("10:15:00"));
    EXPECT_EQ(journal.value(3).toString(), QStringLiteral("收入/支出记录删除"));
    // The session TempShop starts with writes 0001 as the reversal's operator, the same operator
    // that is allowed to delete below.
    EXPECT_EQ(journal.value(4).toString(), QStringLiteral("0001"));
    EXPECT_FALSE(journal.next());
    // Monday's takings are back to what they were before the expense.
    EXPECT_EQ(monday().total, 125'500'000);
    // After the reversal: total 95.5 + 30 = 125.5, cash -4.5 + 30 = 25.5, and the card side's 100
    // is unchanged.
    EXPECT_EQ(monday().cash, 25'500'000);
    EXPECT_EQ(monday().card, 100'000'000);
}

TEST_F(DeletionTest, OfTwoIdenticalEntriesOnlyTheChosenOneGoes) {
    // Copies the only row, so the table holds two rows that are identical apart from their ids.
    shop.write(
        QStringLiteral("INSERT INTO \"日常支出记录\" (\"日期\", \"时间\", \"支出金额\", "
                       "\"提款人\", \"经手人\", \"支出说明\") SELECT \"日期\", \"时间\", "
                       "\"支出金额\", \"提款人\", \"经手人\", \"支出说明\" FROM "
                       "\"日常支出记录\""));
    shop.prompt.answerOk();
    EXPECT_TRUE(IncomeExpenseReport(*shop.context).remove(id).done());
    // Exactly one row is left, and it is the copy, so the deletion matched on the id rather than
    // on the row's values.
    EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 1);
    EXPECT_NE(shop.db().scalar(QStringLiteral("SELECT \"id\" FROM \"日常支出记录\"")).toLongLong(),
              id);
}

TEST_F(DeletionTest, RefusedCancelledFailedOrWithoutRowWritesNothing) {
    // No current row: not even a question.
    EXPECT_FALSE(IncomeExpenseReport(*shop.context).remove(std::nullopt).done());
    // With no row chosen, remove returns at once without asking.
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    // An operator other than 0001 is refused with an error before any question is asked.
    shop.session.logIn(QStringLiteral("0002"), QString());
    EXPECT_FALSE(IncomeExpenseReport(*shop.context).remove(id).done());
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown.at(0).text, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
    expectNothingWritten();

    shop.session.logIn(QStringLiteral("0001"), QString());
    shop.prompt.clear();
    // A cancelled question leaves a single prompt and writes nothing.
    shop.prompt.answerCancel();
    EXPECT_FALSE(IncomeExpenseReport(*shop.context).remove(id).done());
    EXPECT_EQ(shop.prompt.shown.size(), 1);
    expectNothingWritten();

    // A trigger makes every delete on the cash book abort, which stands in for a database failure
    // partway through the deletion.
    shop.write(
        QStringLiteral("CREATE TRIGGER fault BEFORE DELETE ON \"日常支出记录\" BEGIN "
                       "SELECT RAISE(ABORT, 'disk I/O error'); END"));
    shop.prompt.answerOk();
    // The failure comes out of remove as a DbError.
    EXPECT_THROW(IncomeExpenseReport(*shop.context).remove(id), DbError);
    // No transaction is left open. The unchanged 收款记录 count and total in expectNothingWritten show
    // that the reversal did not survive the failed delete.
    EXPECT_FALSE(shop.db().inTransaction());
    expectNothingWritten();
}

// Entries stored before amounts were limited: sums of millionths beyond a 64-bit
// integer are refused with one message, never shown clamped or wrapped to a negative.
TEST(IncomeExpenseReport, ASumBeyondTheExactRangeIsAnErrorNeverAClampedFigure) {
    // Each case gives the amounts to write. Each amount goes both into the cash book and into a
    // matching 收款记录 row, so every summing path sees the same figures.
    struct Case {
        const char* name;
        QList<double> amounts;
    };
    // In millionths, 1e13 is 1e19, already past the int64 maximum of about 9.22e18, and 1e15 is
    // 1e21. Each 5e12 fits alone as 5e18, but the two together reach 1e19. -1e15 overflows on the
    // negative side whatever the small income adds.
    const Case cases[] = {
        {"one income of 1e13", {1e13}},
        {"one income of 1e15", {1e15}},
        {"two incomes whose millionths overflow together", {5e12, 5e12}},
        {"an expense of -1e15 beside a small income", {-1e15, 10}},
    };
    const ReportPeriod every = ReportPeriod::everyDate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempShop shop;
        QList<IncomeExpenseReport::Line> lines;
        // The same amounts are also collected into lines, for the printed 合计 path.
        for (const double amount : c.amounts) {
            shop.write(QStringLiteral("INSERT INTO \"日常支出记录\" (\"日期\", \"时间\", "
                                      "\"支出金额\", \"提款人\") VALUES ('2026-03-10', "
                                      "'10:00:00', ?, '张三')"),
                       {amount});
            shop.write(QStringLiteral("INSERT INTO \"收款记录\" (\"金额\", \"日期\", \"时间\", "
                                      "\"类别\", \"经手人\") VALUES (?, '2026-03-10', "
                                      "'10:00:00', '废品回收', '0001')"),
                       {amount});
            lines.append({QStringLiteral("2026-03-10"), QStringLiteral("10:00:00"), amount,
                          QStringLiteral("张三"), QString(), QString()});
        }
        // Runs one summing path and requires that it throws DbError with the range message. A path
        // that returns normally is a failure, whatever figure it produced.
        const auto expectOutOfRange = [](const char* where, const std::function<void()>& run) {
            SCOPED_TRACE(where);
            try {
                run();
                ADD_FAILURE() << "no error";
            } catch (const DbError& e) {
                EXPECT_EQ(e.text(), QStringLiteral("合计金额超出范围，无法计算！"));
            }
        };
        // Building the grid computes its footer, so the error is expected while listed runs,
        // before the grid is ever used.
        expectOutOfRange("footer", [&] {
            std::unique_ptr<FooterGrid> grid(listed(
                shop, {every, IncomeExpenseReport::kEverything, IncomeExpenseReport::kEverything}));
        });
        // The printed 合计 sums the lines that are passed in, so it has to refuse the same sums as
        // the table-based footer.
        expectOutOfRange("printed 合计",
                         [&] { IncomeExpenseReport(*shop.context).document(lines, every); });
        // One CollectionReport checks all three of its summing paths: the totals, the rows per
        // operator and the listing.
        CollectionReport collection(*shop.context);
        expectOutOfRange("collection totals", [&] { collection.totals(every); });
        expectOutOfRange("collection per operator", [&] { collection.operatorRows(every); });
        expectOutOfRange("collection listing", [&] { collection.listing(every); });
    }
}
