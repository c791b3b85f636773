// The factory desk on the ten-year shop: each of its lists as it loads on "显示全部"
// and on "查找" over the last month of business, for sending and for taking back.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "orders/factory/factorylist.h"
#include "platform/db/sqlvalues.h"
#include "shopcopy.h"

namespace {

using Direction = FactoryList::Direction;

// Every case reads; one copy serves them all, brought to the program's schema once,
// outside the timing.
ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

std::string caseName(Direction direction, bool month) {
    return std::string("factory list, ") +
           (direction == Direction::Send ? "to send" : "at the factory") +
           (month ? ", last month" : ", all dates");
}

void factoryList(benchmark::State& state, Direction direction, bool month) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        std::optional<FactoryList::Dates> dates;
        if (month) {
            const QDate last = SqlValues::toDate(
                db.scalar(QStringLiteral("SELECT MAX(\"收衣日期\") FROM \"收衣明细\"")));
            dates = FactoryList::Dates{last.addMonths(-1), last};
        }
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QList<FactoryList::Row> rows = FactoryList::load(db, direction, dates);
            state.SetIterationTime(BenchTable::seconds(timer));
            benchmark::DoNotOptimize(rows);
            if (rows.isEmpty() && !month) {
                state.SkipWithError("the list is empty");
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
    for (Direction direction : {Direction::Send, Direction::TakeBack})
        for (bool month : {false, true}) {
            const std::string name = caseName(direction, month);
            BenchTable::registerTimed(
                name, [direction, month](benchmark::State& s) { factoryList(s, direction, month); },
                20, 5);
            BenchTable::setBudget(name, "20 ms");
        }
    return BenchTable::runAndPrint(argc, argv);
}
