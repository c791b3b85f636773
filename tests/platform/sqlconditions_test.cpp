/*
 * Builds a six-row table in a TempShop and runs each SqlConditions built in the tests as a SELECT
 * on it, comparing the ids the database returns. The values are bound in the order the fragments
 * were added.
 */
#include "platform/db/sqlconditions.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/reportperiod.h"
#include "support/tempshop.h"

namespace {

// The conditions as the database reads them: the rows each lets through, with the
// values bound in the order the fragments were added.
struct SqlConditionsTest : ::testing::Test {
    SqlConditionsTest() {
        shop.write(QStringLiteral(
            "CREATE TABLE \"t\" (\"id\" INTEGER PRIMARY KEY, \"a\" TEXT, \"b\" TEXT, \"d\" TEXT)"));
        // The ids are 1 to 6 in insertion order. Rows 4 (5%) and 5 (a_b) test LIKE wildcards, with
        // row 6 (axb) as the string an unescaped _ would also match; the dates of rows 3 and 4 lie
        // just outside January.
        const char* rows[][3] = {{"x", "y", "2026-01-01"},   {"y", "x", "2026-01-31"},
                                 {"50", "z", "2026-02-01"},  {"5%", "z", "2025-12-31"},
                                 {"a_b", "z", "2026-01-15"}, {"axb", "z", "2026-01-15"}};
        for (const auto& row : rows)
            shop.write(
                QStringLiteral("INSERT INTO \"t\" (\"a\", \"b\", \"d\") VALUES (?, ?, ?)"),
                {QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])});
    }

    QList<int> ids(const SqlConditions& where) {
        const SqlStatement s = where.on(QStringLiteral("SELECT \"id\" FROM \"t\""));
        // on() joins the base query with the conditions; ORDER BY keeps the ids comparable to the
        // expected lists.
        QSqlQuery q = shop.db().exec(s.sql + QStringLiteral(" ORDER BY \"id\""), s.values);
        QList<int> found;
        while (q.next()) found << q.value(0).toInt();
        return found;
    }

    TempShop shop;
};

TEST_F(SqlConditionsTest, EachConditionKeepsItsRows) {
    const QString a = QStringLiteral("\"a\"");
    const QString b = QStringLiteral("\"b\"");
    const QString d = QStringLiteral("\"d\"");
    const ReportPeriod january = ReportPeriod::between(QDate(2026, 1, 1), QDate(2026, 1, 31));
    struct Case {
        const char* name;
        SqlConditions where;
        QList<int> rows;
    };
    // In the last case b = z keeps 3 to 6, January leaves 5 and 6, and a <> axb leaves 5, which
    // works only if the three values bind in that order.
    const Case cases[] = {
        {"none", SqlConditions(), {1, 2, 3, 4, 5, 6}},
        {"equals", SqlConditions().equals(a, QStringLiteral("x")), {1}},
        {"either column", SqlConditions().either(a, b, QStringLiteral("x")), {1, 2}},
        {"contains, % taken literally", SqlConditions().contains(a, QStringLiteral("5%")), {4}},
        {"contains, _ taken literally", SqlConditions().contains(a, QStringLiteral("_")), {5}},
        {"every date", SqlConditions().period(d, ReportPeriod::everyDate()), {1, 2, 3, 4, 5, 6}},
        {"both days included", SqlConditions().period(d, january), {1, 2, 5, 6}},
        {"values bound in order",
         SqlConditions()
             .equals(b, QStringLiteral("z"))
             .period(d, january)
             .add(QStringLiteral("\"a\" <> ?"), {QStringLiteral("axb")}),
         {5}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(c.where), c.rows) << c.name;

    // No conditions give an empty clause, and the whole-range period adds no fragment at all.
    EXPECT_TRUE(SqlConditions().where().isEmpty());
    EXPECT_TRUE(SqlConditions().period(d, ReportPeriod::everyDate()).isEmpty());
}

}  // namespace
