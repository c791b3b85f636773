// The salesperson performance on the ten-year shop: the report for the last month and
// the last year of business (the four summaries, and each detail list's first page
// with its footer, as a run reads them), one salesperson's year, the opening over
// every date and every salesperson, and the item edit dialog's pick lists with its row.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "reports/performance/salesperformance.h"
#include "reports/records/iteminfoedit.h"
#include "shopcopy.h"

namespace {

const char* const kLists = "item edit dialog, pick lists and row";

enum class Span { Month, Year, OneSalespersonYear, AllDates };

std::string caseName(Span span) {
    switch (span) {
        case Span::Month:
            return "salesperson performance, one month";
        case Span::Year:
            return "salesperson performance, one year";
        case Span::OneSalespersonYear:
            return "salesperson performance, one salesperson, one year";
        case Span::AllDates:
            return "salesperson performance opening, all dates";
    }
    return {};
}

// Every case reads; one copy serves them all, brought to the program's schema once.
ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The filter of a span, up to the shop's last day of receiving.
SalesPerformance::Filter filterOf(Connection& db, Span span) {
    QString name;
    if (span == Span::AllDates) return SalesPerformance::filter(true, {}, {}, true, name);
    const QDate last =
        SqlValues::toDate(db.scalar(QStringLiteral("SELECT MAX(\"收衣日期\") FROM \"收衣明细\"")));
    if (!last.isValid()) throw std::runtime_error("the shop has no received items");
    const QDate first =
        span == Span::Month ? QDate(last.year(), last.month(), 1) : last.addYears(-1).addDays(1);
    const bool everyone = span != Span::OneSalespersonYear;
    if (!everyone) {
        name = db.scalar(QStringLiteral("SELECT \"业务员\" FROM \"业务员\" ORDER BY \"业务员\" "
                                        "LIMIT 1"))
                   .toString();
        if (name.isEmpty()) throw std::runtime_error("the shop has no salespeople");
    }
    return SalesPerformance::filter(false, first, last, everyone, name);
}

// The grid's order, kept apart from the statement as the grid keeps it.
QString orderClause(const SalesPerformance::Statement& s) {
    QStringList quoted;
    for (const QString& column : s.order) quoted << quoteIdentifier(column);
    return quoted.join(QStringLiteral(", "));
}

QStringList sumColumns(const QList<GridColumn>& columns) {
    QStringList sums;
    for (const GridColumn& c : columns)
        if (c.footer == GridColumn::Footer::Sum) sums << c.field;
    return sums;
}

// A run: the four summaries with their footers; and, but for the opening, each
// detail list's first page with its footer.
void performance(benchmark::State& state, Span span) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        const SalesPerformance::Filter filter = filterOf(db, span);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            qint64 rows = 0;
            for (SalesPerformance::Kind kind : SalesPerformance::kKinds) {
                const SalesPerformance::Statement totals = SalesPerformance::summary(kind, filter);
                BoundQueryModel summary(db);
                summary.setStatement(totals.sql, totals.values, orderClause(totals));
                // The window adds up its few listed rows once none is left to fetch.
                const QStringList sums = {QStringLiteral("总金额")};
                rows += (summary.canFetchMore() ? summary.footerTotals(sums)
                                                : summary.listedTotals(sums))
                            .count;
                if (span == Span::AllDates) continue;
                const SalesPerformance::Statement detail = SalesPerformance::detail(kind, filter);
                BoundQueryModel list(db);
                list.setStatement(detail.sql, detail.values, orderClause(detail));
                benchmark::DoNotOptimize(
                    list.footerTotals(sumColumns(SalesPerformance::detailColumns(kind))));
            }
            state.SetIterationTime(BenchTable::seconds(timer));
            if (rows == 0) {
                state.SkipWithError("the period has no business");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// What the item edit needs before it shows: the three lists and the row.
void itemEditLists(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        const qint64 id =
            db.scalar(QStringLiteral("SELECT MAX(\"id\") FROM \"收衣明细\"")).toLongLong();
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const ItemInfoLists lists = ItemInfoEdit::lists(db);
            const std::optional<ItemInfoRow> row = ItemInfoEdit::row(db, id);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (lists.colours.isEmpty() || !row) {
                state.SkipWithError("the shop has no received items");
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
    struct Budget {
        Span span;
        const char* budget;
        int iterations;
    };
    for (const Budget& b :
         {Budget{Span::Month, "100 ms", 10}, Budget{Span::Year, "1 s", 3},
          Budget{Span::OneSalespersonYear, "1 s", 3}, Budget{Span::AllDates, "1 s", 3}}) {
        const Span span = b.span;
        BenchTable::registerTimed(
            caseName(span), [span](benchmark::State& s) { performance(s, span); }, b.iterations, 5);
        BenchTable::setBudget(caseName(span), b.budget);
    }
    BenchTable::registerTimed(kLists, itemEditLists, 20, 5);
    BenchTable::setBudget(kLists, "100 ms");
    return BenchTable::runAndPrint(argc, argv);
}
