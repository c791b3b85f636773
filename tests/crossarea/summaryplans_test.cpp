// The summaries over many rows read an index that holds every column they need, never
// the rows themselves: on a shop of years they sum millions of entries.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "crossarea/queryplancheck.h"
#include "members/recharge/cardjournal.h"
#include "orders/debts/debtsearch.h"
#include "orders/returns/returndesksearch.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/steppedtotals.h"
#include "reports/collection/collectionreport.h"
#include "reports/performance/salesperformance.h"
#include "reports/records/itemrows.h"
#include "support/tempshop.h"

namespace {

// The plan steps of `sql` that read a large table's rows rather than an index alone
// (a bare "SEARCH table" is the one row of a max() or min() of the key).
QStringList rowReads(Connection& db, const QString& sql) {
    QSqlQuery plan = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                             QVariantList(sql.count(QLatin1Char('?'))));
    QStringList reads;
    while (plan.next()) {
        const QString detail = plan.value(3).toString();
        for (const QString& table : kLargeTables)
            if ((detail.startsWith(QStringLiteral("SCAN ") + table) ||
                 detail.startsWith(QStringLiteral("SEARCH ") + table + QLatin1Char(' '))) &&
                !detail.contains(QStringLiteral("COVERING INDEX")))
                reads << detail;
    }
    return reads;
}

// The summaries over every date (the salesperson performance's opening, the collection
// report's sums, totals and footer) sum millions of rows on a shop of years: each reads
// an index that holds every column it needs, never the rows themselves.
TEST(QueryPlanCheck, SummariesOverEveryDateReadAnIndexAlone) {
    TempShop shop;
    const QStringList statements = statementsOf(shop, [](TempShop& s) {
        QString typed;
        const SalesPerformance::Filter filter = SalesPerformance::filter(true, {}, {}, true, typed);
        for (SalesPerformance::Kind kind : SalesPerformance::kKinds) {
            const SalesPerformance::Statement summary = SalesPerformance::summary(kind, filter);
            BoundQueryModel grid(s.db());
            grid.setStatement(summary.sql, summary.values, QStringLiteral("\"业务员\""));
            grid.footerTotals({QStringLiteral("总金额")});
        }
        const ReportPeriod everyDate = ReportPeriod::everyDate();
        CollectionReport(*s.context).listing(everyDate);
        BoundQueryModel grid(s.db());
        const SqlStatement details = CollectionReport::details(everyDate);
        grid.setStatement(details.sql, details.values, QStringLiteral("\"id\""));
        grid.footerTotals({QStringLiteral("金额")});
    });
    ASSERT_FALSE(statements.isEmpty());
    // The sums and counts; the grids' first pages read the rows they show.
    for (const QString& sql : statements) {
        if (!sql.contains(QStringLiteral("SUM(")) && !sql.contains(QStringLiteral("COUNT(")))
            continue;
        EXPECT_EQ(rowReads(shop.db(), sql), QStringList()) << sql.toStdString();
    }
}

// Within dates the salesperson performance's summary of the items reads the dates'
// range of an index that holds every column it needs, not every entry of the
// salespeople's index.
TEST(QueryPlanCheck, ItemSummaryWithinDatesReadsItsDatesFromAnIndexAlone) {
    TempShop shop;
    QString typed;
    const SalesPerformance::Filter filter =
        SalesPerformance::filter(false, QDate(2026, 3, 1), QDate(2026, 3, 31), true, typed);
    const SalesPerformance::Statement summary =
        SalesPerformance::summary(SalesPerformance::Kind::Receiving, filter);
    EXPECT_EQ(rowReads(shop.db(), summary.sql), QStringList());
    QSqlQuery plan = shop.db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + summary.sql,
                                    QVariantList(summary.values.size()));
    QStringList steps;
    while (plan.next()) steps << plan.value(3).toString();
    EXPECT_TRUE(steps.join('\n').contains(QStringLiteral("收衣日期>?")))
        << steps.join('\n').toStdString();
}

// The card-payment history's footer and its count of cards, over every row or one card's
// rows, read the card index alone: on a shop of years the journal has hundreds of
// thousands of rows.
TEST(QueryPlanCheck, CardPaymentTotalsReadTheCardIndexAlone) {
    TempShop shop;
    const QStringList statements = statementsOf(shop, [](TempShop& s) {
        const CardJournal payments(CardJournal::Journal::CardPayments);
        for (const bool allMembers : {true, false}) {
            const CardJournal::Filter filter{allMembers, true, QStringLiteral("A100"),
                                             {},         {},   CardJournal::Kind::All};
            const SqlStatement list = payments.list(filter);
            BoundQueryModel grid(s.db());
            grid.setStatement(list.sql, list.values, quoteIdentifier(payments.dateColumn()));
            grid.footerTotals({QStringLiteral("总金额")});
            payments.distinctCards(s.db(), filter);
        }
    });
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& sql : statements) {
        if (!sql.contains(QStringLiteral("count("), Qt::CaseInsensitive)) continue;
        EXPECT_EQ(rowReads(shop.db(), sql), QStringList()) << sql.toStdString();
    }
}

// The return desk's open items (all of them, or a receiving period's) and the debt
// settlement's debts (every date, or a period) read the index of their own rows alone,
// in the list's order: on a shop of years those rows lie scattered over the item table,
// a page each.
TEST(QueryPlanCheck, DeskListsReadTheirOwnRowsIndexAloneInTheirOrder) {
    TempShop shop;
    const QDate day(2026, 5, 1);
    const QStringList statements = statementsOf(shop, [day](TempShop& s) {
        const ReturnDeskSearch returns(*s.context);
        returns.allOpen();
        returns.received(day, day.addMonths(1));
        const DebtSearch debts(s.db());
        debts.find({});
        debts.find({false, day, day.addMonths(1), true, DebtSearch::Field::Card, {}});
    });
    ASSERT_EQ(statements.size(), 4);
    for (const QString& sql : statements) {
        EXPECT_EQ(rowReads(shop.db(), sql), QStringList()) << sql.toStdString();
        QSqlQuery plan = shop.db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                        QVariantList(sql.count(QLatin1Char('?'))));
        while (plan.next())
            EXPECT_FALSE(plan.value(3).toString().contains(QStringLiteral("TEMP B-TREE")))
                << sql.toStdString() << "\n"
                << plan.value(3).toString().toStdString();
    }
}

// A footer summed a span of ids at a time starts from the table's first and last id,
// each read from its end of the table: the search's first page waits for it.
TEST(QueryPlanCheck, ASteppedFooterReadsItsSpanFromTheEndsOfTheTable) {
    TempShop shop;
    const QStringList statements = statementsOf(shop, [](TempShop& s) {
        const ItemRows::Statement text =
            ItemRows::partialText(ItemRows::Scope::NotCancelled, QStringLiteral("秀兰"));
        ASSERT_FALSE(text.footerSlice.isEmpty());
        SteppedTotals totals(s.db());
        totals.start({text.footerSlice, text.values, ItemRows::table()}, {QStringLiteral("数量")});
    });
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& sql : statements) {
        QSqlQuery plan = shop.db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (plan.next())
            EXPECT_FALSE(
                plan.value(3).toString().startsWith(QStringLiteral("SCAN ") + ItemRows::table()))
                << sql.toStdString() << "\n"
                << plan.value(3).toString().toStdString();
    }
}

}  // namespace
