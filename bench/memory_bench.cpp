// The program's memory as a shop's computer carries it through a working day's round
// of windows. bench_dayround (the program with its own start-up and the operator's
// round scripted in) is started on a copy of the ten-year shop; the administrator logs
// in and opens from the main window's menus, leaving each open: the receiving desk
// with a busy member's card, the return desk with an exact search by that card and
// "显示全部未付物品", the member file, the business overview, the customer record query
// with a common name fragment, the collection report for a month and for a year, and
// the unpaid statistics over it. The process is read from outside through /proc from
// its start on, never reset: the peak of the whole resident set (VmHWM), its
// anonymous and file-backed parts (RssAnon, RssFile; RssShmem, the window system's
// shared images, is the rest) at their highest, sampled every millisecond, and all of
// them at the end of the round. On an X display (scripts/bench.sh runs this program on
// a virtual one with a window manager when Xvfb is there) the program draws through
// xcb as at a shop; without one it runs offscreen, and the case's name says which.
// The first run also writes each step's figures and what the resident pages are.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchtable.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/shoppaths.h"
#include "rawdatabase.h"
#include "shopcopy.h"

extern char** environ;

namespace {

// The resident set of the process as /proc/PID/status gives it, in MB.
struct Resident {
    double anonymous = 0;   // RssAnon
    double fileBacked = 0;  // RssFile
    double shared = 0;      // RssShmem
    double peak = 0;        // VmHWM, the whole set's high-water mark since the start
    double whole() const { return anonymous + fileBacked + shared; }
};

bool readStatus(pid_t pid, Resident& out) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    auto mb = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    };
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:")) out.anonymous = mb(line);
        if (line.startsWith("RssFile:")) out.fileBacked = mb(line);
        if (line.startsWith("RssShmem:")) out.shared = mb(line);
        if (line.startsWith("VmHWM:")) out.peak = mb(line);
    }
    return true;
}

// What the resident pages are, from /proc/PID/smaps: each mapping's anonymous pages
// (the heap, other anonymous mappings, pages a library wrote to) and its pages of a
// file or of shared memory, put in a few groups by what is mapped.
std::map<std::string, double> makeUp(pid_t pid, const QString& program) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    std::map<std::string, double> groups;
    if (!smaps.open(QIODevice::ReadOnly)) return groups;
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    QString path;
    double rss = 0;
    auto fileGroup = [&program](const QString& p) -> std::string {
        if (p.startsWith(QLatin1String("/memfd:")) || p.startsWith(QLatin1String("/SYSV")) ||
            p.startsWith(QLatin1String("/dev/shm/")))
            return "shared memory (window system images)";
        if (p.contains(QLatin1String("/fonts/"))) return "files: fonts";
        if (p == program) return "files: the program";
        if (p.contains(QLatin1String("libQt6"))) return "files: Qt libraries";
        if (p.contains(QLatin1String("/qt6/plugins/"))) return "files: Qt plugins";
        if (p.endsWith(QLatin1String(".db-shm")) || p.endsWith(QLatin1String(".db")))
            return "files: the database";
        if (p.contains(QLatin1String("/dri/")) || p.contains(QLatin1String("libLLVM")) ||
            p.contains(QLatin1String("libGL")) || p.contains(QLatin1String("libEGL")))
            return "files: graphics drivers (OpenGL)";
        if (p.contains(QLatin1String("gstreamer")) || p.contains(QLatin1String("libgst")))
            return "files: GStreamer";
        if (p.contains(QLatin1String(".so"))) return "files: other libraries";
        return "files: other";
    };
    for (const QByteArray& raw : smaps.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (header.match(line).hasMatch()) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            path = fields.size() > 5 ? fields.mid(5).join(QLatin1Char(' ')) : QString();
            rss = 0;
        } else if (line.startsWith(QLatin1String("Rss:"))) {
            rss = line.mid(4).trimmed().split(QLatin1Char(' ')).first().toDouble() / 1024.0;
        } else if (line.startsWith(QLatin1String("Anonymous:"))) {
            const double anonymous =
                line.mid(10).trimmed().split(QLatin1Char(' ')).first().toDouble() / 1024.0;
            if (path == QLatin1String("[heap]"))
                groups["anonymous: heap"] += anonymous;
            else if (path.isEmpty() || path.startsWith(QLatin1Char('[')))
                groups["anonymous: other mappings (large blocks, threads' arenas, stacks)"] +=
                    anonymous;
            else
                groups["anonymous: pages libraries wrote to"] += anonymous;
            if (rss > anonymous && !path.startsWith(QLatin1Char('[')) && !path.isEmpty())
                groups[fileGroup(path)] += rss - anonymous;
        }
    }
    return groups;
}

struct Choices {
    std::string card;
    std::string nameFragment;
    std::string lastDay;
};

Choices choose(const QString& databaseFile) {
    RawDatabase db(databaseFile.toStdString());
    Choices c;
    c.card = db.text(
        "SELECT \"会员卡号\" FROM \"收衣明细\" WHERE \"id\" > (SELECT max(\"id\") - 20000 FROM "
        "\"收衣明细\") AND \"会员卡号\" <> '' GROUP BY 1 ORDER BY count(*) DESC LIMIT 1");
    c.nameFragment = db.text(
        "SELECT substr(\"顾客姓名\", 1, 1) FROM \"收衣明细\" WHERE \"id\" > (SELECT max(\"id\") "
        "- 20000 FROM \"收衣明细\") GROUP BY 1 ORDER BY count(*) DESC LIMIT 1");
    c.lastDay = db.text("SELECT max(\"收衣日期\") FROM \"收衣明细\"");
    if (c.card.empty() || c.nameFragment.empty() || c.lastDay.empty())
        throw std::runtime_error("the shop has no items to pick from");
    return c;
}

QString platform() {
    const QByteArray set = qgetenv("QT_QPA_PLATFORM");
    if (!set.isEmpty()) return QString::fromLocal8Bit(set);
    return qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen")
                                                  : QStringLiteral("xcb");
}

// The figures of one run of the program through the round.
struct Round {
    Resident highest;  // each part at its own highest
    Resident end;
    std::vector<std::pair<std::string, Resident>> steps;
    std::map<std::string, double> makeUpAtEnd;
};

class Program {
  public:
    Program(const QString& home, const Choices& choices) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("no pipe");
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!entry.starts_with("LAUNDRYSHOP_") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
                !entry.starts_with("QT_QPA_PLATFORM="))
                env.push_back(entry);
        }
        env.push_back("LAUNDRYSHOP_HOME=" + home.toStdString());
        env.push_back("LAUNDRYSHOP_ROUND_CARD=" + choices.card);
        env.push_back("LAUNDRYSHOP_ROUND_NAME=" + choices.nameFragment);
        env.push_back("LAUNDRYSHOP_ROUND_LAST_DAY=" + choices.lastDay);
        // A runtime folder of its own, so a program running elsewhere in this session
        // does not make this start the silent second instance.
        env.push_back("XDG_RUNTIME_DIR=" + runtime_.path().toStdString());
        env.push_back("QT_QPA_PLATFORM=" + platform().toStdString());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = LAUNDRYSHOP_BENCH_ROUND_PROGRAM;
        char* argv[] = {exe.data(), nullptr};

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in[0], 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        const int rc = posix_spawn(&pid_, exe.c_str(), &files, &attr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        ::close(in[0]);
        ::close(out[1]);
        toProgram_ = in[1];
        fromProgram_ = out[0];
        if (rc != 0) throw std::runtime_error("bench_dayround cannot be started");
    }

    ~Program() {
        ::close(toProgram_);
        ::close(fromProgram_);
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Follows the program through the round; `detail` reads each step's make-up too.
    Round follow(bool detail) {
        Round round;
        const auto start = std::chrono::steady_clock::now();
        const auto limit = std::chrono::seconds(BenchTable::smoke() ? 120 : 600);
        std::string pending;
        for (;;) {
            if (std::chrono::steady_clock::now() - start > limit)
                throw std::runtime_error("the round did not end in time");
            Resident now;
            if (!readStatus(pid_, now)) throw std::runtime_error("the program ended early");
            round.highest.anonymous = std::max(round.highest.anonymous, now.anonymous);
            round.highest.fileBacked = std::max(round.highest.fileBacked, now.fileBacked);
            round.highest.shared = std::max(round.highest.shared, now.shared);
            round.highest.peak = now.peak;

            pollfd ready{fromProgram_, POLLIN, 0};
            if (::poll(&ready, 1, 1) <= 0) continue;
            char buffer[512];
            const ssize_t got = ::read(fromProgram_, buffer, sizeof buffer);
            if (got <= 0) throw std::runtime_error("the program ended before its round did");
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, eol);
                pending.erase(0, eol + 1);
                if (line.starts_with("round: error ")) throw std::runtime_error(line.substr(13));
                if (line == "round: done") {
                    readStatus(pid_, round.end);
                    round.makeUpAtEnd = makeUp(pid_, LAUNDRYSHOP_BENCH_ROUND_PROGRAM);
                    return round;
                }
                if (line.starts_with("round: step ")) {
                    Resident step;
                    readStatus(pid_, step);
                    round.steps.emplace_back(line.substr(12), step);
                    if (detail) printStep(line.substr(12), step);
                    if (::write(toProgram_, "go\n", 3) != 3)
                        throw std::runtime_error("the program stopped listening");
                }
            }
        }
    }

  private:
    void printStep(const std::string& name, const Resident& now) {
        std::fprintf(stderr,
                     "  %-34s whole %6.1f  anonymous %6.1f  files %6.1f  shared %5.1f  "
                     "peak %6.1f MB\n",
                     name.c_str(), now.whole(), now.anonymous, now.fileBacked, now.shared,
                     now.peak);
        for (const auto& [group, mb] : makeUp(pid_, LAUNDRYSHOP_BENCH_ROUND_PROGRAM)) {
            const double before = last_.count(group) ? last_[group] : 0;
            if (mb - before >= 0.5 || before - mb >= 0.5)
                std::fprintf(stderr, "      %+6.1f MB %s\n", mb - before, group.c_str());
            last_[group] = mb;
        }
    }

    QTemporaryDir runtime_;
    pid_t pid_ = 0;
    int toProgram_ = -1;
    int fromProgram_ = -1;
    std::map<std::string, double> last_;
};

void dayRound(benchmark::State& state) {
    static std::unique_ptr<ShopCopy> copy;
    static Choices choices;
    static bool told = false;
    try {
        if (!copy) {
            copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
            // A named shop, as every shop at work is: no first-run reminder comes up.
            ProgramSettings settings(ShopPaths(copy->folder()).iniFile());
            settings.setText(QStringLiteral("店铺名称"), QStringLiteral("阳光洗衣"));
            if (!settings.save()) throw std::runtime_error("cannot name the shop");
            choices = choose(copy->databaseFile());
        }
        Round round;
        for (auto _ : state) {
            if (!told) std::fprintf(stderr, "The round, step by step (first run):\n");
            Program program(copy->folder(), choices);
            round = program.follow(!told);
            state.SetIterationTime(0.001);
        }
        if (!told) {
            std::fprintf(stderr, "What is resident at the end of the round:\n");
            for (const auto& [group, mb] : round.makeUpAtEnd)
                std::fprintf(stderr, "  %6.1f MB %s\n", mb, group.c_str());
            told = true;
        }
        state.counters["peak resident memory (VmHWM)_MB"] = round.highest.peak;
        state.counters["peak anonymous memory (RssAnon)_MB"] = round.highest.anonymous;
        state.counters["peak file-backed memory (RssFile)_MB"] = round.highest.fileBacked;
        state.counters["at the end, resident memory (VmRSS)_MB"] = round.end.whole();
        state.counters["at the end, anonymous memory_MB"] = round.end.anonymous;
        state.counters["at the end, file-backed memory_MB"] = round.end.fileBacked;
        state.counters["at the end, shared memory (RssShmem)_MB"] = round.end.shared;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string name =
        "day's round, ten-year shop, whole program on " + platform().toStdString() + ",";
    benchmark::RegisterBenchmark(name.c_str(), dayRound)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(BenchTable::repetitions(3));
    BenchTable::setMemoryOnly(name);
    BenchTable::setBudget(name + " peak anonymous memory (RssAnon)", "120 MB");
    for (const char* figure :
         {"peak resident memory (VmHWM)", "peak file-backed memory (RssFile)",
          "at the end, resident memory (VmRSS)", "at the end, anonymous memory",
          "at the end, file-backed memory", "at the end, shared memory (RssShmem)"})
        BenchTable::setBudget(name + " " + figure, "report");
    return BenchTable::runAndPrint(argc, argv);
}
