// The receiving desk on the ten-year shop: the walk-in customers' search as the
// operator types, the phone of a name and the name of a phone, and the three next
// numbers the desk shows when it opens; the save of a member's paid order with its
// floor, and a new photo id.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTime>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "benchshop.h"
#include "benchtable.h"
#include "members/points/linepricing.h"
#include "orders/photos/receivingphotos.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivinglines.h"
#include "orders/receiving/receivingnumbers.h"
#include "orders/receiving/receivingsave.h"
#include "orders/receiving/walkincustomers.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlvalues.h"
#include "rawdatabase.h"
#include "rawstatement.h"
#include "shell/settings/cardrules.h"
#include "shell/settings/ticketsettings.h"
#include "shopcopy.h"

namespace {

// Each name is both the registered case and the key that setBudget uses later, so a case and its
// budget line up only when they share the same pointer's text.
const char* const kEveryPair = "walk-in search, empty text, first page";
const char* const kPhoneFragment = "walk-in search, phone fragment";
const char* const kCommonName = "walk-in search, the commonest full name";
const char* const kPhoneOf = "walk-in phone of a common name";
const char* const kNameOf = "walk-in name of a common phone";
const char* const kReceipt = "next receipt number";
const char* const kSerial = "next serial number, busiest day";
const char* const kDetail = "next item row id";
const char* const kSave = "receiving save, member paying, 10 lines";
const char* const kPhotoId = "new photo id";

// One saved order has ten lines. The same count drives fillDesk, saveTag, the card top-up and the
// floor's totals, so the case and its floor write orders of the same size.
constexpr int kSaveLines = 10;
// The save's iterations and repetitions go to registerTimed for both the case and its floor.
// saveRuns multiplies them to size the card top-up.
constexpr int kSaveIterations = 20;
constexpr int kSaveRepetitions = 5;
// At 20 a line, a ten-line order totals 200. The desk receives it as the text QString::number(20),
// which is "20".
constexpr double kLinePrice = 20;

// For the typed text 张, this gives: walk-in search, "张". main calls it twice with the same text,
// so the registered name and the budget key match.
std::string searchName(const QString& text) {
    return "walk-in search, \"" + text.toStdString() + "\"";
}

// Every case reads; one copy serves them all. The first open brings it to the
// program's schema, so it is made once, outside the timing.
ShopCopy& sharedCopy() {
    // Built on the first call, which happens in a case's setup before its timing loop. It then
    // lives until the program ends, so every read case reuses the same folder.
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

// The column name fills all three %1 places. Empty strings are left out of the grouping, so a
// column where most rows are blank still yields a real value.
QString mostRows(Connection& db, const char* column) {
    const QString sql = QStringLiteral(
                            "SELECT \"%1\" FROM \"收衣明细\" WHERE \"%1\" <> '' "
                            "GROUP BY \"%1\" ORDER BY count(*) DESC LIMIT 1")
                            .arg(QString::fromUtf8(column));
    return db.scalar(sql).toString();
}

// The result is kept only after every check passes. If the query throws, found stays null and the
// next case reads again.
const Picks& picks(Connection& db) {
    static std::unique_ptr<Picks> found;
    if (found) return *found;
    Picks p;
    p.name = mostRows(db, "顾客姓名");
    p.phone = mostRows(db, "联系电话");
    p.busiestDay = SqlValues::toDate(
        db.scalar(QStringLiteral("SELECT \"收衣日期\" FROM \"收衣明细\" GROUP BY \"收衣日期\" "
                                 "ORDER BY count(*) DESC LIMIT 1")));
    // The phone needs at least seven characters because phoneFragment takes characters 3 to 6. For
    // example, 13812345678 gives 1234.
    if (p.name.isEmpty() || p.phone.size() < 7 || !p.busiestDay.isValid())
        throw std::runtime_error("the shop has no receipts");
    found = std::make_unique<Picks>(p);
    return *found;
}

// What an operator types of a phone: four digits from its middle.
QString phoneFragment(Connection& db) { return picks(db).phone.mid(3, 4); }
// The full name as stored, so the search is matched against the commonest exact name.
QString commonName(Connection& db) { return picks(db).name; }

// What the desk does on each change of the search text: the search's statement into
// the result grid, which fetches its first rows (the grid has no footer).
void walkInSearch(benchmark::State& state, const std::function<QString(Connection&)>& text) {
    // Any exception from opening the shop, from picks or from the search marks this case as
    // skipped rather than ending the whole program.
    try {
        BenchShop shop(sharedCopy().folder());
        // The text is worked out before the loop, so the picks queries that a first call runs are
        // never timed.
        const QString typed = text(shop.context().db);
        // One model serves every iteration. Each setStatement replaces the previous statement, and
        // the timing covers building the statement, binding it and the rowCount that fetches the
        // first rows.
        BoundQueryModel model(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const SqlStatement s = WalkInCustomers::search(typed);
            model.setStatement(s.sql, s.values);
            const int shown = model.rowCount();
            state.SetIterationTime(BenchTable::seconds(timer));
            // An empty result would time a fetch of nothing, so the case stops and reports it
            // instead of recording a misleading figure.
            if (shown == 0) {
                state.SkipWithError("the search found no customer");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The name comes from picks and the lookup object is built before the loop. Only phoneOf itself is
// inside the timer.
void phoneOf(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        const QString name = picks(shop.context().db).name;
        const WalkInCustomers customers(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QString phone = customers.phoneOf(name);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (phone.isEmpty()) {
                state.SkipWithError("the name has no phone");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The mirror of phoneOf: the commonest phone is looked up, and an empty name ends the case with an
// error.
void nameOf(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        const QString phone = picks(shop.context().db).phone;
        const WalkInCustomers customers(shop.context().db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QString name = customers.nameOf(phone);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (name.isEmpty()) {
                state.SkipWithError("the phone has no name");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Selects which of the three ReceivingNumbers calls a registered case times. main makes one case
// for each value.
enum class Number { Receipt, Serial, Detail };

void nextNumber(benchmark::State& state, Number number) {
    try {
        BenchShop shop(sharedCopy().folder());
        // The busiest day is used so that the serial-number lookup works through the largest set
        // of rows sharing one date prefix.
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
            state.SetIterationTime(BenchTable::seconds(timer));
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

// A default-constructed ReceivingLines is passed on every iteration. Each pass asks newId for one
// fresh id on the shared copy.
void newPhotoId(benchmark::State& state) {
    try {
        BenchShop shop(sharedCopy().folder());
        const ReceivingLines lines;
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const QString id = ReceivingPhotos::newId(shop.context(), lines);
            state.SetIterationTime(BenchTable::seconds(timer));
            if (id.isEmpty()) {
                state.SkipWithError("no photo id was made");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The saves write; they have a copy of their own, shared by the case and its floor.
ShopCopy& saveCopy() {
    // The saves use a copy separate from sharedCopy, so their writes never change the rows that
    // the read cases look up.
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

int saveRuns() {
    // In smoke mode one save suffices. Otherwise it is 20 times the repetition count; if
    // repetitions(5) returns 5, that is 100 saves per case.
    return BenchTable::smoke() ? 1 : kSaveIterations * BenchTable::repetitions(kSaveRepetitions);
}

// The member who pays, read once before any save: the richest whose card was never
// reported lost, topped up (outside the timing) so that the case and its floor both
// pay every order from the card without a cash top-up. The free tags the lines hang
// on: the case takes the first half, the floor the second, each going round again
// when its half runs out.
struct SavePicks {
    std::string card;
    std::string name;
    std::string phone;
    std::vector<std::string> tags;
    double linePoints = 0;  // the points of a line at the list price
};

// Cached after the first full success. A throw leaves found null, so the next call starts again.
const SavePicks& savePicks() {
    static std::unique_ptr<SavePicks> found;
    if (found) return *found;
    SavePicks p;
    {
        // The braces end the program-side shop before the raw connection below opens the same
        // file.
        BenchShop opened(saveCopy().folder());
        // computeLinePoints returns an optional text. With no value the line earns 0 points.
        p.linePoints =
            LinePricing::computeLinePoints(opened.context().db, QString::number(kLinePrice))
                .value_or(QStringLiteral("0"))
                .toDouble();
    }
    RawDatabase db(saveCopy().databaseFile().toStdString());
    // Skips any member whose card number appears as an old card in the loss records, then takes
    // the highest balance.
    RawStatement member(db.handle(),
                        R"(SELECT "会员卡号", coalesce("会员姓名", ''), coalesce("联系电话", '')
                           FROM "会员信息" AS m WHERE NOT EXISTS
                           (SELECT 1 FROM "挂失记录" WHERE "旧卡号" = m."会员卡号")
                           ORDER BY "卡内金额" DESC LIMIT 1)");
    // No row means there is no eligible member, and both save cases will skip with this message.
    if (!member.step()) throw std::runtime_error("the shop has no member");
    p.card = member.text(0);
    p.name = member.text(1);
    p.phone = member.text(2);
    // Resets the read statement before the update below writes to the same table.
    member.reset();
    RawStatement topUp(db.handle(),
                       R"(UPDATE "会员信息" SET "卡内金额" = coalesce("卡内金额", 0) + ?
                          WHERE "会员卡号" = ?)");
    // The amount covers both halves: 2 × runs × 10 lines × 20. With 100 runs that is 40000, and
    // each save of either case debits 200.
    topUp.bind(1, 2.0 * saveRuns() * kSaveLines * kLinePrice).bind(2, p.card).run();
    // Ordering by id keeps the list and its two halves identical from one run to the next.
    RawStatement tags(db.handle(),
                      R"(SELECT "鞋牌" FROM "鞋牌" WHERE "状态1" = 0 AND "状态2" = 0
                         ORDER BY "id")");
    while (tags.step()) p.tags.push_back(tags.text(0));
    // Each half must hold at least ten tags, so a single order never reuses a tag across its own
    // lines.
    if (static_cast<int>(p.tags.size()) < 2 * kSaveLines)
        throw std::runtime_error("the shop has too few free tags");
    found = std::make_unique<SavePicks>(p);
    return *found;
}

// The tag of line `line` of save `run` for the case (half 0) or the floor (half 1).
const std::string& saveTag(int half, int run, int line) {
    const std::vector<std::string>& tags = savePicks().tags;
    const size_t size = tags.size() / 2;
    const size_t n = (static_cast<size_t>(run) * kSaveLines + static_cast<size_t>(line)) % size;
    return tags[static_cast<size_t>(half) * size + n];
}

// What the operator does before 保存: the member's card, then ten lines.
void fillDesk(ReceivingDesk& desk, int run) {
    // The card is set and entered before any line is added. The desk then knows the paying member
    // when each line is added.
    desk.customer().card = QString::fromStdString(savePicks().card);
    desk.enterCard();
    // Every entry field is set again before addLine, so each of the ten lines is identical apart
    // from its tag, which comes from half 0.
    for (int line = 0; line < kSaveLines; ++line) {
        desk.entry().service = QStringLiteral("干洗");
        desk.entry().item = QStringLiteral("西服");
        desk.entry().price = QString::number(kLinePrice);
        desk.entry().quantity = QStringLiteral("1");
        desk.entry().colour = QStringLiteral("黑");
        desk.entry().remarks = QStringLiteral("污渍");
        desk.entry().tag = QString::fromStdString(saveTag(0, run, line));
        desk.addLine();
    }
}

void receivingSave(benchmark::State& state) {
    try {
        // Called first, so the top-up and the tag list are in the file before this case's shop
        // opens.
        savePicks();
        BenchShop shop(saveCopy().folder());
        Context& context = shop.context();
        // Both settings are changed on the context before the desk and the save are built from it.
        context.settings.setText(CardRules::kPasswordRequired, QStringLiteral("否"));
        context.settings.setText(TicketSettings::kCamera, QStringLiteral("否"));
        // The ticket is declined.
        shop.prompt().ok = false;
        ReceivingDesk desk(context);
        desk.reset();
        // Static, so the count carries across repetitions and every save picks fresh tags,
        // matching the runs that saveRuns pays for.
        static int run = 0;
        for (auto _ : state) {
            // Filling the desk happens before the timer starts. Only ReceivingSave::run is
            // measured.
            fillDesk(desk, run++);
            QElapsedTimer timer;
            timer.start();
            const ReceivingSave::Result result = ReceivingSave(context, desk).run();
            state.SetIterationTime(BenchTable::seconds(timer));
            // When the save is not done, the prompt's last message is attached to the error, so
            // the table shows why.
            if (!result.outcome.done()) {
                state.SkipWithError(
                    ("the order was not saved: " + shop.prompt().last.toStdString()).c_str());
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Formats the current date. The floor uses it for the stored date and for the serial prefix.
std::string today(const char* format) {
    return QDate::currentDate().toString(QString::fromLatin1(format)).toStdString();
}

// The same rows as the save writes, with the raw sqlite3 API in one transaction: the
// points and their 流水记录 row, the next numbers, 收衣单, each line's tag, number,
// 收衣明细 row (its triggers count its 散客 pair), the debit and its 会员刷卡记录 row, and
// the reserved tags released.
void receivingSaveFloor(benchmark::State& state) {
    try {
        const SavePicks& p = savePicks();
        // The floor opens the save copy's file directly and takes the same member and tags from
        // savePicks.
        RawDatabase db(saveCopy().databaseFile().toStdString());
        db.applyProgramPragmas();
        // Every statement is prepared once before the loop, so each iteration times only binding,
        // stepping and the transaction.
        RawStatement points(db.handle(),
                            R"(UPDATE "会员信息" SET "积分" = round(coalesce("积分", 0) + ?, 6)
                               WHERE "会员卡号" = ?)");
        RawStatement ledger(db.handle(),
                            R"(INSERT INTO "流水记录" ("会员卡号", "会员姓名", "增减积分",
                               "增减原因", "备注", "日期", "时间", "经手人")
                               VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
        RawStatement receipt(db.handle(), R"(SELECT max("收衣单号") FROM "收衣单")");
        // The two bounds select serials that begin with today's prefix. Characters from the
        // seventh onward are read as the day's count.
        RawStatement serial(db.handle(),
                            R"(SELECT max(CAST(substr("流水号", 7) AS INTEGER)) FROM "收衣明细"
                               WHERE "流水号" >= ? AND "流水号" < ?)");
        RawStatement detail(db.handle(), R"(SELECT max("id") FROM "收衣明细")");
        RawStatement header(db.handle(),
                            R"(INSERT INTO "收衣单" ("收衣单号", "收衣经手人") VALUES (?, ?))");
        RawStatement tag(db.handle(),
                         R"(UPDATE "鞋牌" SET "状态1" = 1, "状态2" = 1 WHERE "鞋牌" = ?)");
        RawStatement item(
            db.handle(),
            R"(INSERT INTO "收衣明细" ("id", "优惠", "备注2", "付款卡号", "付款姓名", "备注4",
               "备注5", "备注1", "照片", "撤单标志", "打印序号", "打印", "流水号", "总折前价格",
               "顾客类型", "折前价格", "折扣", "数量", "总价格", "附件", "业务员", "取走",
               "预计取衣时间", "衣架", "收衣单号", "会员卡号", "顾客姓名", "联系电话", "服装类型",
               "品牌", "服装颜色", "服务项目", "价格", "备注", "收衣日期", "收衣时间",
               "收衣经手人", "付款情况")
               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,
                       ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
        RawStatement debit(
            db.handle(),
            R"(UPDATE "会员信息" SET "卡内金额" = round(coalesce("卡内金额", 0) + ?, 6)
                              WHERE "会员卡号" = ?)");
        RawStatement cardPayment(db.handle(),
                                 R"(INSERT INTO "会员刷卡记录" ("说明", "收衣单号", "会员卡号",
                                    "会员姓名", "总金额", "收衣日期", "收衣时间", "收衣经手人")
                                    VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
        RawStatement release(db.handle(),
                             R"(UPDATE "鞋牌" SET "状态1" = 0 WHERE "状态1" = 1 AND "状态2" = 0)");
        RawStatement balance(db.handle(),
                             R"(SELECT "卡内金额" FROM "会员信息" WHERE "会员卡号" = ?)");

        const std::string date = today("yyyy-MM-dd");
        const std::string prefix = today("yyMMdd");
        std::string upper = prefix;
        // The upper bound is the prefix with its last character raised by one. A final 5 becomes
        // 6, and a final 9 becomes ':', which still sorts after every digit, so the half-open
        // range covers exactly that prefix.
        upper.back() = static_cast<char>(upper.back() + 1);
        // Written as 经手人 on the ledger, header, item and card rows.
        const std::string operatorCode = Session::kAdministratorCode.toStdString();
        // Ten lines at 20 each gives 200, which is both the debit and the total on the card
        // record.
        const double total = kSaveLines * kLinePrice;
        const double linePoints = p.linePoints;
        static int run = 0;
        for (auto _ : state) {
            const int thisRun = run++;
            // The time and the balance read below are taken before the timer starts, so they are
            // not counted.
            const std::string time =
                QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
            const std::string enteredAt = date + " " + time;
            balance.bind(1, p.card);
            // The balance after the debit, read ahead of time. A card with no row gives 0.
            const double after = balance.step() ? balance.number(0) - total : 0;
            balance.reset();
            char balanceText[32];
            // %g keeps six significant digits, so 39800 prints as 39800 but 1234567 would print as
            // 1.23457e+06.
            std::snprintf(balanceText, sizeof balanceText, "%g", after);
            QElapsedTimer timer;
            timer.start();
            // IMMEDIATE takes the write lock at the start, so the max reads below and the inserts
            // that use them happen under one lock until COMMIT.
            db.exec("BEGIN IMMEDIATE");
            // The points for all ten lines are added in one update, the same figure the ledger row
            // records.
            points.bind(1, linePoints * kSaveLines).bind(2, p.card).run();
            ledger.bind(1, p.card)
                .bind(2, p.name)
                .bind(3, linePoints * kSaveLines)
                .bind(4, "收件积分")
                .bind(5, "收件积分")
                .bind(6, date)
                .bind(7, time)
                .bind(8, operatorCode)
                .run();
            // Max plus one, read inside the transaction. The reset lets the next iteration read
            // the new maximum.
            const std::int64_t number = (receipt.step() ? receipt.integer(0) : 0) + 1;
            receipt.reset();
            serial.bind(1, prefix).bind(2, upper);
            const std::int64_t count = serial.step() ? serial.integer(0) : 0;
            serial.reset();
            char serialText[32];
            // A count of 41 gives the prefix followed by 042. All ten lines of the order share
            // this serial.
            std::snprintf(serialText, sizeof serialText, "%s%03lld", prefix.c_str(),
                          static_cast<long long>(count + 1));
            header.bind(1, number).bind(2, operatorCode).run();
            // The first free id is read once. Each line then takes the next id through id++ in the
            // insert.
            std::int64_t id = (detail.step() ? detail.integer(0) : 0) + 1;
            detail.reset();
            for (int line = 0; line < kSaveLines; ++line) {
                const std::string& hanger = saveTag(1, thisRun, line);
                // The tag is marked with both states set to 1 before the item row that hangs on it
                // is inserted.
                tag.bind(1, hanger).run();
                const std::string text = std::to_string(line + 1) +
                                         "：服务：干洗；颜色：黑；瑕疵：污渍；牌号：" + hanger +
                                         "；折扣：10。";
                // The 38 bindings follow the column order of the insert. Position 11 numbers the
                // lines from 1, like the text.
                item.bind(1, id++)
                    .bind(2, linePoints)
                    .bind(3, "未转出")
                    .bind(4, p.card)
                    .bind(5, p.name)
                    .bind(6, std::to_string(static_cast<int>(total)))
                    .bind(7, balanceText)
                    .bind(8, enteredAt)
                    .bind(9, "")
                    .bind(10, "否")
                    .bind(11, line + 1)
                    .bind(12, text)
                    .bind(13, serialText)
                    .bind(14, kLinePrice)
                    .bind(15, "会员")
                    .bind(16, kLinePrice)
                    .bind(17, 10.0)
                    .bind(18, 1.0)
                    .bind(19, kLinePrice)
                    .bind(20, "")
                    .bind(21, "")
                    .bind(22, 0)
                    .bind(23, date)
                    .bind(24, hanger)
                    .bind(25, number)
                    .bind(26, p.card)
                    .bind(27, p.name)
                    .bind(28, p.phone)
                    .bind(29, "西服")
                    .bind(30, "")
                    .bind(31, "黑")
                    .bind(32, "干洗")
                    .bind(33, kLinePrice)
                    .bind(34, "污渍")
                    .bind(35, date)
                    .bind(36, time)
                    .bind(37, operatorCode)
                    .bind(38, "已付款")
                    .run();
            }
            // The card is debited by the negative total.
            debit.bind(1, -total).bind(2, p.card).run();
            // The card record stores the receipt number as text.
            cardPayment.bind(1, "刷卡收件:10件。")
                .bind(2, std::to_string(number))
                .bind(3, p.card)
                .bind(4, p.name)
                .bind(5, total)
                .bind(6, date)
                .bind(7, time)
                .bind(8, operatorCode)
                .run();
            // Clears 状态1 only where 状态2 is 0. The tags marked above have both states at 1, so they
            // stay taken.
            release.run();
            db.exec("COMMIT");
            // The timer is read after COMMIT, so the time includes the commit's write.
            state.SetIterationTime(BenchTable::seconds(timer));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Created before any case runs, so the Qt calls in setup and timing have an application
    // object.
    QCoreApplication app(argc, argv);
    // The third and fourth arguments are iterations and repetitions, in the same order the save
    // cases pass kSaveIterations and kSaveRepetitions.
    BenchTable::registerTimed(
        searchName(QStringLiteral("张")),
        [](benchmark::State& s) {
            walkInSearch(s, [](Connection&) { return QStringLiteral("张"); });
        },
        20, 5);
    BenchTable::setBudget(searchName(QStringLiteral("张")), "100 ms");
    BenchTable::registerTimed(
        kCommonName, [](benchmark::State& s) { walkInSearch(s, commonName); }, 20, 5);
    BenchTable::setBudget(kCommonName, "100 ms");
    BenchTable::registerTimed(
        kPhoneFragment, [](benchmark::State& s) { walkInSearch(s, phoneFragment); }, 20, 5);
    BenchTable::setBudget(kPhoneFragment, "100 ms");
    BenchTable::registerTimed(
        kEveryPair,
        [](benchmark::State& s) { walkInSearch(s, [](Connection&) { return QString(); }); }, 20, 5);
    // The empty-text search gets the budget report instead of a time.
    BenchTable::setBudget(kEveryPair, "report");

    BenchTable::registerTimed(kPhoneOf, phoneOf, 200, 5);
    BenchTable::setBudget(kPhoneOf, "20 ms");
    BenchTable::registerTimed(kNameOf, nameOf, 200, 5);
    BenchTable::setBudget(kNameOf, "20 ms");

    for (const auto& [name, number] :
         {std::pair{kReceipt, Number::Receipt}, std::pair{kSerial, Number::Serial},
          std::pair{kDetail, Number::Detail}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the value is copied
        // into a plain variable first.
        const Number n = number;
        BenchTable::registerTimed(
            name, [n](benchmark::State& s) { nextNumber(s, n); }, 200, 5);
        BenchTable::setBudget(name, "20 ms");
    }

    BenchTable::registerTimed(kSave, receivingSave, kSaveIterations, kSaveRepetitions);
    // The floor is registered under the save's name plus kFloorSuffix, with the same counts, so
    // the table can set the two side by side.
    BenchTable::registerTimed(std::string(kSave) + BenchTable::kFloorSuffix, receivingSaveFloor,
                              kSaveIterations, kSaveRepetitions);
    // The save is also held to 1.5× floor; the table's ratio column shows it.
    BenchTable::setBudget(kSave, "5 ms");
    BenchTable::registerTimed(kPhotoId, newPhotoId, 200, 5);
    BenchTable::setBudget(kPhotoId, "20 ms");
    // Runs every registered case and prints the table. Its return value becomes the program's exit
    // code.
    return BenchTable::runAndPrint(argc, argv);
}
