// Find (Ctrl+F) over the record query's opening list (every kept item) on the ten-year
// shop, its grid as the window has it: a text no item shows, looked for from the first
// row in the list's default order, beside the floor of SQLite reading the same rows'
// shown columns in that order on a raw handle in the same run; the longest the window's
// event loop waits while that search runs; and how long a stop takes halfway.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "benchshop.h"
#include "benchtable.h"
#include "loopwaits.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/ui/footergrid.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "reports/records/itemrows.h"
#include "shopcopy.h"

namespace {

const char* const kSearch = "record query opening list, find of an absent text from the first row";
const char* const kLongestWait =
    "record query opening list, find of an absent text, longest wait of the event loop";
const char* const kStop = "record query opening list, find stopped after a second, the stop";

const QString kAbsent = QStringLiteral("查无此字");

ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

ItemRows::Statement statement() { return ItemRows::all(ItemRows::Scope::NotCancelled); }

// The record query window's grid on its opening list, every id of the set read.
std::unique_ptr<FooterGrid> openList(BenchShop& shop) {
    auto grid = std::make_unique<FooterGrid>(shop.context().db, shop.prompt(),
                                             ItemRows::recordQueryColumns());
    grid->resize(1300, 500);
    grid->show();
    const ItemRows::Statement list = statement();
    grid->setSteppedFooter(list.footerSlice, ItemRows::table());
    grid->setStatement(list.sql, list.values, ItemRows::defaultOrder());
    grid->model()->readAllIds();
    if (grid->model()->rowCount() == 0) throw std::runtime_error("the list is empty");
    return grid;
}

struct Figures {
    double search = 0;       // until the search ends
    double longestWait = 0;  // of the event loop meanwhile
    double stop = 0;         // stopFind() halfway
};

Figures find(bool stopAfterASecond) {
    BenchShop shop(sharedCopy().folder());
    std::unique_ptr<FooterGrid> grid = openList(shop);
    grid->setCurrentRow(0);
    Figures figures;
    QEventLoop loop;
    bool found = false;
    QObject::connect(grid.get(), &FooterGrid::findEnded, &loop, [&](bool f) {
        found = f;
        loop.quit();
    });
    QTimer stopper;
    stopper.setSingleShot(true);
    QObject::connect(&stopper, &QTimer::timeout, &loop, [&] {
        QElapsedTimer timer;
        timer.start();
        grid->stopFind();
        figures.stop = BenchTable::seconds(timer);
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    grid->findNext(kAbsent);
    if (stopAfterASecond) stopper.start(1000);
    figures.longestWait = runLoopTimed(loop, 600000);
    figures.search = BenchTable::seconds(timer);
    if (found || (!stopAfterASecond && grid->findRunning()))
        throw std::runtime_error("the search did not end with nothing found");
    return figures;
}

void search(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(find(false).search);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void longestWait(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(find(false).longestWait);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void stop(benchmark::State& state) {
    try {
        for (auto _ : state) state.SetIterationTime(find(true).stop);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// SQLite reading the same rows' shown columns in the list's order on a raw handle.
void searchFloor(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        const ItemRows::Statement list = statement();
        QStringList shown;
        for (const GridColumn& c : ItemRows::recordQueryColumns())
            if (!c.hidden && c.kind != GridColumn::Kind::YesNo) shown << quoteIdentifier(c.field);
        QStringList order;
        for (const QString& c : ItemRows::defaultOrder()) order << quoteIdentifier(c);
        const QByteArray sql =
            QStringLiteral("SELECT %1 FROM (%2) ORDER BY %3")
                .arg(shown.join(QLatin1Char(',')), list.sql, order.join(QLatin1Char(',')))
                .toUtf8();
        RawDatabase raw(shop.context().db.fileName().toStdString());
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            RawStatement stmt(raw.handle(), sql.toStdString());
            for (int i = 0; i < list.values.size(); ++i)
                stmt.bind(i + 1, list.values.at(i).toString().toStdString());
            const int columns = stmt.columnCount();
            qint64 read = 0;
            while (stmt.step()) {
                for (int c = 0; c < columns; ++c) {
                    switch (stmt.columnType(c)) {
                        case SQLITE_INTEGER:
                            read += stmt.integer(c) != 0;
                            break;
                        case SQLITE_FLOAT:
                            read += stmt.number(c) != 0;
                            break;
                        case SQLITE_TEXT:
                            read += stmt.textBytes(c) > 0;
                            break;
                        default:
                            break;
                    }
                }
            }
            state.SetIterationTime(BenchTable::seconds(timer));
            benchmark::DoNotOptimize(read);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTable::registerTimed(kSearch, search, 1, 3);
    BenchTable::setBudget(kSearch, "2x floor");
    BenchTable::registerTimed(std::string(kSearch) + BenchTable::kFloorSuffix, searchFloor, 1, 3);
    BenchTable::registerTimed(kLongestWait, longestWait, 1, 3);
    BenchTable::setBudget(kLongestWait, "0.1 s");
    BenchTable::registerTimed(kStop, stop, 1, 3);
    BenchTable::setBudget(kStop, "0.2 s");
    return BenchTable::runAndPrint(argc, argv);
}
