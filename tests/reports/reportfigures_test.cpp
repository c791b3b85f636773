/*
 * Checks the figures that the collection report, the settlement bill and the unpaid statistics
 * compute over the shared ReportsShop fixture, each against fixed expected text. Amounts are
 * compared as formatted text, so a check fails on a changed figure and on a changed rendering
 * alike. Each collection case calls the report's row and total methods, then also runs its details
 * and operator-sum statements directly on the shop database, so the values and the SQL it builds
 * are held to the same numbers. The settlement tests read printed strings with their units, and
 * the unpaid tests count and sum the rows of the built statement.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/exactsum.h"
#include "platform/sys/decimaltext.h"
#include "reports/collection/collectionreport.h"
#include "reports/collection/settlementbill.h"
#include "reports/collection/unpaidstatistics.h"
#include "reports/reportsfixture.h"

namespace {

// Turns an integer count of millionths, as the report structs and the ExactSum SQL sums hand it
// back, into the same decimal text used for every expected figure below.
QString money(qint64 millionths) { return DecimalText::format(ExactSum::toAmount(millionths)); }

const QDate kDay = ReportsShop::kDay;

// One expected outcome per period: the two operators' net takings, the grand, cash and card
// totals, and the number of detail rows. The two operator sums add up to the total in each case,
// for example 331 + 607.3 = 938.3 for the one day.
struct CollectionCase {
    const char* name;
    ReportPeriod period;
    const char* operator1;  // 0001's net takings
    const char* operator2;  // 0002's
    const char* total;
    const char* cash;
    const char* card;
    int rows;
};

}  // namespace

// Widening the period only adds rows: 13 for the one day, 17 over the day either side, 19 over
// every date, with the totals growing to match.
TEST(CollectionReport, PerOperatorSumsTotalsAndRowsOfOneDayThreeDaysAndEveryDate) {
    ReportsShop shop;
    const CollectionCase cases[] = {
        {"one day", ReportPeriod::between(kDay, kDay), "331", "607.3", "938.3", "183.2", "750.1",
         13},
        {"three days", ReportPeriod::between(kDay.addDays(-1), kDay.addDays(1)), "1391", "635.3",
         "2026.3", "251.2", "1770.1", 17},
        {"every date", ReportPeriod::everyDate(), "1400", "638.3", "2038.3", "254.2", "1779.1", 19},
    };
    // SCOPED_TRACE labels each failure with the case name, since all three periods run inside one
    // test.
    for (const CollectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionReport report(*shop.context);
        const auto rows = report.operatorRows(c.period);
        // Fatal, because the next lines read rows 0 and 1 and would read past the end on a shorter
        // list.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.at(0).code, QStringLiteral("0001"));
        EXPECT_EQ(money(rows.at(0).amount), QString::fromUtf8(c.operator1));
        EXPECT_EQ(money(rows.at(1).amount), QString::fromUtf8(c.operator2));
        const CollectionReport::Totals totals = report.totals(c.period);
        EXPECT_EQ(money(totals.total), QString::fromUtf8(c.total));
        EXPECT_EQ(money(totals.cash), QString::fromUtf8(c.cash));
        EXPECT_EQ(money(totals.card), QString::fromUtf8(c.card));

        // The details statement is wrapped as a subquery and counted with its own bound values, so
        // the row count checks the SQL the report hands out rather than a separate count.
        const SqlStatement details = CollectionReport::details(c.period);
        QSqlQuery count = shop.db().exec(
            QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(details.sql), details.values);
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), c.rows);
        const SqlStatement sums = CollectionReport::operatorSums(c.period);
        // Appending ORDER BY to the operator-sum statement puts operator 0001 first, since "0001"
        // sorts before "0002", so the first row must carry operator1's amount.
        QSqlQuery grid =
            shop.db().exec(sums.sql + QStringLiteral(" ORDER BY \"经手人\""), sums.values);
        ASSERT_TRUE(grid.next());
        EXPECT_EQ(DecimalText::format(grid.value(QStringLiteral("总金额")).toDouble()),
                  QString::fromUtf8(c.operator1));
    }
}

// A period with no data yields no operator rows, and each total still formats as "0" instead of
// being blank.
TEST(CollectionReport, AnEmptyPeriodGivesZeroEverywhere) {
    ReportsShop shop;
    const ReportPeriod empty = ReportPeriod::between(QDate(2020, 1, 1), QDate(2020, 1, 31));
    CollectionReport report(*shop.context);
    EXPECT_TRUE(report.operatorRows(empty).isEmpty());
    const CollectionReport::Totals totals = report.totals(empty);
    EXPECT_EQ(money(totals.total), QStringLiteral("0"));
    EXPECT_EQ(money(totals.cash), QStringLiteral("0"));
    EXPECT_EQ(money(totals.card), QStringLiteral("0"));
}

// The shop name is set first so the bill can be checked to read it from the settings.
TEST(SettlementBill, FiguresOfOneDayAndThreeDaysAsTheyPrint) {
    ReportsShop shop;
    shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("洁净洗衣"));
    SettlementBill bill(*shop.context);

    // The one-day bill repeats the collection report's one-day total, card and cash (938.3, 750.1,
    // 183.2), with 元 appended and cards counted in 张.
    const SettlementFigures day = bill.figures(kDay, kDay);
    EXPECT_EQ(day.shopName, QStringLiteral("洁净洗衣"));
    EXPECT_EQ(day.newCards, QStringLiteral("3 张"));
    ASSERT_EQ(day.memberTypes.size(), 2);
    // Member types arrive as ordered (name, count) pairs; 2 + 1 matches the 3 new cards of the
    // day.
    EXPECT_EQ(day.memberTypes.at(0), std::make_pair(QStringLiteral("金卡"), 2));
    EXPECT_EQ(day.memberTypes.at(1), std::make_pair(QStringLiteral("银卡"), 1));
    EXPECT_EQ(day.total, QStringLiteral("938.3 元"));
    EXPECT_EQ(day.card, QStringLiteral("750.1 元"));
    EXPECT_EQ(day.newCardDeposits, QStringLiteral("450 元"));
    EXPECT_EQ(day.renewals, QStringLiteral("300.1 元"));
    EXPECT_EQ(day.cash, QStringLiteral("183.2 元"));
    EXPECT_EQ(day.unpaid, QStringLiteral("750.4 元"));
    EXPECT_EQ(day.cancelled, QStringLiteral("42.5 元"));

    // Over three days only the 银卡 count changes (2), which with 4 new cards leaves 金卡 at 2.
    const SettlementFigures three = bill.figures(kDay.addDays(-1), kDay.addDays(1));
    EXPECT_EQ(three.newCards, QStringLiteral("4 张"));
    ASSERT_EQ(three.memberTypes.size(), 2);
    EXPECT_EQ(three.memberTypes.at(1), std::make_pair(QStringLiteral("银卡"), 2));
    EXPECT_EQ(three.total, QStringLiteral("2026.3 元"));
    EXPECT_EQ(three.card, QStringLiteral("1770.1 元"));
    EXPECT_EQ(three.newCardDeposits, QStringLiteral("1450 元"));
    EXPECT_EQ(three.renewals, QStringLiteral("320.1 元"));
    EXPECT_EQ(three.cash, QStringLiteral("251.2 元"));
    EXPECT_EQ(three.unpaid, QStringLiteral("1200.45 元"));
    EXPECT_EQ(three.cancelled, QStringLiteral("42.5 元"));
}

// With no activity every money figure prints "0 元", no member type is listed, and the shop name
// stays an empty string because it was never set in this test.
TEST(SettlementBill, AnEmptyPeriodPrintsNoughtsAndNoMemberTypes) {
    ReportsShop shop;
    const SettlementFigures f =
        SettlementBill(*shop.context).figures(QDate(2020, 1, 1), QDate(2020, 1, 2));
    EXPECT_EQ(f.newCards, QStringLiteral("0 张"));
    EXPECT_TRUE(f.memberTypes.isEmpty());
    for (const QString& figure :
         {f.total, f.card, f.newCardDeposits, f.renewals, f.cash, f.unpaid, f.cancelled})
        EXPECT_EQ(figure, QStringLiteral("0 元"));
    EXPECT_EQ(f.shopName, QString());
}

// Marking the 750.1 item paid lowers the day's unpaid figure from 750.4 to 0.3 (750.4 − 750.1), so
// the unpaid sum must read the current payment state.
TEST(SettlementBill, AnItemPaidSinceNoLongerCountsAsUnpaid) {
    ReportsShop shop;
    shop.write(
        QStringLiteral("UPDATE \"收衣明细\" SET \"付款情况\" = '已付款' WHERE \"总价格\" = 750.1"));
    EXPECT_EQ(SettlementBill(*shop.context).figures(kDay, kDay).unpaid, QStringLiteral("0.3 元"));
}

namespace {

// The filter's first field is true for the every-date cases, whose two dates are left empty, and
// false where the cases give a start and end date.
struct UnpaidCase {
    const char* name;
    UnpaidStatistics::Filter filter;
    int rows;
    const char* pieces;
    const char* amount;
};

}  // namespace

TEST(UnpaidStatistics, ListsOpenItemsAndDebtsButNeitherPaidNorCancelledOnes) {
    ReportsShop shop;
    using C = UnpaidStatistics::Customers;
    // All customers equal members plus walk-ins on every figure: 5 = 3 + 2 rows, 8 = 6 + 2 pieces,
    // 1208.45 = 758.2 + 450.25.
    const UnpaidCase cases[] = {
        {"every date, all", {true, {}, {}, C::All}, 5, "8", "1208.45"},
        {"every date, members", {true, {}, {}, C::Members}, 3, "6", "758.2"},
        {"every date, walk-in", {true, {}, {}, C::WalkIn}, 2, "2", "450.25"},
        {"one day, all", {false, kDay, kDay, C::All}, 3, "6", "750.4"},
        {"three days, walk-in",
         {false, kDay.addDays(-1), kDay.addDays(1), C::WalkIn},
         2,
         "2",
         "450.25"},
    };
    for (const UnpaidCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SqlStatement s = UnpaidStatistics::statement(c.filter);
        // One query counts the statement's rows and sums quantity and total price as exact
        // millionths, so the two sums go through money() just like the report figures.
        QSqlQuery query =
            shop.db().exec(QStringLiteral("SELECT COUNT(*), %1, %2 FROM (%3)")
                               .arg(ExactSum::millionths(QStringLiteral("\"数量\"")),
                                    ExactSum::millionths(QStringLiteral("\"总价格\"")), s.sql),
                           s.values);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), c.rows);
        EXPECT_EQ(money(query.value(1).toLongLong()), QString::fromUtf8(c.pieces));
        EXPECT_EQ(money(query.value(2).toLongLong()), QString::fromUtf8(c.amount));
    }
    // Pins the number of columns the unpaid list defines at 22.
    EXPECT_EQ(UnpaidStatistics::columns().size(), 22);
}
