// List windows on the ten-year shop: the largest shell list, the tag pool window,
// opened with its first page of rows and its count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "benchshop.h"
#include "benchtable.h"
#include "shell/tags/xiepaifrm.h"
#include "shopcopy.h"

namespace {

const char* const kTagPool = "tag pool window, first page and count, ten-year shop";

void tagPoolWindow(benchmark::State& state) {
    try {
        // The library calls this function once per repetition, so each repetition copies and opens
        // its own shop outside the timed loop.
        ShopCopy copy(BenchTable::tenYearShop());
        BenchShop shop(copy.folder());
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // The timed span covers building the window, showing it and one processEvents pass
            // that handles events posted meanwhile.
            auto window = std::make_unique<Txiepai>(shop.context());
            window->show();
            QApplication::processEvents();
            state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
            // The window is destroyed and its events are handled after the reading is taken, so
            // teardown does not count.
            window.reset();
            QApplication::processEvents();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Without a platform already chosen, windows go offscreen, so the benchmark needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered with the same settings registerTimed would give: 20 iterations of 5 repetitions,
    // or 1 of 1 in a smoke run.
    benchmark::RegisterBenchmark(kTagPool, tagPoolWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(BenchTable::smoke() ? 1 : 20)
        ->Repetitions(BenchTable::repetitions(5));
    BenchTable::setBudget(kTagPool, "100 ms");
    return BenchTable::runAndPrint(argc, argv);
}
