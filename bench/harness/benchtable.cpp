/*
 * Collects each benchmark case's result through a console reporter and, once every case has run,
 * prints a Markdown table of median time, runs, floor time, ratio and budget. setBudget and
 * setMemoryOnly fill two function-local registries, and these must be filled before runAndPrint
 * reads them. During the run, TableReporter keeps one Figure per case name, with a case's median
 * taking the place of its single runs. rows() then joins those figures with the registries, pairs
 * each case with the case named by adding kFloorSuffix, and judges each figure against its budget
 * text. The rows go to stdout and are also appended to a file when the environment names one.
 */
#include "benchtable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Built on first use, so a budget set anywhere before runAndPrint finds the map ready; keys are
// case names or row names such as "X peak memory" and "X log size".
std::map<std::string, std::string>& budgets() {
    static std::map<std::string, std::string> all;
    return all;
}

std::vector<std::string>& memoryOnly() {
    static std::vector<std::string> all;
    return all;
}

// One case's figures as the reporter last saw them; ms is always in milliseconds whatever unit the
// case reported in.
struct Figure {
    double ms = 0;
    // The runs the median is taken over, and the iterations each run is the mean of.
    long long runs = 1;
    long long iterations = 1;
    std::vector<std::pair<std::string, double>> memoryMb;  // row label, MB
    double logMb = -1;  // the write-ahead log's size at the case's end
    std::string error;
};

// "5" runs, or "5×10" where each run is the mean of 10 iterations.
std::string runsText(const Figure& f) {
    std::string text = std::to_string(f.runs);
    // With iterations of 1 the text is the bare run count: runs 3 and iterations 1 give "3", while
    // runs 5 and iterations 10 give "5×10".
    if (f.iterations > 1) text += "\u00d7" + std::to_string(f.iterations);
    return text;
}

// The budget's text, marked where the figure is over it: "20 ms", "1 s" and "120 MB"
// hold the figure itself (ms or MB), "1.5x floor" its ratio to the floor. A budget
// of words alone ("report") judges nothing.
std::string judged(const std::string& budget, double figure, double ratio) {
    // The number must lead the text, so "report", an empty budget or one with an unknown unit
    // fails the search and is returned unjudged.
    static const std::regex limit(R"(^\s*([0-9.]+)\s*(ms|s|MB|x floor)\b)");
    std::smatch match;
    if (!std::regex_search(budget, match, limit)) return budget;
    const double bound = std::stod(match[1].str());
    const std::string unit = match[2].str();
    double value = figure;
    double allowed = bound;
    // Seconds are brought to milliseconds to match the figure: "1 s" against 1200 ms compares 1200
    // > 1000 and is marked over, while ms and MB compare the figure directly.
    if (unit == "s") allowed = bound * 1000.0;
    if (unit == "x floor") {
        // A ratio of -1 means there is no usable floor, so a floor budget shows without a mark.
        if (ratio < 0) return budget;
        value = ratio;
    }
    // A figure equal to its bound is not over. For example, a ratio of 1.6 against "1.5x floor" is
    // over.
    return value > allowed ? budget + " **over**" : budget;
}

// Keeps the median of every case (or its one run when there is no aggregate) while
// the console shows the runs as usual.
class TableReporter final : public benchmark::ConsoleReporter {
  public:
    // Non-median aggregates such as the mean are dropped. Each single run overwrites its case's
    // figure until a median arrives, and from then on the median stands. order_ keeps the order in
    // which names were first seen.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            if (!median && medians_.count(name)) continue;
            if (std::find(order_.begin(), order_.end(), name) == order_.end())
                order_.push_back(name);
            Figure& f = figures_[name];
            if (median) medians_[name] = true;
            if (run.error_occurred) {
                f.error = run.error_message;
                continue;
            }
            // GetTimeUnitMultiplier gives units per second, so a value of 250 in a millisecond
            // case becomes 250 * 1000 / 1000 = 250 ms, and 0.25 in a seconds case becomes 250 ms.
            f.ms = run.GetAdjustedRealTime() * 1000.0 /
                   benchmark::GetTimeUnitMultiplier(run.time_unit);
            // A median's own row counts its runs where the runs count their iterations.
            f.runs = median ? run.repetitions : 1;
            // A median leaves iterations as the last single run set them, so 5 repetitions of 10
            // iterations read "5×10".
            if (!median) f.iterations = run.iterations;
            // Cleared so that each run's counters replace those of the run before instead of
            // adding to them.
            f.memoryMb.clear();
            f.logMb = -1;
            for (const auto& [counter, value] : run.counters) {
                if (counter == "log_MB") {
                    f.logMb = value.value;
                    continue;
                }
                // Any other counter ending in "_MB" becomes a memory row named by stripping the
                // suffix, so "heap_MB" gives "heap".
                if (!counter.ends_with("_MB")) continue;
                const std::string label =
                    counter == "peak_MB" ? "peak memory" : counter.substr(0, counter.size() - 3);
                f.memoryMb.emplace_back(label, value.value);
            }
        }
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const std::string& name : order_) {
            // Floor cases get no row of their own and are shown only beside their case; the length
            // check keeps a case named just " floor" in the table.
            if (name.size() > std::string(BenchTable::kFloorSuffix).size() &&
                name.ends_with(BenchTable::kFloorSuffix))
                continue;
            const Figure& f = figures_.at(name);
            const auto budget = budgets().find(name);
            const std::string budgetText = budget == budgets().end() ? "" : budget->second;
            const std::string runs = runsText(f);
            char line[640];
            // A case that skipped with an error shows its message in place of the figures, with
            // the budget left unjudged.
            if (!f.error.empty()) {
                std::snprintf(line, sizeof line, "| %s | not run: %s | | | | %s |", name.c_str(),
                              f.error.c_str(), budgetText.c_str());
                out.emplace_back(line);
                continue;
            }
            const auto floor = figures_.find(name + BenchTable::kFloorSuffix);
            // A memory-only case prints no time row but still gets its memory and log rows below.
            const bool timed =
                std::find(memoryOnly().begin(), memoryOnly().end(), name) == memoryOnly().end();
            if (timed) {
                // The floor must have run without error and timed above zero, since it divides: 30
                // ms against a 20 ms floor gives 1.50x.
                if (floor != figures_.end() && floor->second.error.empty() &&
                    floor->second.ms > 0) {
                    const double ratio = f.ms / floor->second.ms;
                    std::snprintf(line, sizeof line, "| %s | %.1f ms | %s | %.1f ms | %.2fx | %s |",
                                  name.c_str(), f.ms, runs.c_str(), floor->second.ms, ratio,
                                  judged(budgetText, f.ms, ratio).c_str());
                } else {
                    std::snprintf(line, sizeof line, "| %s | %.1f ms | %s | | | %s |", name.c_str(),
                                  f.ms, runs.c_str(), judged(budgetText, f.ms, -1).c_str());
                }
                out.emplace_back(line);
            }
            // Each memory row looks up its own budget under "X label", not the case's budget.
            for (const auto& [label, mb] : f.memoryMb) {
                const std::string row = name + " " + label;
                const auto memoryBudget = budgets().find(row);
                std::snprintf(
                    line, sizeof line, "| %s | %.0f MB | %s | | | %s |", row.c_str(), mb,
                    runs.c_str(),
                    judged(memoryBudget == budgets().end() ? "" : memoryBudget->second, mb, -1)
                        .c_str());
                out.emplace_back(line);
            }
            // logMb stays at -1 unless a log_MB counter was reported, so cases without one get no
            // log row.
            if (f.logMb >= 0) {
                const auto logBudget = budgets().find(name + " log size");
                std::snprintf(
                    line, sizeof line, "| %s log size | %.1f MB | %s | | | %s |", name.c_str(),
                    f.logMb, runs.c_str(),
                    judged(logBudget == budgets().end() ? "" : logBudget->second, f.logMb, -1)
                        .c_str());
                out.emplace_back(line);
            }
        }
        return out;
    }

  private:
    std::vector<std::string> order_;
    std::map<std::string, Figure> figures_;
    std::map<std::string, bool> medians_;
};

}  // namespace

namespace BenchTable {

void registerTimed(const std::string& name, std::function<void(benchmark::State&)> fn,
                   int iterations, int repetitions) {
    // Manual time means the case reports its own timing through SetIterationTime; a smoke run cuts
    // the iterations to 1.
    benchmark::RegisterBenchmark(name.c_str(), std::move(fn))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke() ? 1 : iterations)
        ->Repetitions(BenchTable::repetitions(repetitions));
}

void setMemoryOnly(const std::string& caseName) { memoryOnly().push_back(caseName); }

void setBudget(const std::string& caseName, const std::string& budget) {
    budgets()[caseName] = budget;
}

// Only presence matters: the variable set to any value, even an empty one, turns smoke mode on.
bool smoke() { return std::getenv("LAUNDRYSHOP_BENCH_SMOKE") != nullptr; }

int repetitions(int wanted) { return smoke() ? 1 : wanted; }

// An empty variable counts as unset and falls back to the compile-time default.
QString tenYearShop() {
    const QByteArray set = qgetenv("LAUNDRYSHOP_BENCH_SHOP");
    return set.isEmpty() ? QStringLiteral(LAUNDRYSHOP_BENCH_DEFAULT_SHOP)
                         : QString::fromLocal8Bit(set);
}

int runAndPrint(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows, so anything left over is unknown; the program then
    // exits with 2 before any case runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // rows() reads figures the reporter collected, so it can only run after the benchmarks have.
    const std::vector<std::string> rows = reporter.rows();
    std::printf("\n| case | median | runs | floor | ratio | budget |\n|---|---|---|---|---|---|\n");
    for (const std::string& row : rows) std::printf("%s\n", row.c_str());
    std::fflush(stdout);
    // Only rows are appended, not the header, so several benchmark programs can add to one shared
    // table.
    const QByteArray table = qgetenv("LAUNDRYSHOP_BENCH_TABLE");
    if (!table.isEmpty()) {
        // A file that cannot be opened is passed over: the table is still printed and the return
        // value is still 0.
        if (FILE* f = std::fopen(table.constData(), "a")) {
            for (const std::string& row : rows) std::fprintf(f, "%s\n", row.c_str());
            std::fclose(f);
        }
    }
    return 0;
}

}  // namespace BenchTable
