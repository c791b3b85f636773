// Goods on the ten-year shop: the stock list's search as the operator types (a code
// fragment, a name character, the text cleared) and the add-stock save with its floor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "goods/stock/goodscatalogue.h"
#include "goods/stock/intakeentry.h"
#include "goods/stock/stockintake.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/sys/decimaltext.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shopcopy.h"

namespace {

// The save benchmark's base name. The floor variant registers under this name plus
// BenchTable::kFloorSuffix, and only this base name gets a budget.
const char* const kAddStock = "add-stock save, listed goods";

// Each value is registered as its own search benchmark.
enum class Typed { CodeFragment, NameCharacter, Nothing };

// The trailing empty return covers only values outside the enum.
std::string searchName(Typed typed) {
    switch (typed) {
        case Typed::CodeFragment:
            return "stock search keystroke, code fragment";
        case Typed::NameCharacter:
            return "stock search keystroke, name character";
        case Typed::Nothing:
            return "stock search keystroke, empty text";
    }
    return {};
}

// The searches share one copy; the saves have one of their own. The first open
// brings a copy to the program's schema, so it is made once, outside the timing.
ShopCopy& readCopy() {
    // Made on the first call and kept until exit, so later benchmarks and repetitions reuse the
    // copy that was already brought up to date.
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// Kept apart from readCopy's copy, so the rows the saves keep adding never change what the
// searches list or total.
ShopCopy& writeCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The goods listed first.
GoodsRow listedGoods(Connection& db) {
    // The row with the lowest id. If the table is empty, the scalar converts to an empty code, and
    // the check below throws.
    const QString code =
        db.scalar(QStringLiteral("SELECT \"商品编号\" FROM \"商品管理\" ORDER BY \"id\" LIMIT 1"))
            .toString();
    // Either an empty code or a failed lookup throws. The benchmarks catch this and turn it into a
    // skip.
    const std::optional<GoodsRow> row = GoodsCatalogue::find(db, code);
    if (code.isEmpty() || !row) throw std::runtime_error("the shop lists no goods");
    return *row;
}

QString searchText(Connection& db, Typed typed) {
    const GoodsRow goods = listedGoods(db);
    switch (typed) {
        case Typed::CodeFragment:
            // Four characters from the middle of the code. For a ten-character code, mid(3, 4)
            // takes characters 3 to 6.
            return goods.code.mid(goods.code.size() / 2 - 2, 4);
        case Typed::NameCharacter:
            return goods.name.left(1);
        case Typed::Nothing:
            // The cleared box: an empty search text.
            return {};
    }
    return {};
}

// One keystroke: the list read again in name order to its last row, and its totals.
void stockSearch(benchmark::State& state, Typed typed) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        // Chosen once before the timed loop, so each iteration repeats the same keystroke.
        const QString text = searchText(db, typed);
        BoundQueryModel model(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // Timing runs from building the search, through every fetchMore until canFetchMore is
            // false, to the totals query. Each iteration therefore measures a full list load, not
            // only the model's first batch.
            const GoodsCatalogue::Search search = GoodsCatalogue::search(text);
            model.setStatement(search.sql, search.values,
                               quoteIdentifier(GoodsCatalogue::listOrder()));
            while (model.canFetchMore()) model.fetchMore();
            const GoodsCatalogue::Totals totals = GoodsCatalogue::totals(db, search);
            state.SetIterationTime(BenchTable::seconds(timer));
            benchmark::DoNotOptimize(totals);
            // A search that lists nothing would be timing an empty query, so the run is marked
            // failed instead of reported.
            if (model.rowCount() == 0) {
                state.SkipWithError("the search listed no goods");
                break;
            }
        }
    } catch (const std::exception& e) {
        // Any exception, such as the shop listing no goods, skips this benchmark with its message
        // without stopping the other registrations.
        state.SkipWithError(e.what());
    }
}

QDate lastDay(Connection& db) {
    // If the detail table has no rows, or toDate cannot read the maximum, the date is invalid and
    // the fixed date is used instead.
    const QDate last =
        SqlValues::toDate(db.scalar(QStringLiteral("SELECT MAX(\"收衣日期\") FROM \"收衣明细\"")));
    return last.isValid() ? last : QDate(2025, 6, 30);
}

// Each save takes one more of the same goods in at their own prices.
void addStock(benchmark::State& state) {
    try {
        BenchShop shop(writeCopy().folder());
        Connection& db = shop.context().db;
        const GoodsRow goods = listedGoods(db);
        // The entry as an operator would type it: the goods' own cost and sale prices as text, a
        // quantity of 1, one empty field and the last receipt date.
        const IntakeEntry typed{goods.code,
                                goods.name,
                                goods.unit,
                                DecimalText::format(goods.costPrice),
                                DecimalText::format(goods.salePrice),
                                QStringLiteral("1"),
                                QString(),
                                lastDay(db)};
        StockIntake intake(shop.context());
        for (auto _ : state) {
            // Copied inside the loop so every save starts from the same typed entry, whatever
            // addStock does to the one it is given.
            IntakeEntry entry = typed;
            QElapsedTimer timer;
            timer.start();
            const StockIntake::Result result = intake.addStock(entry);
            state.SetIterationTime(BenchTable::seconds(timer));
            // A refused save leaves its reason as the quiet prompt's last message, and that
            // message becomes the skip reason.
            if (!result.outcome.done()) {
                state.SkipWithError(qPrintable(shop.prompt().last));
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The intake row and the goods row written with the raw sqlite3 API in one
// transaction.
void addStockFloor(benchmark::State& state) {
    try {
        // Goods and date are read through a BenchShop that closes at the end of the block, before
        // the raw connection below opens the same file.
        GoodsRow goods;
        QDate day;
        {
            BenchShop shop(writeCopy().folder());
            goods = listedGoods(shop.context().db);
            day = lastDay(shop.context().db);
        }
        const std::string code = goods.code.toStdString();
        const std::string name = goods.name.toStdString();
        const std::string unit = goods.unit.toStdString();
        const std::string date = SqlValues::date(day).toStdString();
        // Rows are signed with the administrator code, the same code BenchShop logs in with.
        const std::string clerk = Session::kAdministratorCode.toStdString();
        RawDatabase db(writeCopy().databaseFile().toStdString());
        db.applyProgramPragmas();
        RawStatement insert(
            db.handle(),
            R"(INSERT INTO "商品入库记录" ("商品编号", "总进价", "总售价", "商品名称", "单位", "进价", "售价", "数量", "日期", "经手人", "备注") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
        RawStatement update(
            db.handle(),
            R"(UPDATE "商品管理" SET "进价" = ?, "售价" = ?, "商品名称" = ?, "单位" = ?, "数量" = ROUND(COALESCE("数量", 0) + ?, 6) WHERE "商品编号" = ?)");
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // BEGIN IMMEDIATE takes the write lock at the start rather than at the first write.
            // Both statements then land in one commit.
            db.exec("BEGIN IMMEDIATE");
            // Bound in column order. Because the quantity is 1, the same costPrice and salePrice
            // fill both the total and the unit price columns.
            insert.bind(1, code)
                .bind(2, goods.costPrice)
                .bind(3, goods.salePrice)
                .bind(4, name)
                .bind(5, unit)
                .bind(6, goods.costPrice)
                .bind(7, goods.salePrice)
                .bind(8, 1.0)
                .bind(9, date)
                .bind(10, clerk)
                .bind(11, "")
                .run();
            update.bind(1, goods.costPrice)
                .bind(2, goods.salePrice)
                .bind(3, name)
                .bind(4, unit)
                .bind(5, 1.0)
                .bind(6, code)
                .run();
            db.exec("COMMIT");
            // Time stops only after COMMIT, so the commit itself is part of each iteration's time.
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const Typed typed : {Typed::CodeFragment, Typed::NameCharacter, Typed::Nothing}) {
        const std::string name = searchName(typed);
        // With UseManualTime, only the SetIterationTime values are reported, so opening the shop
        // and building the search text stay out of the result. Smoke mode runs a single iteration.
        benchmark::RegisterBenchmark(name.c_str(), stockSearch, typed)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(BenchTable::smoke() ? 1 : 50)
            ->Repetitions(BenchTable::repetitions(5));
        BenchTable::setBudget(name, "20 ms");
    }
    for (const auto& [name, fn] :
         {std::pair{std::string(kAddStock), &addStock},
          std::pair{std::string(kAddStock) + BenchTable::kFloorSuffix, &addStockFloor}})
        benchmark::RegisterBenchmark(name.c_str(), fn)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(BenchTable::smoke() ? 1 : 20)
            ->Repetitions(BenchTable::repetitions(5));
    // Set once on the base name and never on the floor name.
    BenchTable::setBudget(kAddStock, "10 ms");
    return BenchTable::runAndPrint(argc, argv);
}
