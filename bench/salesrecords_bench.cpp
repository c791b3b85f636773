// Sales and intake records on the ten-year shop: the sales query as the window opens
// (both combo boxes, every date, the footer and the profit), one day, one goods and
// one customer; the return of a member's line beside its raw floor; the intake
// records as their window opens.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchshop.h"
#include "benchtable.h"
#include "goods/records/goodsreturn.h"
#include "goods/records/intakerecords.h"
#include "goods/records/salesrecords.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shopcopy.h"

namespace {

// Registration and setBudget look cases up by these names, so a case and its budget must use the
// same constant.
const char* const kOpening = "sales records opening: combos, all dates, footer, profit";
const char* const kOneDay = "sales records, one day";
const char* const kOneGoods = "sales records, one goods";
const char* const kOneCustomer = "sales records, one customer";
const char* const kReturn = "goods return, member line";
const char* const kIntakes = "intake records opening: combo, all dates, footer";
// These two counts also size the list that returnLines picks: 2 × 20 × 5 = 200 member lines
// outside a smoke run.
constexpr int kReturnIterations = 20;
constexpr int kReturnRepetitions = 5;

// The copy is built on the first call and kept for the process. The query cases only read it, so
// every case shares one copy of the ten-year shop.
ShopCopy& readCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// This is a separate copy for the return cases, which delete lines and change stock and members.
// Keeping those writes here leaves readCopy's data unchanged for the query cases.
ShopCopy& writeCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// On an empty table an aggregate gives null, whose text is empty. That result is taken as a shop
// without goods sales and aborts the case through the caller's catch.
QString scalarText(Connection& db, const QString& sql) {
    const QString text = db.scalar(sql).toString();
    if (text.isEmpty()) throw std::runtime_error("the shop has no goods sales");
    return text;
}

enum class Query { Opening, OneDay, OneGoods, OneCustomer };

// The filter values are taken from the shop itself, so each case targets data that exists: the
// newest sale's date, goods name or member name. Opening keeps the default filter.
SalesRecords::Filter filterFor(Connection& db, Query query) {
    SalesRecords::Filter filter;
    switch (query) {
        case Query::Opening:
            break;
        case Query::OneDay: {
            // MAX gives the latest sale date. Both date members of the filter take it, so the list
            // covers a single day.
            const QDate last = SqlValues::toDate(
                scalarText(db, QStringLiteral("SELECT MAX(\"日期\") FROM \"商品销售记录\"")));
            filter = {false, last, last};
            break;
        }
        case Query::OneGoods:
            // The goods come from the line with the highest id, the newest inserted sale.
            filter.goods = scalarText(
                db, QStringLiteral("SELECT \"商品名称\" FROM \"商品销售记录\" ORDER BY \"id\" "
                                   "DESC LIMIT 1"));
            break;
        case Query::OneCustomer:
            // The customer comes from the newest line paid as a member sale.
            filter.customer = scalarText(
                db, QStringLiteral("SELECT \"会员姓名\" FROM \"商品销售记录\" WHERE \"付款方式\" = "
                                   "'会员' ORDER BY \"id\" DESC LIMIT 1"));
            break;
    }
    return filter;
}

// What 查询 reads: the list's first rows in date order, its footer and the profit;
// the window's opening fills both combo boxes first.
void salesQuery(benchmark::State& state, Query query) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        // The filter lookup runs once, outside the loop, so its queries are never part of the
        // iteration time.
        const SalesRecords::Filter filter = filterFor(db, query);
        BoundQueryModel model(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // Only the opening case pays for filling the two combo lists. DoNotOptimize keeps the
            // unused results from being dropped.
            if (query == Query::Opening) {
                benchmark::DoNotOptimize(SalesRecords::goodsNames(db));
                benchmark::DoNotOptimize(SalesRecords::customerNames(db));
            }
            const SqlStatement s = SalesRecords::list(filter);
            // The default order goes through quoteIdentifier because it is put into the SQL as an
            // identifier, not bound as a value.
            model.setStatement(s.sql, s.values, quoteIdentifier(SalesRecords::defaultOrder()));
            const BoundQueryModel::Totals footer =
                model.footerTotals({QStringLiteral("数量"), QStringLiteral("总进价"),
                                    QStringLiteral("总售价"), QStringLiteral("折后金额")});
            const double profit = SalesRecords::profit(db, filter);
            // The time is recorded before the emptiness check, so the check is not measured. With
            // manual time, only this value counts.
            state.SetIterationTime(BenchTable::seconds(timer));
            benchmark::DoNotOptimize(profit);
            // An empty list or footer would make the timing meaningless, so the case fails and the
            // loop stops.
            if (footer.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the query listed no sales");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Times the intake window's opening: the goods combo, the unfiltered list in default order, and
// footer totals over three columns.
void intakeRecords(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        BoundQueryModel model(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(IntakeRecords::goodsNames(db));
            const SqlStatement s = IntakeRecords::list({});
            model.setStatement(s.sql, s.values, quoteIdentifier(IntakeRecords::defaultOrder()));
            const BoundQueryModel::Totals footer = model.footerTotals(
                {QStringLiteral("数量"), QStringLiteral("总进价"), QStringLiteral("总售价")});
            state.SetIterationTime(BenchTable::seconds(timer));
            if (footer.count == 0 || model.rowCount() == 0) {
                state.SkipWithError("the shop has no intakes");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The member lines to take back, newest first: the first half for the program, the
// second for its floor, so that neither finds a line the other returned.
QList<qint64> returnLines() {
    // The list is cached for the process. Later calls from both return cases and from nextLine get
    // the same ids without touching the database.
    static QList<qint64> ids;
    if (!ids.isEmpty()) return ids;
    // Each half holds one case's full iteration budget: 2 lines in a smoke run, otherwise 2 × 20 ×
    // 5 = 200.
    const int wanted = 2 * (BenchTable::smoke() ? 1 : kReturnIterations * kReturnRepetitions);
    BenchShop shop(writeCopy().folder());
    // The join keeps only lines whose card number exists among the members, so a return's member
    // update finds its row.
    QSqlQuery query = shop.context().db.exec(
        QStringLiteral("SELECT s.\"id\" FROM \"商品销售记录\" s JOIN \"会员信息\" m "
                       "ON m.\"会员卡号\" = s.\"会员卡号\" WHERE s.\"付款方式\" = '会员' "
                       "ORDER BY s.\"id\" DESC LIMIT ?"),
        {wanted});
    while (query.next()) ids << query.value(0).toLongLong();
    // Releases the read statement before the transaction below writes to the same table.
    query.finish();
    if (ids.size() < wanted) throw std::runtime_error("the shop has too few member sales");
    // The generated lines carry no points; these get them as the sale writes them, so
    // that the return takes points back as it does in a shop.
    Tx tx(shop.context().db);
    // Each line gets a tenth of its discounted amount, rounded to two places, as text. An amount
    // of 57.30 stores "5.73", which the floor case parses with stod and subtracts from the
    // member's points.
    for (const qint64 id : ids)
        tx.exec(QStringLiteral("UPDATE \"商品销售记录\" SET \"备注1\" = "
                               "CAST(ROUND(\"折后金额\" / 10, 2) AS TEXT) WHERE \"id\" = ?"),
                {id});
    tx.commit();
    return ids;
}

// Hands out one half's lines in turn. With 200 ids, half 1 and three lines already taken, the
// index is 1 × 100 + 3 % 100 = 103. The modulo keeps the index inside its half.
qint64 nextLine(int half) {
    static int taken[2] = {0, 0};
    const QList<qint64> ids = returnLines();
    const int index = half * (ids.size() / 2) + taken[half]++ % (ids.size() / 2);
    return ids.at(index);
}

// The return as the button runs it: the questions (answered OK), the transaction,
// the commit and the success box.
void goodsReturn(benchmark::State& state) {
    try {
        // The lines are prepared and committed before this case opens its own shop on the same
        // copy, so that setup never falls inside the timing.
        returnLines();
        BenchShop shop(writeCopy().folder());
        GoodsReturn service(shop.context());
        for (auto _ : state) {
            const qint64 id = nextLine(0);
            QElapsedTimer timer;
            timer.start();
            // A run that is not done leaves its reason as the prompt's last message, which is
            // reported below.
            const bool returned = service.run(id).done();
            state.SetIterationTime(BenchTable::seconds(timer));
            if (!returned) {
                state.SkipWithError(qPrintable(shop.prompt().last));
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same reads and writes with the raw sqlite3 API in one transaction.
void goodsReturnFloor(benchmark::State& state) {
    try {
        // This case uses the same cached list as goodsReturn but takes the second half, so no line
        // is returned twice.
        returnLines();
        { BenchShop opened(writeCopy().folder()); }
        RawDatabase db(writeCopy().databaseFile().toStdString());
        db.applyProgramPragmas();
        // Every statement is prepared once, outside the loop. Each iteration only binds, steps and
        // resets them.
        RawStatement line(
            db.handle(),
            R"(SELECT "商品编号", "数量", "折后金额", "备注1", "会员卡号", "会员姓名", "日期", "时间", "经手人" FROM "商品销售记录" WHERE "id" = ?)");
        RawStatement stock(
            db.handle(),
            R"(UPDATE "商品管理" SET "数量" = ROUND(COALESCE("数量", 0) + ?, 6) WHERE "商品编号" = ?)");
        RawStatement member(
            db.handle(),
            R"(UPDATE "会员信息" SET "卡内金额" = round(coalesce("卡内金额", 0) + ?, 6), "积分" = round(coalesce("积分", 0) + ?, 6) WHERE "会员卡号" = ?)");
        RawStatement recharge(
            db.handle(),
            R"(INSERT INTO "充值记录" ("会员卡号", "姓名", "日期", "时间", "充值金额", "实收金额", "经手人", "业务员", "备注", "新卡") VALUES (?, ?, ?, ?, ?, ?, '0001', '无', '销售退货', 0))");
        RawStatement card(
            db.handle(),
            R"(INSERT INTO "会员刷卡记录" ("说明", "会员卡号", "会员姓名", "总金额", "收衣日期", "收衣时间", "收衣经手人") VALUES ('商品销售删除操作', ?, ?, ?, ?, ?, ?))");
        RawStatement points(
            db.handle(),
            R"(INSERT INTO "流水记录" ("会员卡号", "会员姓名", "增减积分", "增减原因", "备注", "日期", "时间", "经手人") VALUES (?, ?, ?, '商品退货', '商品退货', ?, ?, '0001'))");
        RawStatement remove(db.handle(), R"(DELETE FROM "商品销售记录" WHERE "id" = ?)");
        for (auto _ : state) {
            const qint64 id = nextLine(1);
            const QDateTime now = QDateTime::currentDateTime();
            // The date and time are formatted before the timer starts, so the conversion is not
            // measured.
            const std::string today = SqlValues::date(now.date()).toStdString();
            const std::string time = SqlValues::time(now.time()).toStdString();
            QElapsedTimer timer;
            timer.start();
            // IMMEDIATE takes the write lock at the start, so all the reads and writes below
            // commit together.
            db.exec("BEGIN IMMEDIATE");
            line.bind(1, std::int64_t{id});
            // No row means the id is already deleted. The throw ends the loop and skips the case.
            if (!line.step()) throw std::runtime_error("a line to return is gone");
            const std::string code = line.text(0);
            const double quantity = line.number(1);
            const double amount = line.number(2);
            const double taken = std::stod(line.text(3));
            const std::string cardNo = line.text(4);
            const std::string name = line.text(5);
            const std::string saleDate = line.text(6);
            const std::string saleTime = line.text(7);
            const std::string clerk = line.text(8);
            // Resetting here lets the select be bound again on the next iteration.
            line.reset();
            // Bind indices start at 1, while column reads start at 0. Stock goes back up by the
            // sold quantity.
            stock.bind(1, quantity).bind(2, code).run();
            // The card balance gets the amount back, and the points lose what the sale gave.
            member.bind(1, amount).bind(2, -taken).bind(3, cardNo).run();
            recharge.bind(1, cardNo)
                .bind(2, name)
                .bind(3, today)
                .bind(4, time)
                .bind(5, amount)
                .bind(6, amount)
                .run();
            // This record carries the negated amount with the original sale's date, time and
            // clerk. The recharge and points records use today's date and time.
            card.bind(1, cardNo)
                .bind(2, name)
                .bind(3, -amount)
                .bind(4, saleDate)
                .bind(5, saleTime)
                .bind(6, clerk)
                .run();
            points.bind(1, cardNo).bind(2, name).bind(3, -taken).bind(4, today).bind(5, time).run();
            // The line is deleted last, after every write that used its values.
            remove.bind(1, std::int64_t{id}).run();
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
    // Each entry gives a sales case its name, query, budget and iteration count. All of them use 5
    // repetitions.
    struct Case {
        const char* name;
        Query query;
        const char* budget;
        int iterations;
    };
    for (const Case& c :
         {Case{kOpening, Query::Opening, "300 ms", 5}, Case{kOneDay, Query::OneDay, "20 ms", 50},
          Case{kOneGoods, Query::OneGoods, "50 ms", 20},
          Case{kOneCustomer, Query::OneCustomer, "50 ms", 20}}) {
        // The query is copied out of the loop variable so the lambda keeps its own value after the
        // loop ends.
        const Query query = c.query;
        BenchTable::registerTimed(
            c.name, [query](benchmark::State& s) { salesQuery(s, query); }, c.iterations, 5);
        BenchTable::setBudget(c.name, c.budget);
    }
    BenchTable::registerTimed(kReturn, goodsReturn, kReturnIterations, kReturnRepetitions);
    // The floor case shares iterations and repetitions with the program case but gets no budget of
    // its own.
    BenchTable::registerTimed(std::string(kReturn) + BenchTable::kFloorSuffix, goodsReturnFloor,
                              kReturnIterations, kReturnRepetitions);
    BenchTable::setBudget(kReturn, "20 ms");
    BenchTable::registerTimed(kIntakes, intakeRecords, 10, 5);
    BenchTable::setBudget(kIntakes, "100 ms");
    return BenchTable::runAndPrint(argc, argv);
}
