// A list's set on the ten-year shop once it is open: a click on a title (the ids of the
// set ordered by it, beside SQLite ordering the same ids alone), the steps after it, the
// rest of the ids read beside the first page, and Ctrl+End once they are (the last page
// read), in the default order and after the click; for the record query's opening list
// of every item and its search for "秀兰".
// And the business overview's 显示全部: each tab's first page, and the longest the
// window waits while the footers are added up aside.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "reports/overview/overviewrows.h"
#include "reports/records/itemrows.h"
#include "shopcopy.h"

namespace {

using Tab = OverviewRows::Tab;

ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

const QString kTitle = QStringLiteral("顾客姓名");
constexpr int kSteps = 20;

QString defaultOrder() {
    QStringList columns;
    for (const QString& c : ItemRows::defaultOrder()) columns << quoteIdentifier(c);
    return columns.join(QStringLiteral(", "));
}

using Make = std::function<ItemRows::Statement(Connection&)>;

// What a case times once the list is open in its default order.
enum class Step {
    Click,
    ClickEveryId,
    StepsAfterClick,
    EndAfterClick,
    End,
    EveryIdAfterFirstPage,
    FooterAfterARowLeaves
};

// Waits for the model's next footer.
void waitForTotals(BoundQueryModel& model) {
    bool ready = false;
    const QMetaObject::Connection done =
        QObject::connect(&model, &BoundQueryModel::totalsReady, [&ready] { ready = true; });
    while (!ready && model.totalsPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(done);
}

void list(benchmark::State& state, const Make& make, Step step) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        const ItemRows::Statement statement = make(db);
        const QString byTitle = quoteIdentifier(kTitle);
        for (auto _ : state) {
            BoundQueryModel model(db);
            model.setStatement(statement.sql, statement.values, defaultOrder());
            QElapsedTimer timer;
            double seconds = 0;
            switch (step) {
                case Step::Click:
                case Step::ClickEveryId:
                    // A click orders the set read whole: its ids are read first while the
                    // operator looks at the first page (timed on their own below).
                    model.readAllIds();
                    timer.start();
                    model.setOrder(byTitle);
                    if (step == Step::ClickEveryId) model.fetchAll();
                    benchmark::DoNotOptimize(model.record(0));
                    seconds = BenchTable::seconds(timer);
                    break;
                case Step::StepsAfterClick:
                    model.setOrder(byTitle);
                    // The slowest of the further steps, each a page shown.
                    for (int i = 1; i <= kSteps; ++i) {
                        timer.start();
                        while (model.rowCount() <= i * BoundQueryModel::kStep &&
                               model.canFetchMore())
                            model.fetchMore();
                        benchmark::DoNotOptimize(model.record(i * BoundQueryModel::kStep));
                        seconds = std::max(seconds, BenchTable::seconds(timer));
                    }
                    break;
                case Step::EveryIdAfterFirstPage:
                    // The rest of the ids, read while the operator looks at the first page.
                    timer.start();
                    model.readAllIds();
                    seconds = BenchTable::seconds(timer);
                    break;
                case Step::FooterAfterARowLeaves: {
                    // The footer as queried, then an item half-way down the set is
                    // cancelled at the desk and leaves the list as its page is read: the
                    // footer is summed again over the ids held, beside the window.
                    model.readAllIds();
                    model.readTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
                    waitForTotals(model);
                    const int listed = model.setSize();
                    if (listed <= BoundQueryModel::kStep) {
                        // Rows read with the first page stay as read: a set of one page
                        // (a shop of a few days) has none to leave, and its footer summed
                        // again is the figure.
                        timer.start();
                        model.readTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
                        waitForTotals(model);
                        seconds = BenchTable::seconds(timer);
                        break;
                    }
                    const int row = listed / 2;
                    const QVariant id =
                        db.scalar(QStringLiteral("SELECT \"id\" FROM (%1) ORDER BY %2 LIMIT 1 "
                                                 "OFFSET ?")
                                      .arg(statement.sql, defaultOrder()),
                                  statement.values + QVariantList{row});
                    Tx tx(db);
                    tx.exec(QStringLiteral("UPDATE \"收衣明细\" SET \"撤单标志\" = '是' WHERE "
                                           "\"id\" = ?"),
                            {id});
                    tx.commit();
                    timer.start();
                    benchmark::DoNotOptimize(model.record(row));
                    QCoreApplication::processEvents();
                    // The footer may be summed again before this looks.
                    if (model.setSize() >= listed) throw std::runtime_error("no row left the list");
                    waitForTotals(model);
                    seconds = BenchTable::seconds(timer);
                    break;
                }
                case Step::EndAfterClick:
                case Step::End:
                    if (step == Step::EndAfterClick) model.setOrder(byTitle);
                    // Once the set is known: its last page.
                    model.readAllIds();
                    timer.start();
                    model.fetchAll();
                    benchmark::DoNotOptimize(model.record(model.rowCount() - 1));
                    seconds = BenchTable::seconds(timer);
                    break;
            }
            state.SetIterationTime(seconds);
            if (model.rowCount() == 0) {
                state.SkipWithError("the list is empty");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// SQLite ordering the same ids by the title alone, on a raw handle: the floor of a click.
void orderFloor(benchmark::State& state, const Make& make) {
    try {
        BenchShop shop(sharedCopy().folder());
        const ItemRows::Statement statement = make(shop.context().db);
        RawDatabase raw(shop.context().db.fileName().toStdString());
        const QByteArray sql = QStringLiteral("SELECT \"id\" FROM (%1) ORDER BY %2, \"id\"")
                                   .arg(statement.sql, quoteIdentifier(kTitle))
                                   .toUtf8();
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            RawStatement stmt(raw.handle(), sql.toStdString());
            for (int i = 0; i < statement.values.size(); ++i)
                stmt.bind(i + 1, statement.values.at(i).toString().toStdString());
            qint64 ids = 0;
            while (stmt.step()) ids += stmt.integer(0) != 0;
            state.SetIterationTime(BenchTable::seconds(timer));
            benchmark::DoNotOptimize(ids);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// 显示全部: `firstPages` times the slowest tab's first page; otherwise the longest the
// window waits in one go until every footer is added up (the first pages, the footers
// started, each footer taken when it comes).
void showAll(benchmark::State& state, bool firstPages) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        for (auto _ : state) {
            std::vector<std::unique_ptr<BoundQueryModel>> models;
            int pending = 0;
            double longest = 0;
            for (Tab tab : OverviewRows::tabs()) {
                const OverviewRows::Statement statement = OverviewRows::all(tab);
                QStringList order;
                for (const QString& c : statement.order) order << quoteIdentifier(c);
                QStringList sums;
                for (const GridColumn& c : OverviewRows::columns(tab))
                    if (c.footer == GridColumn::Footer::Sum) sums << c.field;
                auto model = std::make_unique<BoundQueryModel>(db);
                QObject::connect(model.get(), &BoundQueryModel::totalsReady,
                                 [&pending](const BoundQueryModel::Totals&) { --pending; });
                QElapsedTimer timer;
                timer.start();
                model->setStatement(statement.sql, statement.values,
                                    order.join(QStringLiteral(", ")));
                benchmark::DoNotOptimize(model->record(0));
                const double page = BenchTable::seconds(timer);
                ++pending;
                model->readTotals(sums);
                longest = std::max(longest, firstPages ? page : BenchTable::seconds(timer));
                models.push_back(std::move(model));
            }
            while (!firstPages && pending > 0) {
                QElapsedTimer timer;
                timer.start();
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                longest = std::max(longest, BenchTable::seconds(timer));
            }
            state.SetIterationTime(longest);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const struct {
        const char* name;
        Make make;
    } lists[] = {
        {"record query opening list",
         [](Connection&) { return ItemRows::all(ItemRows::Scope::NotCancelled); }},
        {"record query \"秀兰\"",
         [](Connection& db) {
             return ItemRows::partialText(db, ItemRows::Scope::NotCancelled,
                                          QStringLiteral("秀兰"));
         }},
    };
    const struct {
        const char* what;
        Step step;
        const char* budget;
    } steps[] = {
        {"title click by 顾客姓名, first page", Step::Click, "1.5x floor"},
        {"title click by 顾客姓名, every id", Step::ClickEveryId, "1.5x floor"},
        {"after the click, slowest of 20 further steps", Step::StepsAfterClick, "20 ms"},
        {"after the click, Ctrl+End once every id is read", Step::EndAfterClick, "1 s"},
        {"default order, Ctrl+End once every id is read", Step::End, "1 s"},
        {"default order, every id read after the first page", Step::EveryIdAfterFirstPage,
         "report"},
        {"footer summed again after a row leaves, beside the window", Step::FooterAfterARowLeaves,
         "report"},
    };
    for (const auto& l : lists) {
        const Make make = l.make;
        for (const auto& s : steps) {
            const std::string name = std::string(l.name) + ", " + s.what;
            const Step step = s.step;
            BenchTable::registerTimed(
                name, [make, step](benchmark::State& st) { list(st, make, step); }, 3, 3);
            BenchTable::setBudget(name, s.budget);
            if (step == Step::Click || step == Step::ClickEveryId)
                BenchTable::registerTimed(
                    name + BenchTable::kFloorSuffix,
                    [make](benchmark::State& st) { orderFloor(st, make); }, 3, 3);
        }
    }
    const std::string pages = "business overview 显示全部, slowest tab's first page";
    BenchTable::registerTimed(
        pages, [](benchmark::State& s) { showAll(s, true); }, 3, 3);
    BenchTable::setBudget(pages, "1 s");
    const std::string waits = "business overview 显示全部, longest wait until every footer";
    BenchTable::registerTimed(
        waits, [](benchmark::State& s) { showAll(s, false); }, 3, 3);
    BenchTable::setBudget(waits, "1 s");
    return BenchTable::runAndPrint(argc, argv);
}
