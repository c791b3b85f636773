// The receiving desk on the ten-year shop: the walk-in customers' search as the
// operator types, the phone of a name and the name of a phone, and the three next
// numbers the desk shows when it opens.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "benchshop.h"
#include "benchtable.h"
#include "orders/receiving/receivingnumbers.h"
#include "orders/receiving/walkincustomers.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlvalues.h"
#include "shopcopy.h"

namespace {

const char* const kEveryPair = "walk-in search, empty text, first page";
const char* const kPhoneFragment = "walk-in search, phone fragment";
const char* const kPhoneOf = "walk-in phone of a common name";
const char* const kNameOf = "walk-in name of a common phone";
const char* const kReceipt = "next receipt number";
const char* const kSerial = "next serial number, busiest day";
const char* const kDetail = "next item row id";

std::string searchName(const QString& text) {
    return "walk-in search, \"" + text.toStdString() + "\"";
}

double seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Every case reads; one copy serves them all. The first open brings it to the
// program's schema, so it is made once, outside the timing.
ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// What the cases look up, read once from the shop: the name and the phone on the
// most item rows (each the first of its own index's groups), and the day with the
// most item rows.
struct Picks {
    QString name;
    QString phone;
    QDate busiestDay;
};

QString mostRows(Connection& db, const char* column) {
    const QString sql = QStringLiteral(
                            "SELECT \"%1\" FROM \"收衣明细\" WHERE \"%1\" <> '' "
                            "GROUP BY \"%1\" ORDER BY count(*) DESC LIMIT 1")
                            .arg(QString::fromUtf8(column));
    return db.scalar(sql).toString();
}

const Picks& picks(Connection& db) {
    static std::unique_ptr<Picks> found;
    if (found) return *found;
    Picks p;
    p.name = mostRows(db, "顾客姓名");
    p.phone = mostRows(db, "联系电话");
    p.busiestDay = SqlValues::toDate(
        db.scalar(QStringLiteral("SELECT \"收衣日期\" FROM \"收衣明细\" GROUP BY \"收衣日期\" "
                                 "ORDER BY count(*) DESC LIMIT 1")));
    if (p.name.isEmpty() || p.phone.size() < 7 || !p.busiestDay.isValid())
        throw std::runtime_error("the shop has no receipts");
    found = std::make_unique<Picks>(p);
    return *found;
}

// What an operator types of a phone: four digits from its middle.
QString phoneFragment(Connection& db) { return picks(db).phone.mid(3, 4); }

// What the desk does on each change of the search text: the search's statement into
// the result grid, which fetches its first rows (the grid has no footer).
void walkInSearch(benchmark::State& state, const std::function<QString(Connection&)>& text) {
    try {
        BenchShop shop(sharedCopy().folder());
        const QString typed = text(shop.context().db);
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const WalkInCustomers::Statement s = WalkInCustomers::search(typed);
            model.setStatement(s.sql, s.values);
            const int shown = model.rowCount();
            state.SetIterationTime(seconds(timer));
            if (shown == 0) {
                state.SkipWithError("the search found no customer");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void phoneOf(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        const QString name = picks(shop.context().db).name;
        const WalkInCustomers customers(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QString phone = customers.phoneOf(name);
            state.SetIterationTime(seconds(timer));
            if (phone.isEmpty()) {
                state.SkipWithError("the name has no phone");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void nameOf(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        const QString phone = picks(shop.context().db).phone;
        const WalkInCustomers customers(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QString name = customers.nameOf(phone);
            state.SetIterationTime(seconds(timer));
            if (name.isEmpty()) {
                state.SkipWithError("the phone has no name");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

enum class Number { Receipt, Serial, Detail };

void nextNumber(benchmark::State& state, Number number) {
    try {
        BenchShop shop(sharedCopy().folder());
        const QDate day = picks(shop.context().db).busiestDay;
        const ReceivingNumbers numbers(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            qint64 next = 0;
            switch (number) {
                case Number::Receipt:
                    next = numbers.nextReceiptNumber();
                    break;
                case Number::Serial:
                    // The day's count after its six-digit date.
                    next = numbers.nextSerialNumber(day).mid(6).toLongLong();
                    break;
                case Number::Detail:
                    next = numbers.nextDetailId();
                    break;
            }
            state.SetIterationTime(seconds(timer));
            // A shop with receipts never starts again at the first number.
            if (next <= 1) {
                state.SkipWithError("the number was not read from the shop");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

template <class Fn>
void registerCase(const std::string& name, Fn fn, int iterations, int repetitions) {
    benchmark::RegisterBenchmark(name.c_str(), fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(BenchTable::smoke() ? 1 : iterations)
        ->Repetitions(BenchTable::repetitions(repetitions));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const QString& typed : {QStringLiteral("张"), QStringLiteral("王芳")}) {
        registerCase(
            searchName(typed),
            [typed](benchmark::State& s) {
                walkInSearch(s, [typed](Connection&) { return typed; });
            },
            20, 5);
        BenchTable::setBudget(searchName(typed), "100 ms");
    }
    registerCase(
        kPhoneFragment, [](benchmark::State& s) { walkInSearch(s, phoneFragment); }, 20, 5);
    BenchTable::setBudget(kPhoneFragment, "100 ms");
    registerCase(
        kEveryPair,
        [](benchmark::State& s) { walkInSearch(s, [](Connection&) { return QString(); }); }, 20, 5);
    BenchTable::setBudget(kEveryPair, "report");

    registerCase(kPhoneOf, phoneOf, 200, 5);
    BenchTable::setBudget(kPhoneOf, "20 ms");
    registerCase(kNameOf, nameOf, 200, 5);
    BenchTable::setBudget(kNameOf, "20 ms");

    for (const auto& [name, number] :
         {std::pair{kReceipt, Number::Receipt}, std::pair{kSerial, Number::Serial},
          std::pair{kDetail, Number::Detail}}) {
        const Number n = number;
        registerCase(
            name, [n](benchmark::State& s) { nextNumber(s, n); }, 200, 5);
        BenchTable::setBudget(name, "20 ms");
    }
    return BenchTable::runAndPrint(argc, argv);
}
