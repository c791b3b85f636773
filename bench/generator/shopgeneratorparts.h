/*
 * Shared by both halves of ShopGenerator. Times are held as seconds after midnight and printed by
 * clock, and amounts are held as whole cents and converted by yuan. The pick helpers draw every
 * random choice through the generator's one Rng. The nested structs hold the rows kept in memory
 * between days, and Statements prepares each table's insert once against the open sqlite3 handle,
 * so writing a row afterwards only binds and runs.
 */
#pragma once

// What the generator's two halves (the shop, its members and cash book in
// shopgenerator.cpp; the desks' rows in shopdesks.cpp) share: the opening hours, the
// operators and the members' discounts, the text of amounts and times, and the rows the
// generator keeps in memory while it writes the days.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "rawstatement.h"
#include "rng.h"
#include "shopgenerator.h"

namespace shopgen {

// Seconds after midnight. 8*3600 + 30*60 = 30600, which clock prints as 08:30:00. kClosing works
// out to 73800, printed as 20:30:00.
inline constexpr int kOpening = 8 * 3600 + 30 * 60;
inline constexpr int kClosing = 20 * 3600 + 30 * 60;
// Kept as a C array so pick(rng, kOperators) can return one entry by reference.
inline const char* const kOperators[] = {"0001", "0002", "0003", "0004"};
inline constexpr int kMemberDiscounts[] = {10, 9, 8, 7};

// Whole cents to yuan as a double, so 1299 becomes 12.99.
inline double yuan(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

// Example: 45296 seconds gives 12:34:56, from 45296/3600 = 12, 45296/60 % 60 = 34 and 45296 % 60 =
// 56. Nothing wraps at midnight, so 86400 would print hours of 24.
inline std::string clock(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return buf;
}

// The index comes from rng.below with the array's compile-time length. The result is a reference
// into the array, not a copy.
template <typename T, size_t N>
const T& pick(Rng& rng, const T (&array)[N]) {
    return array[rng.below(N)];
}

// The size goes to below as int64 and the index comes back as size_t. The vector must not be
// empty, because no index into an empty vector is valid. The returned reference stays valid only
// while the vector is not resized.
template <typename T>
const T& pick(Rng& rng, const std::vector<T>& v) {
    return v[static_cast<size_t>(rng.below(static_cast<std::int64_t>(v.size())))];
}

}  // namespace shopgen

// A member as the generator follows it across the simulated years. finalCard returns newCard
// whenever it is set, and card otherwise, so it gives the card in force at the end.
struct ShopGenerator::Member {
    std::string card;
    std::string newCard;  // after a loss; empty when the card was never lost
    int lossDay = -1;
    int joinDay = 0;
    std::string name;
    std::string idNumber;
    std::string phone;
    std::string address;
    int type = 0;
    std::string password;
    std::string introducer;
    std::int64_t balance = 0;  // cents
    std::int64_t points = 0;   // hundredths
    const std::string& finalCard() const { return newCard.empty() ? card : newCard; }
};

struct ShopGenerator::Customer {
    std::string name;
    std::string phone;
};

// One entry of the service price list. price is whole yuan, while the amounts in Order are cents.
struct ShopGenerator::Item {
    std::string name;
    std::string service;
    int price;  // whole yuan
    int kind;   // 0 clothes, 1 shoes, 2 leather
};

struct ShopGenerator::Goods {
    std::string code;
    std::string name;
    std::string unit;
    int cost;
    int price;
    std::int64_t stock = 0;
};

// One receipt kept in memory so that later events (pickup, cancelling, collecting a debt) can
// refer back to it. member and customer are raw pointers the order does not own. If they point
// into a vector, growing that vector invalidates them.
struct ShopGenerator::Order {
    // Each line keeps its unit and total amounts in cents, both before and after its discount.
    // item points at a price-list entry that the line does not own.
    struct Line {
        const Item* item;
        std::string colour, brand, defect, accessory, tag, salesperson, text;
        int discount;
        int quantity;
        std::int64_t unitBefore, unitAfter, totalBefore, total;  // cents
        bool tagged;
        int factory;  // 0 not sent, 1 at the factory, 2 back
        int batchDay;
        int batchPosition;
    };
    std::int64_t number;
    std::string serial;
    int day;
    int seconds;
    std::string op;
    Member* member;
    const Customer* customer;
    bool instant, unpaid, cancelled, taken, debt;
    int pickupDay;
    int pickupSeconds;
    std::string pickupOp;
    std::int64_t total;
    std::string payerCard, payerName;
    std::vector<Line> lines;
};

// The prepared inserts, one per table, reused for every row.
struct ShopGenerator::Statements {
    // The column lists are fixed, so the bind positions used for each statement must follow the
    // column order written here. line alone takes 45 placeholders.
    explicit Statements(sqlite3* db)
        : order(db, R"(INSERT INTO "收衣单" ("收衣单号", "收衣经手人") VALUES (?, ?))"),
          line(
              db,
              R"(INSERT INTO "收衣明细" ("id", "收衣单号", "流水号", "打印序号", "打印", "会员卡号", "顾客姓名", "联系电话", "顾客类型", "服务项目", "服装类型", "品牌", "服装颜色", "附件", "备注", "价格", "折前价格", "折扣", "数量", "总折前价格", "总价格", "优惠", "衣架", "照片", "业务员", "收衣日期", "收衣时间", "收衣经手人", "预计取衣时间", "取走", "取衣日期", "取衣时间", "取衣经手人", "付款情况", "付款卡号", "付款姓名", "撤单标志", "撤单说明", "备注1", "备注2", "备注3", "备注4", "备注5", "转出打印", "转出打印序号") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
          cardPayment(
              db,
              R"(INSERT INTO "会员刷卡记录" ("说明", "收衣单号", "会员卡号", "会员姓名", "总金额", "收衣日期", "收衣时间", "收衣经手人") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
          points(
              db,
              R"(INSERT INTO "流水记录" ("会员卡号", "会员姓名", "增减积分", "增减原因", "备注", "日期", "时间", "经手人") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
          recharge(
              db,
              R"(INSERT INTO "充值记录" ("会员卡号", "姓名", "日期", "时间", "充值金额", "实收金额", "经手人", "业务员", "备注", "新卡") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
          cash(
              db,
              R"(INSERT INTO "收款记录" ("金额", "类别", "卡号", "姓名", "优惠", "日期", "时间", "经手人") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
          loss(
              db,
              R"(INSERT INTO "挂失记录" ("旧卡号", "新卡号", "会员姓名", "原有金额", "日期", "时间", "经手人") VALUES (?, ?, ?, ?, ?, ?, ?))"),
          expense(
              db,
              R"(INSERT INTO "日常支出记录" ("支出金额", "提款人", "经手人", "支出说明", "日期", "时间") VALUES (?, ?, ?, ?, ?, ?))"),
          intake(
              db,
              R"(INSERT INTO "商品入库记录" ("商品编号", "总进价", "总售价", "商品名称", "单位", "进价", "售价", "数量", "日期", "经手人", "备注") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
          sale(
              db,
              R"(INSERT INTO "商品销售记录" ("备注3", "备注2", "备注1", "商品编号", "时间", "付款方式", "折扣", "折后金额", "业务员", "编号", "会员卡号", "会员姓名", "总进价", "总售价", "商品名称", "单位", "进价", "售价", "数量", "日期", "经手人") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))") {
    }
    // Members are built in this declaration order, which is also the order of the initialiser list
    // above.
    RawStatement order, line, cardPayment, points, recharge, cash, loss, expense, intake, sale;
};
