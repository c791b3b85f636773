// Members on the ten-year shop: the desks' card entry, the quick search as the
// operator types, the member file's filter, the member delete with its floor, the
// points ledger's queries, and the card replacement with its floor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchshop.h"
#include "benchtable.h"
#include "members/cardloss/cardreplacement.h"
#include "members/cards/lostcardcheck.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberquicksearch.h"
#include "members/points/pointsledger.h"
#include "members/records/memberdelete.h"
#include "members/records/memberlist.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shopcopy.h"

namespace {

const char* const kLookup = "member card lookup, one card";
const char* const kQuickSearch = "member quick search, partial number";
const char* const kFilter = "member file filter on card number, first page and footer";
const char* const kDelete = "member delete, one member";
const char* const kLedgerMonth = "points ledger, the last month, first page and footer";
const char* const kLedgerText =
    "points ledger, member name contains a surname, first page and footer";
const char* const kReplace = "card replacement";

constexpr int kDeleteIterations = 10;
constexpr int kDeleteRepetitions = 5;
constexpr int kReplaceIterations = 10;
constexpr int kReplaceRepetitions = 5;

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

// The replacements' own copy, so that the deletes never take a member they moved.
ShopCopy& replaceCopy() {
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
            state.SetIterationTime(BenchTable::seconds(timer));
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
            state.SetIterationTime(BenchTable::seconds(timer));
            if (found.isEmpty()) {
                state.SkipWithError("the search found no member");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The grid's statement: the filter's SELECT in the window's default order.
// The ORDER BY of a grid over these columns, as the grid hands it to its model.
QString orderBy(const QStringList& order) {
    QStringList columns;
    for (const QString& column : order) columns << quoteIdentifier(column);
    return columns.join(QStringLiteral(", "));
}

void memberFilter(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        const QString text = partialNumber(shop.context().db);
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const SqlStatement found = MemberList::filtered(QStringLiteral("会员卡号"), text);
            model.setStatement(found.sql, found.values, orderBy(MemberList::defaultOrder()));
            const BoundQueryModel::Totals totals =
                model.footerTotals({QStringLiteral("卡内金额"), QStringLiteral("积分")});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (totals.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the filter found no member");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The history window's query as the grid runs it: the first page in the ledger's
// default order and the footer's count and points.
void ledgerQuery(benchmark::State& state, const PointsLedger::Filter& filter,
                 BoundQueryModel& model) {
    const SqlStatement found = PointsLedger::statement(filter);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model.setStatement(found.sql, found.values, orderBy(PointsLedger::defaultOrder()));
        const BoundQueryModel::Totals totals = model.footerTotals({QStringLiteral("增减积分")});
        state.SetIterationTime(BenchTable::seconds(timer));
        if (totals.count == 0 || model.rowCount() == 0) {
            state.SkipWithError("the ledger query found no row");
            break;
        }
    }
}

// The month up to the shop's last day of business.
void ledgerMonth(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        const QDate last = SqlValues::toDate(
            shop.context().db.scalar(QStringLiteral("SELECT MAX(\"日期\") FROM \"流水记录\"")));
        if (!last.isValid()) throw std::runtime_error("the points ledger is empty");
        PointsLedger::Filter filter;
        filter.allDates = false;
        filter.from = last.addMonths(-1).addDays(1);
        filter.to = last;
        BoundQueryModel model(shop.context().db);
        ledgerQuery(state, filter, model);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Every row whose member name holds the surname most common in the ledger (read at
// set-up: a short shop need not have every surname), over all dates.
void ledgerText(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        PointsLedger::Filter filter;
        filter.allOther = false;
        filter.column = QStringLiteral("会员姓名");
        Connection& db = shop.context().db;
        filter.text = db.scalar(QStringLiteral("SELECT substr(\"会员姓名\", 1, 1) AS s "
                                               "FROM \"流水记录\" WHERE s <> '' GROUP BY s "
                                               "ORDER BY count(*) DESC, s LIMIT 1"))
                          .toString();
        if (filter.text.isEmpty()) throw std::runtime_error("the points ledger has no name");
        BoundQueryModel model(db);
        ledgerQuery(state, filter, model);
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

// One replacement: the member's card and the unused number it moves to.
struct Replacement {
    QString oldCard;
    QString newCard;
};

// Members whose card was never reported lost, spread like the deletes (the case the
// even ones, its floor the odd ones), each with a number no member or loss row holds.
const QList<Replacement>& replacements() {
    static QList<Replacement> planned;
    if (!planned.isEmpty()) return planned;
    const int wanted = 2 * (BenchTable::smoke() ? 1 : kReplaceIterations * kReplaceRepetitions);
    RawDatabase db(replaceCopy().databaseFile().toStdString());
    RawStatement all(db.handle(), R"(SELECT "会员卡号" FROM "会员信息" AS m WHERE NOT EXISTS )"
                                  R"((SELECT 1 FROM "挂失记录" WHERE "旧卡号" = m."会员卡号") )"
                                  R"(ORDER BY "id")");
    std::vector<std::string> members;
    while (all.step()) members.push_back(all.text(0));
    if (static_cast<int>(members.size()) < wanted)
        throw std::runtime_error("the shop has too few members to replace cards of");
    std::set<std::string> taken;
    RawStatement used(db.handle(), R"(SELECT "会员卡号" FROM "会员信息" UNION )"
                                   R"(SELECT "旧卡号" FROM "挂失记录" UNION )"
                                   R"(SELECT "新卡号" FROM "挂失记录")");
    while (used.step()) taken.insert(used.text(0));
    long long number = 30000001;
    for (int k = 0; k < wanted; ++k) {
        while (taken.count(std::to_string(number))) ++number;
        planned << Replacement{
            QString::fromStdString(
                members[members.size() * static_cast<size_t>(k) / static_cast<size_t>(wanted)]),
            QString::number(number++)};
    }
    return planned;
}

Replacement nextReplacement(int parity) {
    static int next[2] = {0, 0};
    const QList<Replacement>& planned = replacements();
    const int runs = planned.size() / 2;
    const int repetitions = BenchTable::repetitions(kReplaceRepetitions);
    const int iterations = runs / repetitions;
    const int n = next[parity]++;
    if (n >= runs) throw std::runtime_error("no member is left to replace the card of");
    const int slot = (n % iterations) * repetitions + n / iterations;
    return planned.at(2 * slot + parity);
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
                MemberDelete::deleteRows(tx, card);
                tx.commit();
            }
            state.SetIterationTime(BenchTable::seconds(timer));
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
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The replacement as 保存 runs it: the checks of the new number, the moves and the
// loss row in one transaction, the commit and the success message.
void cardReplacement(benchmark::State& state) {
    try {
        replacements();
        BenchShop shop(replaceCopy().folder());
        CardReplacement service(shop.context());
        for (auto _ : state) {
            const Replacement next = nextReplacement(0);
            QElapsedTimer timer;
            timer.start();
            const Outcome outcome = service.replace(next.oldCard, next.newCard);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (!outcome.done()) {
                state.SkipWithError(outcome.refusal().text.toStdString().c_str());
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same five moves and the loss row written with the raw sqlite3 API in one
// transaction; the member's name and balance are read before the clock starts.
void cardReplacementFloor(benchmark::State& state) {
    static const char* const kMoves[] = {
        R"(UPDATE "会员信息" SET "会员卡号" = ? WHERE "会员卡号" = ?)",
        R"(UPDATE "商品销售记录" SET "会员卡号" = ? WHERE "会员卡号" = ?)",
        R"(UPDATE "会员刷卡记录" SET "会员卡号" = ? WHERE "会员卡号" = ?)",
        R"(UPDATE "充值记录" SET "会员卡号" = ? WHERE "会员卡号" = ?)",
        R"(UPDATE "收衣明细" SET "会员卡号" = ? WHERE "会员卡号" = ?)",
    };
    try {
        replacements();
        // The shop is opened once the way the program does, so that its schema is the
        // program's.
        std::string operatorCode;
        {
            BenchShop opened(replaceCopy().folder());
            operatorCode = opened.context().session.operatorCode().toStdString();
        }
        RawDatabase db(replaceCopy().databaseFile().toStdString());
        db.applyProgramPragmas();
        std::vector<std::unique_ptr<RawStatement>> moves;
        for (const char* sql : kMoves)
            moves.push_back(std::make_unique<RawStatement>(db.handle(), sql));
        RawStatement member(
            db.handle(), R"(SELECT "会员姓名", "卡内金额" FROM "会员信息" WHERE "会员卡号" = ?)");
        RawStatement loss(db.handle(),
                          R"(INSERT INTO "挂失记录" ("旧卡号", "新卡号", "会员姓名", "原有金额", )"
                          R"("日期", "时间", "经手人") VALUES (?, ?, ?, ?, ?, ?, ?))");
        for (auto _ : state) {
            const Replacement next = nextReplacement(1);
            const std::string oldCard = next.oldCard.toStdString();
            const std::string newCard = next.newCard.toStdString();
            member.bind(1, oldCard);
            if (!member.step()) throw std::runtime_error("the member to replace is gone");
            const std::string name = member.text(0);
            const double balance = member.number(1);
            member.reset();
            const QDateTime now = QDateTime::currentDateTime();
            const std::string day = SqlValues::date(now.date()).toStdString();
            const std::string time = SqlValues::time(now.time()).toStdString();
            QElapsedTimer timer;
            timer.start();
            db.exec("BEGIN IMMEDIATE");
            for (const auto& move : moves) move->bind(1, newCard).bind(2, oldCard).run();
            loss.bind(1, oldCard).bind(2, newCard).bind(3, name).bind(4, balance);
            loss.bind(5, day).bind(6, time).bind(7, operatorCode).run();
            db.exec("COMMIT");
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchTable::registerTimed(kLookup, cardLookup, 200, 5);
    BenchTable::registerTimed(kQuickSearch, quickSearch, 20, 5);
    BenchTable::registerTimed(kFilter, memberFilter, 20, 5);
    BenchTable::registerTimed(kDelete, memberDelete, kDeleteIterations, kDeleteRepetitions);
    BenchTable::registerTimed(std::string(kDelete) + BenchTable::kFloorSuffix, memberDeleteFloor,
                              kDeleteIterations, kDeleteRepetitions);
    BenchTable::registerTimed(kLedgerMonth, ledgerMonth, 20, 5);
    BenchTable::registerTimed(kLedgerText, ledgerText, 20, 5);
    BenchTable::registerTimed(kReplace, cardReplacement, kReplaceIterations, kReplaceRepetitions);
    BenchTable::registerTimed(std::string(kReplace) + BenchTable::kFloorSuffix,
                              cardReplacementFloor, kReplaceIterations, kReplaceRepetitions);
    BenchTable::setBudget(kLookup, "1 ms");
    BenchTable::setBudget(kQuickSearch, "20 ms");
    BenchTable::setBudget(kFilter, "20 ms");
    BenchTable::setBudget(kDelete, "50 ms");
    BenchTable::setBudget(kLedgerMonth, "20 ms");
    BenchTable::setBudget(kLedgerText, "100 ms");
    BenchTable::setBudget(kReplace, "50 ms");
    return BenchTable::runAndPrint(argc, argv);
}
