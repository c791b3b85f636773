// Reports on the ten-year shop: the collection report and the settlement bill for the
// last month and the last year of business (and the collection report over every
// date), the unpaid list's first page with its footer, the active customers of the
// last month and the last year, and the income and expense report's first page with
// its footer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "reports/activity/activecustomers.h"
#include "reports/cashbook/incomeexpensereport.h"
#include "reports/collection/collectionreport.h"
#include "reports/collection/settlementbill.h"
#include "reports/collection/unpaidstatistics.h"
#include "shopcopy.h"

namespace {

const char* const kUnpaid = "unpaid list, first page and footer, all dates and customers";
const char* const kIncomeExpense = "income and expense report, first page and footer, all dates";

enum class Span { Month, Year, AllDates };

std::string spanText(Span span) {
    switch (span) {
        case Span::Month:
            return "one month";
        case Span::Year:
            return "one year";
        case Span::AllDates:
            return "all dates";
    }
    return {};
}

std::string collectionName(Span span) { return "collection report, " + spanText(span); }
std::string settlementName(Span span) { return "settlement bill, " + spanText(span); }
std::string activeName(Span span) { return "active customers, " + spanText(span); }

// Every case reads; one copy serves them all. The first open brings it to the
// program's schema, so it is made once, outside the timing.
ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The month or the year up to the shop's last day of business.
ReportPeriod period(Connection& db, Span span) {
    if (span == Span::AllDates) return ReportPeriod::everyDate();
    const QDate last =
        SqlValues::toDate(db.scalar(QStringLiteral("SELECT MAX(\"日期\") FROM \"收款记录\"")));
    if (!last.isValid()) throw std::runtime_error("the shop has no takings");
    const QDate first =
        span == Span::Month ? QDate(last.year(), last.month(), 1) : last.addYears(-1).addDays(1);
    return ReportPeriod::between(first, last);
}

// The ORDER BY of a grid over these columns, as the grid hands it to its model.
QString orderBy(const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns) quoted << quoteIdentifier(column);
    return quoted.join(QStringLiteral(", "));
}

QString orderBy(const QString& column) { return orderBy(QStringList{column}); }

// What the report window reads on "开始查询": the operators' sums and the journal's
// rows in their grids with their footers, and the listing its papers print (the sums,
// every row and the cash and card totals).
void collectionReport(benchmark::State& state, Span span) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        const ReportPeriod dates = period(db, span);
        const CollectionReport report(shop.context());
        BoundQueryModel summary(db);
        BoundQueryModel detail(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const CollectionReport::Listing listing = report.listing(dates);
            const SqlStatement sums = CollectionReport::operatorSums(dates);
            // Each grid's order apart from its statement, as the window sets it: the
            // footers sum the rows unordered.
            summary.setStatement(sums.sql, sums.values, quoteIdentifier(QStringLiteral("经手人")));
            summary.footerTotals({QStringLiteral("总金额")});
            const SqlStatement rows = CollectionReport::details(dates);
            detail.setStatement(rows.sql, rows.values, quoteIdentifier(QStringLiteral("id")));
            const BoundQueryModel::Totals footer = detail.footerTotals({QStringLiteral("金额")});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (listing.operators.isEmpty() || footer.count == 0 || detail.rowCount() == 0) {
                state.SkipWithError("the period has no takings");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void settlementBill(benchmark::State& state, Span span) {
    try {
        BenchShop shop(sharedCopy().folder());
        const ReportPeriod dates = period(shop.context().db, span);
        const SettlementBill bill(shop.context());
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const SettlementFigures figures = bill.figures(dates.start, dates.end);
            state.SetIterationTime(BenchTable::seconds(timer));
            benchmark::DoNotOptimize(figures);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void unpaidList(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const SqlStatement unpaid = UnpaidStatistics::statement(UnpaidStatistics::Filter{});
            model.setStatement(unpaid.sql, unpaid.values,
                               orderBy(UnpaidStatistics::defaultOrder()));
            const BoundQueryModel::Totals footer =
                model.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (footer.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the shop has no unpaid items");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// What the window lists on "统计" with the threshold left empty (taken as 0): the
// customers of the period in its grid, with the count and the sum in the footer.
void activeCustomers(benchmark::State& state, Span span) {
    try {
        BenchShop shop(sharedCopy().folder());
        const ReportPeriod dates = period(shop.context().db, span);
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const std::optional<SqlStatement> active =
                ActiveCustomers::statement(dates.start, dates.end, QStringLiteral("0"));
            if (!active) throw std::runtime_error("the threshold was refused");
            model.setStatement(active->sql, active->values,
                               orderBy(ActiveCustomers::defaultOrder()));
            const BoundQueryModel::Totals footer =
                model.footerTotals({QStringLiteral("消费总金额")});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (footer.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the period has no customers");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// What the window lists when it opens: every entry of the cash book over every date,
// with the sum and the count in the footer.
void incomeExpenseReport(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const SqlStatement entries =
                IncomeExpenseReport::statement(IncomeExpenseReport::Filter{});
            model.setStatement(entries.sql, entries.values,
                               orderBy(IncomeExpenseReport::defaultOrder()));
            const BoundQueryModel::Totals footer = model.footerTotals({QStringLiteral("支出金额")});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (footer.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the cash book has no entries");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    struct Budgets {
        Span span;
        const char* collection;
        const char* settlement;  // none over every date
        int iterations;
    };
    for (const Budgets& b :
         {Budgets{Span::Month, "100 ms", "100 ms", 10}, Budgets{Span::Year, "1 s", "1 s", 3},
          Budgets{Span::AllDates, "1 s", nullptr, 3}}) {
        const Span span = b.span;
        BenchTable::registerTimed(
            collectionName(span), [span](benchmark::State& s) { collectionReport(s, span); },
            b.iterations, 5);
        BenchTable::setBudget(collectionName(span), b.collection);
        if (!b.settlement) continue;
        BenchTable::registerTimed(
            settlementName(span), [span](benchmark::State& s) { settlementBill(s, span); },
            b.iterations, 5);
        BenchTable::setBudget(settlementName(span), b.settlement);
    }
    BenchTable::registerTimed(kUnpaid, unpaidList, 20, 5);
    BenchTable::setBudget(kUnpaid, "20 ms");
    for (const auto& [span, budget, iterations] :
         {std::tuple{Span::Month, "100 ms", 10}, std::tuple{Span::Year, "1 s", 3}}) {
        const Span s = span;
        BenchTable::registerTimed(
            activeName(s), [s](benchmark::State& state) { activeCustomers(state, s); }, iterations,
            5);
        BenchTable::setBudget(activeName(s), budget);
    }
    BenchTable::registerTimed(kIncomeExpense, incomeExpenseReport, 20, 5);
    BenchTable::setBudget(kIncomeExpense, "20 ms");
    return BenchTable::runAndPrint(argc, argv);
}
