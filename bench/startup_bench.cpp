// Start-up: the program started as a whole process until its login dialog is first
// shown (LAUNDRYSHOP_QUIT_AT_LOGIN makes it quit there with exit code 0), on a new
// shop (the first start in an empty folder) and on the ten-year shop, with the file
// cache warm and, where the machine lets the cache be dropped, cold. Wall time and
// the peak resident memory reported by /usr/bin/time -v.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchtable.h"
#include "platform/sys/shoppaths.h"
#include "shopcopy.h"

extern char** environ;

namespace {

// Long enough for a cold start on the ten-year shop; a program that never quits at
// the login dialog is stopped after it (sooner in a smoke run, on a small shop).
int timeoutSeconds() { return BenchTable::smoke() ? 60 : 300; }

struct Launch {
    double seconds = 0;
    double peakMb = 0;
    std::string error;
};

QString program() {
    const QByteArray set = qgetenv("LAUNDRYSHOP_BENCH_PROGRAM");
    return set.isEmpty() ? QStringLiteral(LAUNDRYSHOP_BENCH_DEFAULT_PROGRAM)
                         : QString::fromLocal8Bit(set);
}

bool dropFileCache() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, "3\n", 2) == 2;
    ::close(fd);
    return ok;
}

Launch launch(const QString& home) {
    Launch result;
    QTemporaryFile report;
    if (!report.open()) {
        result.error = "no temporary file";
        return result;
    }
    const std::string reportFile = report.fileName().toStdString();
    const std::string exe = program().toStdString();
    std::vector<std::string> args = {"/usr/bin/time", "-v", "-o", reportFile, exe};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("LAUNDRYSHOP_HOME=") ||
            entry.starts_with("LAUNDRYSHOP_QUIT_AT_LOGIN=") ||
            entry.starts_with("XDG_RUNTIME_DIR="))
            continue;
        env.push_back(entry);
    }
    env.push_back("LAUNDRYSHOP_HOME=" + home.toStdString());
    env.push_back("LAUNDRYSHOP_QUIT_AT_LOGIN=1");
    // A runtime folder of its own, so a program running elsewhere in this session does
    // not make this start the silent second instance.
    QTemporaryDir runtime;
    env.push_back("XDG_RUNTIME_DIR=" + runtime.path().toStdString());
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        result.error = "/usr/bin/time cannot be started (install the package time)";
        return result;
    }
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(timeoutSeconds())) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.error =
                "the program did not quit at the login dialog in time "
                "(LAUNDRYSHOP_QUIT_AT_LOGIN)";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    QFile file(report.fileName());
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll());
    const auto rss =
        QRegularExpression(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)"))
            .match(text);
    const auto exit = QRegularExpression(QStringLiteral("Exit status: (\\d+)")).match(text);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !exit.hasMatch() ||
        exit.captured(1) != QStringLiteral("0"))
        result.error = "the program ended with an error: " + text.left(300).toStdString();
    else if (!QFile::exists(ShopPaths(home).databaseFile()))
        result.error = "the program ended before it opened the shop";
    else
        result.peakMb = rss.captured(1).toDouble() / 1024.0;
    return result;
}

// The ten-year copy is made once; start-up changes nothing in it.
QString tenYearCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return copy->folder();
}

void startup(benchmark::State& state, bool tenYears, bool cold) {
    static std::string missing;  // once the program cannot be measured, say so at once
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    try {
        if (tenYears) tenYearCopy();
        double peak = 0;
        bool warmedUp = false;
        for (auto _ : state) {
            std::unique_ptr<ShopCopy> fresh;
            QString home;
            if (tenYears) {
                home = tenYearCopy();
            } else {
                fresh = std::make_unique<ShopCopy>();
                home = fresh->folder();
            }
            if (cold && !dropFileCache()) {
                state.SkipWithError("the file cache cannot be dropped on this machine");
                return;
            }
            if (!cold && !warmedUp) {
                const Launch warmUp = launch(tenYears ? home : ShopCopy().folder());
                warmedUp = true;
                if (!warmUp.error.empty()) {
                    missing = warmUp.error;
                    state.SkipWithError(missing.c_str());
                    return;
                }
            }
            const Launch run = launch(home);
            if (!run.error.empty()) {
                missing = run.error;
                state.SkipWithError(missing.c_str());
                return;
            }
            state.SetIterationTime(run.seconds);
            peak = std::max(peak, run.peakMb);
        }
        state.counters["peak_MB"] = peak;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerCase(const std::string& name, bool tenYears, bool cold) {
    benchmark::RegisterBenchmark(name.c_str(), startup, tenYears, cold)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(BenchTable::repetitions(cold ? 3 : 7));
    BenchTable::setBudget(name, cold ? "1 s" : "0.3 s");
    BenchTable::setBudget(name + " peak memory", "120 MB");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerCase("start-up to login, new shop, warm", false, false);
    registerCase("start-up to login, ten-year shop, warm", true, false);
    if (!BenchTable::smoke()) {
        registerCase("start-up to login, new shop, cold", false, true);
        registerCase("start-up to login, ten-year shop, cold", true, true);
    }
    return BenchTable::runAndPrint(argc, argv);
}
