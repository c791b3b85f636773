/*
 * Runs the active-customers statement over the fixture shop through a FooterGrid and compares the
 * grid's rows and its footer count and sum. It covers thresholds around the fixture's boundary
 * amounts, a one-day range, and text that must not be read as a number.
 */
#include "reports/activity/activecustomers.h"

#include <gtest/gtest.h>

#include "platform/ui/footergrid.h"
#include "reports/activecustomersfixture.h"

namespace {

QStringList rowsOf(FooterGrid& grid) {
    QStringList rows;
    // Each row's cells are joined with '/', in the row order the grid shows after defaultOrder.
    for (const QVariantList& row : grid.snapshot().rows) {
        QStringList cells;
        for (const QVariant& cell : row) cells << cell.toString();
        rows << cells.join(QLatin1Char('/'));
    }
    return rows;
}

}  // namespace

// Worked: 张三 with phone 111 spent 3 × 10 + 25 = 55 and 赵六 spent 60, so above 50 the count is 2 and
// the sum 115. 李四's 50 is not above 50, since his cancelled 100 and out-of-range 40s are left out.
TEST(ActiveCustomers, ListsWhoSpentStrictlyMoreThanTheThreshold) {
    ActiveCustomersShop shop;
    struct Case {
        const char* threshold;
        QStringList rows;
        const char* count;
        const char* sum;
    };
    const Case cases[] = {
        {"50", {"/赵六/555/60", "A001/张三/111/55"}, "2", "115"},
        {"0",
         {"/赵六/555/60", "A001/张三/111/55", "A001/张三/222/15", "B002/李四/333/50",
          "C003/王五/444/49.9", "D004/钱七/666/0.3"},
         "6",
         "230.2"},
        {"0.3",  // equal in exact millionths: 0.1 + 0.2 is not above 0.3
         {"/赵六/555/60", "A001/张三/111/55", "A001/张三/222/15", "B002/李四/333/50",
          "C003/王五/444/49.9"},
         "5",
         "229.9"},
        {"-5",  // a sign is a sign: the amount 0 is above −5
         {"/赵六/555/60", "A001/张三/111/55", "A001/张三/222/15", "B002/李四/333/50",
          "C003/王五/444/49.9", "D004/钱七/666/0.3", "F006/周九/888/0"},
         "7",
         "230.2"},
        {"49.9", {"/赵六/555/60", "A001/张三/111/55", "B002/李四/333/50"}, "3", "165"},
        {"60", {}, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        const auto statement = ActiveCustomers::statement(
            ActiveCustomersShop::kStart, ActiveCustomersShop::kEnd, QString::fromUtf8(c.threshold));
        // statement gives no value when the threshold is not a number; every threshold here must
        // parse.
        ASSERT_TRUE(statement);
        FooterGrid grid(shop.db(), shop.prompt, ActiveCustomers::columns());
        grid.setStatement(statement->sql, statement->values, ActiveCustomers::defaultOrder());
        EXPECT_EQ(rowsOf(grid), c.rows);
        // The footer holds four cells: the count's label, the count, the sum's label, the sum.
        EXPECT_EQ(grid.footerText(0), QStringLiteral("合计人数"));
        EXPECT_EQ(grid.footerText(1), QString::fromUtf8(c.count));
        EXPECT_EQ(grid.footerText(2), QStringLiteral("合计金额"));
        EXPECT_EQ(grid.footerText(3), QString::fromUtf8(c.sum));
    }
}

TEST(ActiveCustomers, OneDayRangeAndNonNumbers) {
    ActiveCustomersShop shop;
    // Start and end are both the last day, and only 张三's item of 25 on 2026-03-31 falls in it.
    const auto lastDay = ActiveCustomers::statement(ActiveCustomersShop::kEnd,
                                                    ActiveCustomersShop::kEnd, QStringLiteral("0"));
    ASSERT_TRUE(lastDay);
    FooterGrid grid(shop.db(), shop.prompt, ActiveCustomers::columns());
    grid.setStatement(lastDay->sql, lastDay->values, ActiveCustomers::defaultOrder());
    EXPECT_EQ(rowsOf(grid), QStringList{QStringLiteral("A001/张三/111/25")});

    // None of these is accepted as a threshold, so statement gives no value for each.
    for (const char* text : {".", "1.2.3", "-", "--5", "1-2", "5元"})
        EXPECT_FALSE(ActiveCustomers::statement(ActiveCustomersShop::kStart,
                                                ActiveCustomersShop::kEnd, QString::fromUtf8(text)))
            << text;
}
