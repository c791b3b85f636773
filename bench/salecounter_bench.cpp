// The goods sale counter on the ten-year shop: the code lookup of a scanned line, a
// keystroke of the walk-in search over the earlier sales, and the save of a ten-line
// member sale (card paid, ticket printed to the capture backend) beside its floor.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "goods/sale/goodssale.h"
#include "goods/sale/salecounter.h"
#include "goods/sale/salecountersearches.h"
#include "goods/stock/goodscatalogue.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlvalues.h"
#include "platform/print/captureprintbackend.h"
#include "platform/sys/decimaltext.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shell/common/session.h"
#include "shopcopy.h"

namespace {

const char* const kLookup = "sale counter code lookup";
const char* const kWalkIn = "sale counter walk-in search keystroke";
const char* const kSave = "goods sale save, ten-line member sale";
// Sets the number of lines in the sale, how many goods codes are fetched, and the floor's per-line
// loop; the floor's fixed debit of 25.0 is these ten lines at 2.5 each.
constexpr int kLines = 10;

// Lookups and the walk-in search share this copy; the saves use writeCopy, a ShopCopy of their
// own.
ShopCopy& readCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// memberSale and memberSaleFloor both write to this one copy, so each save runs on the rows left
// behind by earlier iterations and by the other case.
ShopCopy& writeCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// Returns the codes of the count goods with the largest ids, newest first, with the LIMIT bound as
// a parameter.
QStringList goodsCodes(Connection& db, int count) {
    QStringList codes;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT \"商品编号\" FROM \"商品管理\" ORDER BY \"id\" DESC LIMIT ?"),
        {count});
    while (q.next()) codes << q.value(0).toString();
    // Fewer rows than asked for throws, because memberSale indexes codes up to kLines - 1 and
    // codeLookup takes first().
    if (codes.size() < count) throw std::runtime_error("the shop lists too few goods");
    return codes;
}

// A member whose card is not reported lost.
QString memberCard(Connection& db) {
    // Takes the lowest-id member whose card is absent from the loss records; when nothing matches,
    // the text is empty and the next line turns that into an error.
    const QString card =
        db.scalar(QStringLiteral("SELECT \"会员卡号\" FROM \"会员信息\" WHERE \"会员卡号\" NOT IN "
                                 "(SELECT \"旧卡号\" FROM \"挂失记录\") ORDER BY \"id\" LIMIT 1"))
            .toString();
    if (card.isEmpty()) throw std::runtime_error("the shop has no member");
    return card;
}

// Times one find of a fixed code per iteration, 200 iterations per repetition as registered in
// main.
void codeLookup(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        const QString code = goodsCodes(db, 1).first();
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const std::optional<GoodsRow> row = GoodsCatalogue::find(db, code);
            state.SetIterationTime(BenchTable::seconds(timer));
            // A miss stops the case, so no failed lookup is ever timed.
            if (!row) {
                state.SkipWithError("the code was not found");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The first character of a recent customer's name: the keystroke that lists most.
void walkInSearch(benchmark::State& state) {
    try {
        BenchShop shop(readCopy().folder());
        Connection& db = shop.context().db;
        // Read once before the loop; the WHERE excludes empty names, so left(1) always yields one
        // character.
        const QString text =
            db.scalar(QStringLiteral("SELECT \"会员姓名\" FROM \"商品销售记录\" WHERE \"会员姓名\" "
                                     "<> '' ORDER BY \"id\" DESC LIMIT 1"))
                .toString()
                .left(1);
        BoundQueryModel model(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // The statement is rebuilt every iteration, so building it is timed along with the
            // query.
            const SqlStatement s = SaleCounterSearches::walkIns(text);
            model.setStatement(s.sql, s.values);
            while (model.canFetchMore()) model.fetchMore();
            state.SetIterationTime(BenchTable::seconds(timer));
            if (model.rowCount() == 0) {
                state.SkipWithError("the search listed nobody");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Each iteration fills a fresh SaleCounter outside the timer; only GoodsSale::run is timed.
void memberSale(benchmark::State& state) {
    try {
        BenchShop shop(writeCopy().folder());
        Context& context = shop.context();
        // Tickets go to this backend in place of a printer, and its jobs pile up across all
        // iterations.
        CapturePrintBackend capture;
        context.print = &capture;
        // The operator has no card password to type.
        context.settings.setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        const QStringList codes = goodsCodes(context.db, kLines);
        const QString card = memberCard(context.db);
        for (auto _ : state) {
            SaleCounter counter;
            counter.card = card;
            // The sale is dated today, like the floor's rows.
            counter.saleDate = QDate::currentDate();
            // All ten lines carry one good's code with the same fixed texts, including 2.5 twice,
            // in line with the floor's 2.5 per line.
            for (int i = 0; i < kLines; ++i)
                counter.lines[i] = {codes[i],
                                    QStringLiteral("商品"),
                                    QStringLiteral("个"),
                                    QStringLiteral("1"),
                                    QStringLiteral("2.5"),
                                    QStringLiteral("1"),
                                    QStringLiteral("2.5"),
                                    QString()};
            QElapsedTimer timer;
            timer.start();
            // A new GoodsSale is built on the same context each time; its outcome tells whether
            // the sale was saved.
            const GoodsSale::Result result = GoodsSale(context, counter).run();
            state.SetIterationTime(BenchTable::seconds(timer));
            // A refused sale ends the case, using the last prompt the shop recorded as the error
            // text.
            if (!result.outcome.done()) {
                state.SkipWithError(qPrintable(shop.prompt().last));
                break;
            }
        }
        // The captured job count is read after the loop, so the captures count as used.
        benchmark::DoNotOptimize(capture.jobs.size());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The same rows with the raw sqlite3 API: the number, the points and their ledger
// row, per line the cost price, the stock and the sale row, the debit and its row,
// and the sale's rows read back for the ticket.
void memberSaleFloor(benchmark::State& state) {
    try {
        QStringList codes;
        QString card;
        {
            // The shop is opened in its own scope only to read the codes and the card, and is
            // closed before the raw connection opens the same database file.
            BenchShop shop(writeCopy().folder());
            codes = goodsCodes(shop.context().db, kLines);
            card = memberCard(shop.context().db);
        }
        const std::string member = card.toStdString();
        const std::string date = SqlValues::date(QDate::currentDate()).toStdString();
        const std::string clerk = Session::kAdministratorCode.toStdString();
        RawDatabase db(writeCopy().databaseFile().toStdString());
        db.applyProgramPragmas();
        RawStatement number(db.handle(), R"(SELECT MAX("编号") FROM "商品销售记录")");
        RawStatement points(
            db.handle(),
            R"(UPDATE "会员信息" SET "积分" = ROUND(COALESCE("积分", 0) + ?, 6) WHERE "会员卡号" = ?)");
        RawStatement ledger(
            db.handle(),
            R"(INSERT INTO "流水记录" ("会员卡号", "会员姓名", "增减积分", "增减原因", "备注", "日期", "时间", "经手人") VALUES (?, '', ?, '商品销售积分', '商品销售积分', ?, '12:00:00', ?))");
        RawStatement cost(db.handle(), R"(SELECT "进价" FROM "商品管理" WHERE "商品编号" = ?)");
        RawStatement stock(
            db.handle(),
            R"(UPDATE "商品管理" SET "数量" = ROUND("数量" - ?, 6) WHERE "商品编号" = ?)");
        RawStatement sale(
            db.handle(),
            R"(INSERT INTO "商品销售记录" ("备注3", "备注2", "备注1", "商品编号", "时间", "付款方式", "折扣", "折后金额", "业务员", "编号", "会员卡号", "会员姓名", "总进价", "总售价", "商品名称", "单位", "进价", "售价", "数量", "日期", "经手人") VALUES ('', '', '0.25', ?, '12:00:00', '会员', '10', 2.5, '', ?, ?, '', ?, 2.5, '商品', '个', ?, 2.5, 1, ?, ?))");
        RawStatement debit(
            db.handle(),
            R"(UPDATE "会员信息" SET "卡内金额" = ROUND(COALESCE("卡内金额", 0) - ?, 6) WHERE "会员卡号" = ?)");
        RawStatement debitRow(
            db.handle(),
            R"(INSERT INTO "会员刷卡记录" ("说明", "会员卡号", "会员姓名", "总金额", "收衣日期", "收衣时间", "收衣经手人") VALUES ('刷卡销售商品:10种。', ?, '', ?, ?, '12:00:00', ?))");
        RawStatement ticket(db.handle(), R"(SELECT * FROM "商品销售记录" WHERE "编号" = ?)");
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // BEGIN IMMEDIATE takes the write lock at once, so the number read next and every
            // write after it share one transaction, committed at the end.
            db.exec("BEGIN IMMEDIATE");
            // With no sales, largest is left empty, toInt gives 0, and the next number is 1 padded
            // to ten digits.
            std::string largest = number.step() ? number.text(0) : std::string();
            number.reset();
            // Worked through: a largest number beginning 0000000041 gives 0000000042; only the
            // first ten characters are read, and the result is zero-padded to ten digits.
            const std::string next = QStringLiteral("%1")
                                         .arg(QString::fromStdString(largest).left(10).toInt() + 1,
                                              10, 10, QLatin1Char('0'))
                                         .toStdString();
            // Adds 2.5 points to the member's card, and the ledger row records the same 2.5.
            points.bind(1, 2.5).bind(2, member).run();
            ledger.bind(1, member).bind(2, 2.5).bind(3, date).bind(4, clerk).run();
            for (const QString& code : codes) {
                const std::string c = code.toStdString();
                cost.bind(1, c);
                // Gets the cost price for each code, or 0 when the code has no row; reset lets the
                // statement be stepped again for the next code.
                const double price = cost.step() ? cost.number(0) : 0;
                cost.reset();
                // Stock goes down by one for each line.
                stock.bind(1, 1.0).bind(2, c).run();
                // Parameters four and five both take the fetched cost price, and all ten rows bind
                // the same next number.
                sale.bind(1, c)
                    .bind(2, next)
                    .bind(3, member)
                    .bind(4, price)
                    .bind(5, price)
                    .bind(6, date)
                    .bind(7, clerk)
                    .run();
            }
            // The card is debited 25.0 (ten lines at 2.5), with one debit row for the whole sale.
            debit.bind(1, 25.0).bind(2, member).run();
            debitRow.bind(1, member).bind(2, 25.0).bind(3, date).bind(4, clerk).run();
            // Reads back every column of the rows under the new number, as the ticket would,
            // inside the timed transaction.
            ticket.bind(1, next);
            while (ticket.step()) benchmark::DoNotOptimize(ticket.text(0));
            ticket.reset();
            db.exec("COMMIT");
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The captured ticket is laid out with fonts, which need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchTable::registerTimed(kLookup, codeLookup, 200, BenchTable::repetitions(5));
    BenchTable::setBudget(kLookup, "5 ms");
    BenchTable::registerTimed(kWalkIn, walkInSearch, 20, BenchTable::repetitions(5));
    BenchTable::setBudget(kWalkIn, "50 ms");
    BenchTable::registerTimed(kSave, memberSale, 20, BenchTable::repetitions(5));
    // The floor is registered under the save's name plus the floor suffix with the same iteration
    // count; only the save gets a budget.
    BenchTable::registerTimed(std::string(kSave) + BenchTable::kFloorSuffix, memberSaleFloor, 20,
                              BenchTable::repetitions(5));
    BenchTable::setBudget(kSave, "50 ms");
    return BenchTable::runAndPrint(argc, argv);
}
