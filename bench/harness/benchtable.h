#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <string>

// The one table every benchmark program prints at its end: each case's median beside
// the median of its floor (the same rows written with the raw sqlite3 API in the same
// run), their ratio, and the budget the case is held to. Figures, never assertions.
namespace BenchTable {

// The budget text shown beside a case ("0.3 s", "1.5x floor", "report").
void setBudget(const std::string& caseName, const std::string& budget);

// A case whose time means nothing and whose rows are its memory figures alone: each
// counter "LABEL_MB" of a case X is shown as the row "X LABEL" in MB ("peak_MB" as
// "X peak memory"), after the case's time unless the case is memory-only.
void setMemoryOnly(const std::string& caseName);

// The floor of case X is the case named X + kFloorSuffix.
inline constexpr const char* kFloorSuffix = " floor";

// LAUNDRYSHOP_BENCH_SMOKE set: one repetition of one iteration, to show the cases still
// run, in seconds.
bool smoke();
int repetitions(int wanted);

// A timer's reading in seconds, for State::SetIterationTime.
inline double seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Registers a case that times itself (manual time, milliseconds): `iterations` per
// repetition, one in a smoke run.
void registerTimed(const std::string& name, std::function<void(benchmark::State&)> fn,
                   int iterations, int repetitions);

// The ten-year shop folder (LAUNDRYSHOP_BENCH_SHOP, else the one scripts/bench.sh
// builds under the build folder).
QString tenYearShop();

// Runs the benchmarks selected on the command line, then prints the table; appends its
// rows to the file named by LAUNDRYSHOP_BENCH_TABLE when that is set.
int runAndPrint(int argc, char** argv);

}  // namespace BenchTable
