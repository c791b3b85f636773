// Debt settlement on the ten-year shop: the debt search as the form opens (every
// debt), for one customer's card, and for a month of receiving dates.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "orders/debts/debtsearch.h"
#include "platform/db/sqlvalues.h"
#include "shopcopy.h"

namespace {

// The names are also the keys that criteriaFor compares by string, so the three must stay
// distinct.
const char* const kEvery = "debt search, every debt";
const char* const kCustomer = "debt search, one customer";
const char* const kMonth = "debt search, one receiving month";

// The copy is made on the first call and kept for the whole process, so every case reads the same
// copy of the ten-year shop.
ShopCopy& readCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The customer and the receiving date of the latest debt.
struct LatestDebt {
    QString card;
    QString name;
    QDate received;
};

// Picks the newest item that was taken away unpaid and not cancelled; a shop with no such item
// throws, which the case turns into a skip.
LatestDebt latestDebt(Connection& db) {
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT \"会员卡号\", \"顾客姓名\", \"收衣日期\" FROM \"收衣明细\" WHERE \"付款情况\" = "
        "'未付款' AND \"撤单标志\" = '否' AND \"取走\" = 1 ORDER BY \"收衣日期\" DESC LIMIT 1"));
    if (!q.next()) throw std::runtime_error("the shop has no debt");
    return {q.value(0).toString(), q.value(1).toString(), SqlValues::toDate(q.value(2))};
}

// kEvery keeps the Criteria defaults. The customer case searches by card when the debt has one,
// and otherwise by the customer's name. The month case spans from one month before the latest
// receiving date up to that date; for example, a debt received on the 15th gives a span starting
// on the 15th of the previous month.
DebtSearch::Criteria criteriaFor(const char* name, const LatestDebt& debt) {
    DebtSearch::Criteria criteria;
    if (std::string(name) == kCustomer) {
        criteria.allFields = false;
        const bool member = !debt.card.isEmpty();
        criteria.field = member ? DebtSearch::Field::Card : DebtSearch::Field::Name;
        criteria.value = member ? debt.card : debt.name;
    } else if (std::string(name) == kMonth) {
        criteria.allDates = false;
        criteria.from = debt.received.addMonths(-1);
        criteria.to = debt.received;
    }
    return criteria;
}

// One press of 检索欠款信息: the rows read and turned into the list's cells.
void debtSearch(benchmark::State& state, const char* name) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        const DebtSearch::Criteria criteria = criteriaFor(name, latestDebt(db));
        // The criteria and the search are built before the loop, so only find() falls inside the
        // timed span.
        const DebtSearch search(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const auto found = search.find(criteria);
            // The timer is read before the rows are checked, so the check stays out of the
            // measured time.
            state.SetIterationTime(BenchTable::seconds(timer));
            const auto* rows = std::get_if<DebtSearch::Rows>(&found);
            // A result holding another alternative of the variant, or an empty Rows, ends the case
            // as an error instead of timing a search that found nothing.
            if (!rows || rows->isEmpty()) {
                state.SkipWithError("the search listed no debt");
                break;
            }
            benchmark::DoNotOptimize(rows->size());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const char* name : {kEvery, kCustomer, kMonth}) {
        BenchTable::registerTimed(
            name, [name](benchmark::State& state) { debtSearch(state, name); }, 20, 5);
        BenchTable::setBudget(name, "20 ms");
    }
    return BenchTable::runAndPrint(argc, argv);
}
