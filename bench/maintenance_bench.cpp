// Maintenance on the ten-year shop: the backup the program takes when it closes, the
// restore of such a backup, and the history deletion before a day five years back from
// the shop's last day.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/db/sqlvalues.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shell/maintenance/historydeletion.h"
#include "shell/maintenance/shopbackup.h"
#include "shopcopy.h"

namespace {

const char* const kBackup = "backup at close, ten-year shop";
const char* const kRestore = "restore by hand of the day's backup, ten-year shop";
const char* const kHistory = "history deletion before five years back, ten-year shop";

// One copy serves every backup run: a backup reads the database and changes nothing.
ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

void backupAtClose(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        ShopBackup backup(shop.context());
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            backup.atClose({});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (!QFile::exists(backup.dailyBackupFile())) {
                state.SkipWithError("no backup was written");
                break;
            }
            QFile::remove(backup.dailyBackupFile());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same database copied as a plain file: what any copy of its bytes costs.
void backupFloor(benchmark::State& state) {
    try {
        const QString target = sharedCopy().folder() + QStringLiteral("/backup/floor.bak");
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            if (!QFile::copy(sharedCopy().databaseFile(), target)) {
                state.SkipWithError("the file copy failed");
                break;
            }
            state.SetIterationTime(BenchTable::seconds(timer));
            QFile::remove(target);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// A backup of the day put back by hand over a copy of the shop: the check of the
// chosen file and the copy of its pages. The backup is written once and not timed.
void restoreByHand(benchmark::State& state) {
    try {
        ShopCopy copy(BenchTable::tenYearShop());
        BenchShop shop(copy.folder());
        ShopBackup backup(shop.context());
        backup.writeDailyBackup();
        for (auto _ : state) {
            shop.prompt().files = {backup.dailyBackupFile()};
            QElapsedTimer timer;
            timer.start();
            backup.restore();
            state.SetIterationTime(BenchTable::seconds(timer));
            if (shop.prompt().last != QStringLiteral("恢复数据成功！请您重新运行软件！")) {
                state.SkipWithError("the restore failed");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same file copied over the database file.
void restoreFloor(benchmark::State& state) {
    try {
        ShopCopy copy(BenchTable::tenYearShop());
        const QString backupFile = copy.folder() + QStringLiteral("/backup/floor.bak");
        if (!QFile::copy(copy.databaseFile(), backupFile))
            throw std::runtime_error("the file copy failed");
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            QFile::remove(copy.databaseFile());
            if (!QFile::copy(backupFile, copy.databaseFile())) {
                state.SkipWithError("the file copy failed");
                break;
            }
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

QDate fiveYearsBack(const QString& databaseFile) {
    RawDatabase db(databaseFile.toStdString());
    const QDate last = QDate::fromString(
        QString::fromStdString(db.text(R"(SELECT MAX("收衣日期") FROM "收衣明细")")),
        QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid()) throw std::runtime_error("the shop has no items");
    return last.addYears(-5);
}

// Each run deletes from a fresh copy of the shop; the copy is not timed.
void historyDeletion(benchmark::State& state) {
    try {
        for (auto _ : state) {
            ShopCopy copy(BenchTable::tenYearShop());
            const QDate before = fiveYearsBack(copy.databaseFile());
            BenchShop shop(copy.folder());
            QElapsedTimer timer;
            timer.start();
            const bool deleted = HistoryDeletion(shop.context()).run(before).done();
            state.SetIterationTime(BenchTable::seconds(timer));
            if (!deleted) {
                state.SkipWithError("the deletion was refused");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void historyDeletionFloor(benchmark::State& state) {
    static const std::pair<const char*, const char*> kDated[] = {
        {"充值记录", "日期"},     {"挂失记录", "日期"},     {"会员刷卡记录", "收衣日期"},
        {"商品入库记录", "日期"}, {"商品销售记录", "日期"}, {"收款记录", "日期"},
        {"收衣明细", "收衣日期"},
    };
    try {
        for (auto _ : state) {
            ShopCopy copy(BenchTable::tenYearShop());
            const std::string before =
                SqlValues::date(fiveYearsBack(copy.databaseFile())).toStdString();
            RawDatabase db(copy.databaseFile().toStdString());
            db.applyProgramPragmas();
            QElapsedTimer timer;
            timer.start();
            db.exec("BEGIN IMMEDIATE");
            for (const auto& [table, column] : kDated) {
                RawStatement remove(db.handle(), std::string("DELETE FROM \"") + table +
                                                     "\" WHERE \"" + column + "\" < ?");
                remove.bind(1, before).run();
            }
            db.exec("COMMIT");
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerCase(const std::string& name, void (*fn)(benchmark::State&), int repetitions) {
    benchmark::RegisterBenchmark(name.c_str(), fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(BenchTable::repetitions(repetitions));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerCase(kBackup, backupAtClose, 3);
    registerCase(std::string(kBackup) + BenchTable::kFloorSuffix, backupFloor, 3);
    registerCase(kRestore, restoreByHand, 3);
    registerCase(std::string(kRestore) + BenchTable::kFloorSuffix, restoreFloor, 3);
    registerCase(kHistory, historyDeletion, 3);
    registerCase(std::string(kHistory) + BenchTable::kFloorSuffix, historyDeletionFloor, 3);
    // Each of these takes seconds on this shop: what holds them is the progress window
    // they show, and their cost beside a plain copy of the same bytes.
    BenchTable::setBudget(kBackup, "3x floor, progress window");
    BenchTable::setBudget(kRestore, "report, progress window");
    BenchTable::setBudget(kHistory, "report, progress window");
    return BenchTable::runAndPrint(argc, argv);
}
