// Members on the ten-year shop: the desks' card entry, the quick search as the
// operator types, the member file's filter, and the member delete with its floor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchshop.h"
#include "benchtable.h"
#include "members/cards/lostcardcheck.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberquicksearch.h"
#include "members/records/memberdelete.h"
#include "members/records/memberlist.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shopcopy.h"

namespace {

const char* const kLookup = "member card lookup, one card";
const char* const kQuickSearch = "member quick search, partial number";
const char* const kFilter = "member file filter on card number, first page and footer";
const char* const kDelete = "member delete, one member";

constexpr int kDeleteIterations = 10;
constexpr int kDeleteRepetitions = 5;

double seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The reading cases share one copy; the deletes have one of their own. The first
// open brings a copy to the program's schema, so it is made once, outside the timing.
ShopCopy& readCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

ShopCopy& writeCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The last member issued whose card was never reported lost, so that the desk's
// lookup goes on to the member row.
QString lookupCard(Connection& db) {
    const QString card =
        db.scalar(QStringLiteral("SELECT \"会员卡号\" FROM \"会员信息\" AS m WHERE NOT EXISTS "
                                 "(SELECT 1 FROM \"挂失记录\" WHERE \"旧卡号\" = m.\"会员卡号\") "
                                 "ORDER BY \"id\" DESC LIMIT 1"))
            .toString();
    if (card.isEmpty()) throw std::runtime_error("the shop has no member");
    return card;
}

// What an operator types of a number: its last four digits.
QString partialNumber(Connection& db) { return lookupCard(db).right(4); }

void cardLookup(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        const QString card = lookupCard(db);
        const LostCardCheck lost(db);
        const MemberCardLookup lookup(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const auto refusal = lost.check(card, LostCardCheck::Wording::ReuseHint);
            const MemberCardLookup::Outcome outcome =
                lookup.lookup(MemberCardLookup::Form::Tshouyi, card);
            state.SetIterationTime(seconds(timer));
            if (refusal || !std::holds_alternative<CardHolder>(outcome)) {
                state.SkipWithError("the card was not found");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void quickSearch(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        const QString text = partialNumber(shop.context().db);
        const MemberQuickSearch search(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QList<CardHolder> found = search.find(text);
            state.SetIterationTime(seconds(timer));
            if (found.isEmpty()) {
                state.SkipWithError("the search found no member");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The grid's statement: the filter's SELECT in the file's default order.
QString ordered(const QString& select) {
    QStringList columns;
    for (const QString& column : MemberList::defaultOrder()) columns << quoteIdentifier(column);
    return select + QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
}

void memberFilter(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        const QString text = partialNumber(shop.context().db);
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const MemberList::Statement found =
                MemberList::filtered(QStringLiteral("会员卡号"), text);
            model.setStatement(ordered(found.select), found.values);
            const BoundQueryModel::Totals totals =
                model.footerTotals({QStringLiteral("卡内金额"), QStringLiteral("积分")});
            state.SetIterationTime(seconds(timer));
            if (totals.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the filter found no member");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Members spread evenly over the order they joined in, read once before any delete:
// the case takes the even ones and its floor the odd ones, so that both delete
// members of the same kind and no member twice.
const QStringList& deleteCards() {
    static QStringList cards;
    if (!cards.isEmpty()) return cards;
    const int wanted = 2 * (BenchTable::smoke() ? 1 : kDeleteIterations * kDeleteRepetitions);
    RawDatabase db(writeCopy().databaseFile().toStdString());
    RawStatement all(db.handle(), R"(SELECT "会员卡号" FROM "会员信息" ORDER BY "id")");
    std::vector<std::string> members;
    while (all.step()) members.push_back(all.text(0));
    if (static_cast<int>(members.size()) < wanted)
        throw std::runtime_error("the shop has too few members to delete");
    for (int k = 0; k < wanted; ++k)
        cards << QString::fromStdString(
            members[members.size() * static_cast<size_t>(k) / static_cast<size_t>(wanted)]);
    return cards;
}

// Every repetition goes once over the whole spread (the members who joined first
// have the longest history), so that the repetitions' means agree.
QString nextDeleteCard(int parity) {
    static int next[2] = {0, 0};
    const QStringList& cards = deleteCards();
    const int runs = cards.size() / 2;
    const int repetitions = BenchTable::repetitions(kDeleteRepetitions);
    const int iterations = runs / repetitions;
    const int n = next[parity]++;
    if (n >= runs) throw std::runtime_error("no member is left to delete");
    const int slot = (n % iterations) * repetitions + n / iterations;
    return cards.at(2 * slot + parity);
}

void memberDelete(benchmark::State& state) {
    try {
        deleteCards();
        BenchShop shop(writeCopy().folder());
        for (auto _ : state) {
            const QString card = nextDeleteCard(0);
            QElapsedTimer timer;
            timer.start();
            {
                Tx tx(shop.context().db);
                MemberDelete::apply(tx, card);
                tx.commit();
            }
            state.SetIterationTime(seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same deletes written with the raw sqlite3 API in one transaction.
void memberDeleteFloor(benchmark::State& state) {
    static const char* const kDeletes[] = {
        R"(DELETE FROM "充值记录" WHERE "会员卡号" = ?)",
        R"(DELETE FROM "挂失记录" WHERE "旧卡号" = ?)",
        R"(DELETE FROM "会员刷卡记录" WHERE "会员卡号" = ?)",
        R"(DELETE FROM "商品销售记录" WHERE "会员卡号" = ?)",
        R"(DELETE FROM "收衣明细" WHERE "会员卡号" = ?)",
        R"(DELETE FROM "会员信息" WHERE "会员卡号" = ?)",
    };
    try {
        deleteCards();
        // The shop is opened once the way the program does, so that its schema is the
        // program's.
        { BenchShop opened(writeCopy().folder()); }
        RawDatabase db(writeCopy().databaseFile().toStdString());
        db.applyProgramPragmas();
        std::vector<std::unique_ptr<RawStatement>> deletes;
        for (const char* sql : kDeletes)
            deletes.push_back(std::make_unique<RawStatement>(db.handle(), sql));
        for (auto _ : state) {
            const std::string card = nextDeleteCard(1).toStdString();
            QElapsedTimer timer;
            timer.start();
            db.exec("BEGIN IMMEDIATE");
            for (const auto& remove : deletes) remove->bind(1, card).run();
            db.exec("COMMIT");
            state.SetIterationTime(seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void registerCase(const std::string& name, void (*fn)(benchmark::State&), int iterations,
                  int repetitions) {
    benchmark::RegisterBenchmark(name.c_str(), fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(BenchTable::smoke() ? 1 : iterations)
        ->Repetitions(BenchTable::repetitions(repetitions));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    registerCase(kLookup, cardLookup, 200, 5);
    registerCase(kQuickSearch, quickSearch, 20, 5);
    registerCase(kFilter, memberFilter, 20, 5);
    registerCase(kDelete, memberDelete, kDeleteIterations, kDeleteRepetitions);
    registerCase(std::string(kDelete) + BenchTable::kFloorSuffix, memberDeleteFloor,
                 kDeleteIterations, kDeleteRepetitions);
    BenchTable::setBudget(kLookup, "1 ms");
    BenchTable::setBudget(kQuickSearch, "20 ms");
    BenchTable::setBudget(kFilter, "20 ms");
    BenchTable::setBudget(kDelete, "50 ms");
    return BenchTable::runAndPrint(argc, argv);
}
