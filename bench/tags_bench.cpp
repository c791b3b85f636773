// Tags: the tag batch creation on a new shop, 1 000, 5 000 and 20 000 tags, each
// batch in a shop of its own so every run starts from the seeded pool.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shell/tags/tagbatch.h"
#include "shopcopy.h"

namespace {

// Each count registers one program case and one floor case.
constexpr int kCounts[] = {1000, 5000, 20000};

std::string caseName(int count) { return "tag batch " + std::to_string(count); }

// The copy and shop are created inside the loop but before the timer. Each single iteration gets a
// freshly seeded shop, and the setup stays out of the time.
void tagBatch(benchmark::State& state, int count) {
    for (auto _ : state) {
        ShopCopy copy;
        BenchShop shop(copy.folder());
        TagBatchRequest request{QStringLiteral("A"), QString(), QStringLiteral("00001"),
                                QString::number(count)};
        QElapsedTimer timer;
        timer.start();
        const TagBatch::Result result = TagBatch(shop.context()).run(request);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // On failure, the prompt's last message becomes the skip reason.
        if (!result.outcome.done()) {
            state.SkipWithError(qPrintable(shop.prompt().last));
            break;
        }
    }
}

// The same tags inserted with one prepared statement in one transaction.
void tagBatchFloor(benchmark::State& state, int count) {
    for (auto _ : state) {
        ShopCopy copy;
        { BenchShop created(copy.folder()); }
        RawDatabase db(copy.databaseFile().toStdString());
        db.applyProgramPragmas();
        QElapsedTimer timer;
        timer.start();
        db.exec("BEGIN IMMEDIATE");
        {
            // The statement lives in its own block, so it is destroyed before COMMIT runs.
            RawStatement insert(
                db.handle(), R"(INSERT INTO "鞋牌" ("鞋牌", "状态1", "状态2") VALUES (?, 0, 0))");
            char tag[32];
            for (int k = 1; k <= count; ++k) {
                // Each tag is A followed by five digits: k = 42 gives A00042, and k = 20000 gives
                // A20000.
                std::snprintf(tag, sizeof tag, "A%05d", k);
                insert.bind(1, tag).run();
            }
        }
        db.exec("COMMIT");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

void registerCases() {
    for (const int count : kCounts) {
        const std::string name = caseName(count);
        // With Iterations(1) and manual time, each repetition is one batch on one new shop.
        // BenchTable::repetitions(7) gives the number of repetitions.
        benchmark::RegisterBenchmark(name.c_str(), tagBatch, count)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(BenchTable::repetitions(7));
        benchmark::RegisterBenchmark((name + BenchTable::kFloorSuffix).c_str(), tagBatchFloor,
                                     count)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(BenchTable::repetitions(7));
        // Only the program case gets a budget entry, with the value "report".
        BenchTable::setBudget(name, "report");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerCases();
    return BenchTable::runAndPrint(argc, argv);
}
