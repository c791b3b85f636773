// The recharge and card-payment histories on the ten-year shop: the window's query
// (the grid's first page in date order, its footer, and the count of cards) over every
// row, over one card and over the shop's last month.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "members/recharge/cardjournal.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "shopcopy.h"

namespace {

using Journal = CardJournal::Journal;

enum class Scope { Every, OneCard, OneMonth };

// Every case only reads; they share one copy. The first open brings a copy to the
// program's schema, so it is made once, outside the timing.
ShopCopy& readCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The card with the most rows in the journal: the longest history one card can show.
QString busiestCard(Connection& db, const CardJournal& journal) {
    const QString card =
        db.scalar(QStringLiteral("SELECT \"会员卡号\" FROM %1 WHERE \"会员卡号\" <> '' "
                                 "GROUP BY \"会员卡号\" ORDER BY count(*) DESC LIMIT 1")
                      .arg(quoteIdentifier(journal.table())))
            .toString();
    if (card.isEmpty()) throw std::runtime_error("the journal has no card");
    return card;
}

QDate lastDay(Connection& db, const CardJournal& journal) {
    const QDate last = SqlValues::toDate(db.scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2")
            .arg(quoteIdentifier(journal.dateColumn()), quoteIdentifier(journal.table()))));
    if (!last.isValid()) throw std::runtime_error("the journal has no row");
    return last;
}

CardJournal::Filter filterFor(Scope scope, Connection& db, const CardJournal& journal) {
    CardJournal::Filter filter;
    if (scope == Scope::OneCard) {
        filter.allMembers = false;
        filter.card = busiestCard(db, journal);
    } else if (scope == Scope::OneMonth) {
        filter.allDates = false;
        filter.to = lastDay(db, journal);
        filter.from = filter.to.addMonths(-1).addDays(1);
    }
    return filter;
}

// The columns the window's footer sums.
QStringList sumColumns(const CardJournal& journal) {
    QStringList sums;
    for (const GridColumn& column : journal.columns())
        if (column.footer == GridColumn::Footer::Sum) sums << column.field;
    return sums;
}

template <Journal J, Scope S>
void history(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        const CardJournal journal(J);
        const CardJournal::Filter filter = filterFor(S, db, journal);
        const QStringList sums = sumColumns(journal);
        // The order apart from the statement, as the window's grid keeps it: the footer
        // sums the rows unordered.
        const QString order = quoteIdentifier(journal.dateColumn());
        BoundQueryModel model(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const SqlStatement s = journal.list(filter);
            model.setStatement(s.sql, s.values, order);
            const BoundQueryModel::Totals totals = model.footerTotals(sums);
            const int cards = journal.distinctCards(db, filter);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (totals.count == 0 || model.rowCount() == 0 || cards == 0) {
                state.SkipWithError("the history found no row");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

struct Case {
    const char* name;
    void (*fn)(benchmark::State&);
    int iterations;
    const char* budget;
};

const Case kCases[] = {
    {"recharge history, every row, first page and footer",
     history<Journal::Recharges, Scope::Every>, 10, "100 ms"},
    {"recharge history, one card, first page and footer",
     history<Journal::Recharges, Scope::OneCard>, 20, "20 ms"},
    {"recharge history, last month, first page and footer",
     history<Journal::Recharges, Scope::OneMonth>, 20, "20 ms"},
    {"card-payment history, every row, first page and footer",
     history<Journal::CardPayments, Scope::Every>, 10, "100 ms"},
    {"card-payment history, one card, first page and footer",
     history<Journal::CardPayments, Scope::OneCard>, 20, "20 ms"},
    {"card-payment history, last month, first page and footer",
     history<Journal::CardPayments, Scope::OneMonth>, 20, "20 ms"},
};

void registerCase(const Case& c) {
    benchmark::RegisterBenchmark(c.name, c.fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(BenchTable::smoke() ? 1 : c.iterations)
        ->Repetitions(BenchTable::repetitions(5));
    BenchTable::setBudget(c.name, c.budget);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const Case& c : kCases) registerCase(c);
    return BenchTable::runAndPrint(argc, argv);
}
