// The return desk on the ten-year shop: each exact search (by the numbers, card,
// name, phone and tag of the newest open item), all open items, a month of receiving
// dates and a fuzzy search for a part of a name, each read to its last row with its
// notices.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "orders/returns/returndesksearch.h"
#include "platform/db/sqlvalues.h"
#include "shopcopy.h"

namespace {

// One value per case in kCases; runSearch turns each into a single search, the six exact kinds
// each reading one field of the item newestOpenItem finds.
enum class Kind { Receipt, Serial, Card, Name, Phone, Tag, AllOpen, Month, FuzzyName };

// Pairs a kind with the name it is registered under in main and the budget text handed to
// BenchTable::setBudget for that name.
struct Case {
    Kind kind;
    const char* name;
    const char* budget;
};

// Each entry becomes one timed case of 20 iterations and 5 repetitions; only the fuzzy name search
// gets the wider 100 ms budget.
const Case kCases[] = {
    {Kind::Receipt, "return desk exact search, receipt number", "20 ms"},
    {Kind::Serial, "return desk exact search, serial number", "20 ms"},
    {Kind::Card, "return desk exact search, card", "20 ms"},
    {Kind::Name, "return desk exact search, customer name", "20 ms"},
    {Kind::Phone, "return desk exact search, phone", "20 ms"},
    {Kind::Tag, "return desk exact search, tag", "20 ms"},
    {Kind::AllOpen, "return desk all open items", "20 ms"},
    {Kind::Month, "return desk receiving dates, one month", "20 ms"},
    {Kind::FuzzyName, "return desk fuzzy search, part of a name", "100 ms"},
};

// Made on the first call and kept for the whole process, so every case opens its own BenchShop on
// one folder; the first call comes before any timed loop, in returnDeskSearch.
ShopCopy& readCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The newest open item still in the shop, as the desk would look it up.
struct OpenItem {
    QString receipt, serial, card, name, phone, tag;
    QDate received;
};

// Picks the row with the largest receipt number among those passing the filter; name, card and tag
// must be non-empty so their exact searches have a value, while the phone is not filtered and may
// be empty.
OpenItem newestOpenItem(Connection& db) {
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT \"收衣单号\", \"流水号\", \"会员卡号\", \"顾客姓名\", \"联系电话\", \"衣架\", "
        "\"收衣日期\" FROM \"收衣明细\" WHERE \"取走\" = 0 AND \"撤单标志\" = '否' AND "
        "\"顾客姓名\" <> '' AND \"会员卡号\" <> '' AND \"衣架\" <> '' "
        "ORDER BY \"收衣单号\" DESC LIMIT 1"));
    // With no such row the case reports this message as its error before anything is timed.
    if (!q.next()) throw std::runtime_error("the shop has no open item with a card and a tag");
    // Values are taken by position in the SELECT list: receipt, serial, card, name, phone, tag,
    // then the receiving date converted by SqlValues.
    return {q.value(0).toString(),        q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),        q.value(4).toString(), q.value(5).toString(),
            SqlValues::toDate(q.value(6))};
}

// Keeps no state: each call is one search on the shared ReturnDeskSearch, so the timed span is
// exactly that call.
ReturnDeskSearch::Result runSearch(const ReturnDeskSearch& search, Kind kind,
                                   const OpenItem& item) {
    switch (kind) {
        case Kind::Receipt:
            // Receipt and serial numbers go through the same ByNumber search; only the value
            // passed differs.
            return search.exact(ReturnDeskSearch::ByNumber, item.receipt);
        case Kind::Serial:
            return search.exact(ReturnDeskSearch::ByNumber, item.serial);
        case Kind::Card:
            return search.exact(ReturnDeskSearch::ByCard, item.card);
        case Kind::Name:
            return search.exact(ReturnDeskSearch::ByName, item.name);
        case Kind::Phone:
            return search.exact(ReturnDeskSearch::ByPhone, item.phone);
        case Kind::Tag:
            return search.exact(ReturnDeskSearch::ByTag, item.tag);
        case Kind::AllOpen:
            return search.allOpen();
        case Kind::Month:
            // The range ends on the item's own receiving date; a date on the 15th gives a range
            // starting on the 15th of the month before.
            return search.received(item.received.addMonths(-1), item.received);
        case Kind::FuzzyName:
            // Only the name's last character is passed; the name cannot be empty here because
            // newestOpenItem filtered out empty names.
            return search.fuzzy(ReturnDeskSearch::ByName, item.name.right(1));
    }
    // Reached only for a value that matches no enumerator; the empty Result then ends the case
    // through the empty-rows check.
    return {};
}

// Opening the shop, finding the item and building the search all stay outside the loop; only
// runSearch is timed, through SetIterationTime.
void returnDeskSearch(benchmark::State& state, Kind kind) {
    try {
        BenchShop shop(readCopy().folder());
        const OpenItem item = newestOpenItem(shop.context().db);
        const ReturnDeskSearch search(shop.context());
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const ReturnDeskSearch::Result result = runSearch(search, kind, item);
            state.SetIterationTime(BenchTable::seconds(timer));
            // A search that finds nothing stops the case at its first iteration and marks it
            // skipped, so no empty search is ever timed.
            if (result.rows.isEmpty()) {
                state.SkipWithError("the search listed no item");
                break;
            }
        }
    } catch (const std::exception& e) {
        // Exceptions from opening the shop or finding the item end only this case, with their
        // message, and the run goes on.
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const Case& c : kCases) {
        const Kind kind = c.kind;
        // The kind is captured by value, so each registered lambda keeps its own case.
        BenchTable::registerTimed(
            c.name, [kind](benchmark::State& s) { returnDeskSearch(s, kind); }, 20, 5);
        BenchTable::setBudget(c.name, c.budget);
    }
    return BenchTable::runAndPrint(argc, argv);
}
