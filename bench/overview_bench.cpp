// The business overview on the ten-year shop: the window's query for the last month
// and the last year (the item-name list, then every tab's first page with its
// footer), the same with the payment and item-name filters, and one tab's first page
// alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "reports/overview/overviewrows.h"
#include "reports/records/itemrows.h"
#include "shopcopy.h"

namespace {

using Tab = OverviewRows::Tab;

ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

QDate lastDay(Connection& db) {
    const QDate last =
        SqlValues::toDate(db.scalar(QStringLiteral("SELECT max(\"收衣日期\") FROM \"收衣明细\"")));
    if (!last.isValid()) throw std::runtime_error("the shop has no items");
    return last;
}

QString commonestItemName(Connection& db) {
    return db
        .scalar(QStringLiteral("SELECT \"服装类型\" FROM \"收衣明细\" WHERE \"id\" > (SELECT "
                               "max(\"id\") - 5000 FROM \"收衣明细\") GROUP BY 1 ORDER BY "
                               "count(*) DESC LIMIT 1"))
        .toString();
}

// The range a case asks for, ending on the shop's last day.
struct Range {
    QDate from;
    QDate to;
};
using MakeRange = std::function<Range(const QDate& last)>;

// One tab as its grid reads it: the first page, and the footer when asked. Returns
// the rows of the first page.
int listTab(Connection& db, Tab tab, const OverviewRows::Statement& statement, bool footer) {
    QStringList order;
    for (const QString& c : statement.order) order << quoteIdentifier(c);
    BoundQueryModel model(db);
    // As the grid reads it: the order apart, so that the footer does not sort.
    model.setStatement(statement.sql, statement.values, order.join(QStringLiteral(", ")));
    const int rows = model.rowCount();
    if (footer) {
        QStringList sums;
        for (const GridColumn& c : OverviewRows::columns(tab))
            if (c.footer == GridColumn::Footer::Sum) sums << c.field;
        benchmark::DoNotOptimize(model.footerTotals(sums).count);
    }
    return rows;
}

// The query of the window: with `tabs` empty every tab and the item-name list, as
// "查询" and the opening run them; otherwise those tabs' first pages alone.
void overview(benchmark::State& state, const MakeRange& makeRange, bool filtered, QList<Tab> tabs) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        const Range range = makeRange(lastDay(db));
        OverviewRows::Filter filter;
        filter.itemName = OverviewRows::allItemNames();
        if (filtered) {
            filter.payment = 2;
            filter.itemName = commonestItemName(db);
        }
        const bool whole = tabs.isEmpty();
        if (whole) tabs = OverviewRows::tabs();
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            if (whole)
                benchmark::DoNotOptimize(
                    ItemRows::distinctValues(db, ItemRows::PickList::ItemNames));
            int rows = 0;
            for (Tab tab : tabs)
                rows += listTab(db, tab, OverviewRows::inRange(tab, range.from, range.to, filter),
                                whole);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (rows == 0) {
                state.SkipWithError("every tab is empty");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

struct Case {
    const char* name;
    MakeRange range;
    bool filtered;
    QList<Tab> tabs;
    const char* budget;
    int iterations;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const MakeRange month = [](const QDate& last) {
        return Range{QDate(last.year(), last.month(), 1), last};
    };
    const MakeRange year = [](const QDate& last) {
        return Range{last.addYears(-1).addDays(1), last};
    };
    const Case cases[] = {
        {"business overview, last month: item names, every tab's first page and footer",
         month,
         false,
         {},
         "100 ms",
         10},
        {"business overview, last month, paid and commonest item name: every tab and footer",
         month,
         true,
         {},
         "100 ms",
         10},
        {"business overview, last year: item names, every tab's first page and footer",
         year,
         false,
         {},
         "1 s",
         3},
        {"business overview, last year, received items, first page",
         year,
         false,
         {Tab::Received},
         "20 ms",
         20},
        {"business overview, last month, goods sales, first page",
         month,
         false,
         {Tab::GoodsSales},
         "20 ms",
         20},
    };
    for (const Case& c : cases) {
        const MakeRange range = c.range;
        const bool filtered = c.filtered;
        const QList<Tab> tabs = c.tabs;
        BenchTable::registerTimed(
            c.name,
            [range, filtered, tabs](benchmark::State& s) { overview(s, range, filtered, tabs); },
            c.iterations, 5);
        BenchTable::setBudget(c.name, c.budget);
    }
    return BenchTable::runAndPrint(argc, argv);
}
