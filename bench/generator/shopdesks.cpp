// The rows the desks write: the receiving save, the next morning's cancellations, the
// debts paid at the return desk, and the goods intake and sales.
#include <QDate>
#include <QString>
#include <cstdio>
#include <utility>

#include "shopgeneratorparts.h"

using namespace shopgen;

namespace {

const char* const kRemarks[] = {"", "", "", "会员赠品", "节日活动"};

// Formats cents as yuan with no trailing zeros: 1200 gives "12", 1250 gives "12.5", 1205 gives
// "12.05" and -50 gives "-0.5".
std::string money(std::int64_t cents) {
    char buf[32];
    const char* sign = cents < 0 ? "-" : "";
    const std::int64_t a = cents < 0 ? -cents : cents;
    if (a % 100 == 0)
        std::snprintf(buf, sizeof buf, "%s%lld", sign, static_cast<long long>(a / 100));
    else if (a % 10 == 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%lld", sign, static_cast<long long>(a / 100),
                      static_cast<long long>(a % 100 / 10));
    else
        std::snprintf(buf, sizeof buf, "%s%lld.%02lld", sign, static_cast<long long>(a / 100),
                      static_cast<long long>(a % 100));
    return buf;
}

}  // namespace

// Simulates one receiving save at the counter and writes its rows. Points are written first, then
// any needed recharge, the order row, the item lines and the payment. A next-morning cancellation
// or the debt payment at pickup is written straight away, dated on its later day.
void ShopGenerator::receive(int day, int counter, int seconds) {
    Rng& rng = *rng_;
    const int lastDay = options_.days - 1;
    Order o{};
    o.number = ++receiptNumber_;
    char serial[16];
    std::snprintf(serial, sizeof serial, "%s%03d",
                  serialPrefixes_[static_cast<size_t>(day)].c_str(), counter);
    o.serial = serial;
    o.day = day;
    o.seconds = seconds;
    o.op = operatorAt(day, seconds);
    // A quarter of receipts go to a joined member, if there is one. Otherwise a walk-in customer
    // is chosen.
    if (joinedMembers_ > 0 && rng.chance(0.25)) {
        // Regular members come back more often than the rest.
        const double u = rng.unit();
        // Squaring u skews picks toward low indices. Because members are sorted by join day,
        // earlier members come up more often; for example, u = 0.5 lands at a quarter of the way
        // through.
        o.member = &members_[static_cast<size_t>(static_cast<double>(joinedMembers_) * u * u)];
    } else {
        const double u = rng.unit();
        o.customer =
            &customers_[static_cast<size_t>(static_cast<double>(customers_.size()) * u * u)];
    }
    o.instant = rng.chance(0.15);
    o.unpaid = !o.instant && rng.chance(0.04);
    // Cancellation needs a next day within the run, because cancelLines writes its rows one day
    // later.
    o.cancelled = !o.instant && rng.chance(0.002) && day + 1 <= lastDay;
    // Discounts are in tenths, so 10 means full price and 8 means 80%. Walk-in customers always
    // pay full price.
    const int discount = o.member ? kMemberDiscounts[o.member->type] : 10;

    const double n = rng.unit();
    const int lines = n < 0.2 ? 1 : n < 0.4 ? 2 : n < 0.6 ? 3 : n < 0.8 ? 4 : n < 0.9 ? 5 : 6;
    bool toFactory = false;
    for (int i = 0; i < lines; ++i) {
        Order::Line l{};
        const double k = rng.unit();
        const int kind = k < 0.6 ? 0 : k < 0.92 ? 1 : 2;
        do l.item = &pick(rng, items_);
        while (l.item->kind != kind);
        l.colour = pick(rng, colours_);
        l.brand = rng.chance(0.7) ? pick(rng, brands_) : "";
        l.defect = rng.chance(0.4) ? pick(rng, defects_) : "";
        l.accessory = rng.chance(0.1) ? pick(rng, accessories_) : "";
        l.salesperson = rng.chance(0.5) ? pick(rng, salespeople_) : "";
        l.discount = discount;
        l.quantity = rng.chance(0.9) ? 1 : 2;
        l.unitBefore = l.item->price * 100;
        // Prices are whole yuan turned into cents before the discount. For example, a 30-yuan item
        // at discount 8 gives 3000 and then 2400 cents.
        l.unitAfter = l.unitBefore * discount / 10;
        l.totalBefore = l.unitBefore * l.quantity;
        l.total = l.unitAfter * l.quantity;
        l.tagged = !o.instant && rng.chance(l.item->kind == 1   ? 0.35
                                            : l.item->kind == 2 ? 0.3
                                                                : 0.02);
        const bool factory = !o.instant && !o.cancelled &&
                             (l.item->kind == 2 || (l.item->name == "羽绒服" && rng.chance(0.5)));
        if (factory) {
            toFactory = true;
            l.batchDay = day + 1;
            // Factory state 0 means the batch day is past the run. 1 means the batch was sent but
            // is not back within three more days. 2 means it has been sent and returned.
            l.factory = l.batchDay > lastDay ? 0 : day + 4 > lastDay ? 1 : 2;
            // Only lines that actually went out get a position in their batch day's counter,
            // counting 1, 2, 3 … for each day.
            if (l.factory) l.batchPosition = ++batchCounters_[static_cast<size_t>(l.batchDay)];
        }
        o.total += l.total;
        o.lines.push_back(std::move(l));
    }
    // Most orders are fetched within the week; a few are never fetched at all.
    o.pickupDay = o.instant ? day
                  : rng.chance(0.0003)
                      ? lastDay + 1
                      : day + static_cast<int>(toFactory ? rng.between(5, 9) : rng.between(1, 5));
    // A cancelled order is never taken, and an order whose pickup day falls after the last day
    // stays open.
    o.taken = o.instant || (!o.cancelled && o.pickupDay <= lastDay);
    o.pickupSeconds = o.instant ? seconds : static_cast<int>(rng.between(kOpening, kClosing));
    o.pickupOp = operatorAt(o.pickupDay, o.pickupSeconds);
    // Only 5% of unpaid, taken orders are left owing; the rest are paid by collectDebt at pickup.
    o.debt = o.unpaid && o.taken && rng.chance(0.05);

    // Rows of the receiving save, in its order.
    const std::string today = date(day);
    const std::string now = clock(seconds);
    if (o.member) {
        Member& m = *o.member;
        const std::string card = cardAt(m, day);
        // Points equal the order total in cents; yuan converts them for the ledger row.
        m.points += o.total;
        st_->points.bind(1, card).bind(2, m.name).bind(3, yuan(o.total)).bind(4, "收件积分");
        st_->points.bind(5, "收件积分").bind(6, today).bind(7, now).bind(8, o.op).run();
        // Only a paid order checks the balance, and it does so before the order row, so any
        // recharge rows come first in the save.
        if (!o.unpaid) ensureBalance(day, m, o.total, seconds);
    }
    st_->order.bind(1, o.number).bind(2, o.op).run();
    if (!o.unpaid) {
        o.payerCard = o.member ? cardAt(*o.member, day) : "现金";
        o.payerName = o.member ? o.member->name : o.customer->name;
    }
    // writeLines runs before the balance is lowered at 142, so it works out the balance after
    // payment itself.
    writeLines(o);
    if (o.member && !o.unpaid) {
        Member& m = *o.member;
        m.balance -= o.total;
        // The card payment row counts the order's lines and carries the receipt number as text.
        st_->cardPayment.bind(1, "刷卡收件:" + std::to_string(lines) + "件。")
            .bind(2, std::to_string(o.number))
            .bind(3, m.finalCard())
            .bind(4, m.name)
            .bind(5, yuan(o.total))
            .bind(6, today)
            .bind(7, now)
            .bind(8, o.op)
            .run();
    } else if (!o.member && !o.unpaid) {
        // A cash row is written only for a paid walk-in order. Unpaid orders write no money row
        // here; collectDebt writes it later.
        st_->cash.bind(1, yuan(o.total)).bind(2, "现金").bindNull(3).bind(4, o.customer->name);
        st_->cash.bindNull(5).bind(6, today).bind(7, now).bind(8, o.op).run();
    }
    if (o.cancelled) cancelLines(o, day + 1);
    // An unpaid order that is taken but has no debt is paid on its pickup day and at its pickup
    // time, by that day's operator.
    if (o.unpaid && o.taken && !o.debt) collectDebt(o, o.pickupDay, o.pickupSeconds);
}

void ShopGenerator::writeLines(const Order& o) {
    RawStatement& s = st_->line;
    const std::string today = date(o.day);
    const std::string now = clock(o.seconds);
    const bool open = !o.taken && !o.cancelled;
    const std::string balance =
        o.member ? money(o.member->balance - (o.unpaid ? 0 : o.total)) : std::string("0");
    int position = 0;
    for (const Order::Line& constLine : o.lines) {
        // Each line is copied so a tag can be assigned without changing the order.
        Order::Line l = constLine;
        ++position;
        // A tag held at the end of the last day is one of the free ones; earlier tags
        // were handed out and freed again long ago.
        if (l.tagged) {
            // Closed lines get a random tag. Open lines take the next unused tag in list order and
            // leave the tag empty once all are handed out.
            if (!open)
                l.tag = pick(*rng_, tags_);
            else if (nextFreeTag_ < tags_.size())
                l.tag = tags_[nextFreeTag_++];
        }
        std::string text =
            std::to_string(position) + "：服务：" + l.item->service + "；颜色：" + l.colour + "；";
        if (!l.brand.empty()) text += "品牌：" + l.brand + "；";
        if (!l.accessory.empty()) text += "附件：" + l.accessory + "；";
        if (!l.defect.empty()) text += "瑕疵：" + l.defect + "；";
        if (!l.tag.empty()) text += "牌号：" + l.tag + "；";
        text += "折扣：" + std::to_string(l.discount) + "。";

        s.bind(1, ++lineId_).bind(2, o.number).bind(3, o.serial).bind(4, position).bind(5, text);
        if (o.member)
            s.bind(6, o.member->finalCard()).bind(7, o.member->name).bind(8, o.member->phone);
        else
            s.bind(6, "").bind(7, o.customer->name).bind(8, o.customer->phone);
        s.bind(9, o.member ? "会员" : "散客").bind(10, l.item->service).bind(11, l.item->name);
        s.bind(12, l.brand).bind(13, l.colour).bind(14, l.accessory).bind(15, l.defect);
        s.bind(16, yuan(l.unitAfter)).bind(17, yuan(l.unitBefore)).bind(18, l.discount);
        s.bind(19, l.quantity).bind(20, yuan(l.totalBefore)).bind(21, yuan(l.total));
        s.bind(22, o.member ? yuan(l.total) : 0.0).bind(23, l.tag).bind(24, "");
        s.bind(25, l.salesperson).bind(26, today).bind(27, now).bind(28, o.op);
        // Due date: instant orders are due the same day. Otherwise kind-0 items are due in three
        // days and other kinds in five.
        s.bind(29, date(o.instant ? o.day : o.day + (l.item->kind == 0 ? 3 : 5)));
        s.bind(30, o.taken ? 1 : 0);
        if (o.taken)
            s.bind(31, date(o.pickupDay)).bind(32, clock(o.pickupSeconds)).bind(33, o.pickupOp);
        else
            s.bindNull(31).bindNull(32).bindNull(33);
        // An unpaid order counts as paid once it is taken, unless it was left as a debt.
        const bool paid = !o.unpaid || (o.taken && !o.debt);
        s.bind(34, paid ? "已付款" : "未付款");
        if (!o.unpaid)
            s.bind(35, o.payerCard).bind(36, o.payerName);
        else if (paid && o.member)
            s.bind(35, cardAt(*o.member, o.pickupDay)).bind(36, o.member->name);
        else if (paid)
            s.bind(35, "现金").bind(36, "");
        else
            s.bind(35, "").bind(36, "");
        if (o.cancelled)
            s.bind(37, "是").bind(38, date(o.day + 1) + " 10:15:00撤单！");
        else
            s.bind(37, "否").bindNull(38);
        // Open lines show the receiving date and time in place of the completed mark.
        s.bind(39, o.taken ? std::string("已经完成") : today + " " + now);
        s.bind(40, l.factory == 0 ? "未转出" : l.factory == 1 ? "已经转出" : "已经转回");
        if (l.factory) {
            const QDate sent = QDate::fromString(QString::fromStdString(date(l.batchDay)),
                                                 QStringLiteral("yyyy-MM-dd"));
            char batch[32];
            // The batch code is the send date as two-digit year, unpadded month and unpadded day,
            // then "18", then 30 + batchDay % 20, then batchDay % 60, then batchDay × 37 % 1000
            // padded to three digits. For example, batch day 45 ends in "18", "35", "45" and
            // "665".
            std::snprintf(batch, sizeof batch, "%02d%d%d18%d%d%03d", sent.year() % 100,
                          sent.month(), sent.day(), 30 + l.batchDay % 20, l.batchDay % 60,
                          l.batchDay * 37 % 1000);
            s.bind(41, batch);
        } else {
            s.bindNull(41);
        }
        // Every line carries the order total and the same balance, not amounts for the line
        // itself.
        s.bind(42, money(o.total)).bind(43, balance);
        // Only lines still at the factory (state 1) carry the batch description. The batch
        // position is shown for both sent states.
        if (l.factory == 1)
            s.bind(44, std::to_string(l.batchPosition) + "：服务项目：" + l.item->service +
                           "；物品名称：" + l.item->name + "；颜色：" + l.colour + "；");
        else
            s.bindNull(44);
        if (l.factory)
            s.bind(45, l.batchPosition);
        else
            s.bindNull(45);
        s.run();
    }
}

// The administrator cancels the whole order the next morning, line by line.
void ShopGenerator::cancelLines(const Order& o, int day) {
    // Every cancellation row is stamped at 10:15:00 on the given day and done by the
    // administrator.
    const std::string today = date(day);
    const std::string now = "10:15:00";
    for (const Order::Line& l : o.lines) {
        if (o.member) {
            Member& m = *o.member;
            // Each line takes back the points that line added, for paid and unpaid orders alike.
            m.points -= l.total;
            st_->points.bind(1, cardAt(m, day)).bind(2, m.name).bind(3, yuan(-l.total));
            st_->points.bind(4, "撤单").bind(5, "撤单").bind(6, today).bind(7, now);
            st_->points.bind(8, kOperators[0]).run();
        }
        // An unpaid order took no money, so only the points are reversed.
        if (o.unpaid) continue;
        if (o.member) {
            Member& m = *o.member;
            // The refund is written as a recharge row with zero in the last field, together with a
            // negative card payment row for the same receipt number.
            m.balance += l.total;
            st_->recharge.bind(1, m.finalCard()).bind(2, m.name).bind(3, today).bind(4, now);
            st_->recharge.bind(5, yuan(l.total)).bind(6, yuan(l.total)).bind(7, kOperators[0]);
            st_->recharge.bind(8, "无").bind(9, "撤单操作").bind(10, 0).run();
            st_->cardPayment.bind(1, "撤单操作")
                .bind(2, std::to_string(o.number))
                .bind(3, m.finalCard())
                .bind(4, m.name)
                .bind(5, yuan(-l.total))
                .bind(6, date(o.day))
                .bind(7, clock(o.seconds))
                .bind(8, o.op)
                .run();
        } else {
            // A walk-in refund is a negative cash row with no card, name or last field.
            st_->cash.bind(1, yuan(-l.total)).bind(2, "现金-撤单").bindNull(3).bindNull(4);
            st_->cash.bindNull(5).bind(6, today).bind(7, now).bind(8, kOperators[0]).run();
        }
    }
}

// An unpaid order paid when it is fetched, at the return desk.
void ShopGenerator::collectDebt(const Order& o, int day, int seconds) {
    const std::string op = operatorAt(day, seconds);
    if (o.member) {
        Member& m = *o.member;
        // The balance is topped up first, so the card payment of the full total can be taken from
        // it.
        ensureBalance(day, m, o.total, seconds);
        m.balance -= o.total;
        // The debt payment row carries no receipt number.
        st_->cardPayment.bind(1, "付件补收欠款。").bindNull(2).bind(3, m.finalCard());
        st_->cardPayment.bind(4, m.name).bind(5, yuan(o.total)).bind(6, date(day));
        st_->cardPayment.bind(7, clock(seconds)).bind(8, op).run();
    } else {
        st_->cash.bind(1, yuan(o.total)).bind(2, "现金-补收").bindNull(3).bindNull(4);
        st_->cash.bindNull(5).bind(6, date(day)).bind(7, clock(seconds)).bind(8, op).run();
    }
}

void ShopGenerator::intake(int day, Goods& g, int quantity) {
    // Stock grows by the delivered quantity. The intake row records the totals at cost and sale
    // price as well as the unit prices.
    g.stock += quantity;
    st_->intake.bind(1, g.code)
        .bind(2, yuan(g.cost * quantity))
        .bind(3, yuan(g.price * quantity))
        .bind(4, g.name)
        .bind(5, g.unit)
        .bind(6, yuan(g.cost))
        .bind(7, yuan(g.price))
        .bind(8, quantity)
        .bind(9, date(day))
        .bind(10, kOperators[0])
        .bind(11, pick(*rng_, kRemarks))
        .run();
}

// Simulates one counter sale of one or two goods and writes its rows. A member sale writes points,
// any recharge, a sale row for each good and one card payment. A walk-in sale writes a sale row
// and a cash row for each good.
void ShopGenerator::sellGoods(int day, int seconds) {
    Rng& rng = *rng_;
    Member* member = joinedMembers_ > 0 && rng.chance(0.3)
                         ? &members_[static_cast<size_t>(rng.below(joinedMembers_))]
                         : nullptr;
    // A walk-in customer is drawn even for member sales, which keeps the random sequence the same
    // either way; the name is used only when there is no member.
    const Customer& walkIn = pick(rng, customers_);
    const std::string op = operatorAt(day, seconds);
    const std::string today = date(day);
    const std::string now = clock(seconds);
    const int discount = member ? kMemberDiscounts[member->type] : 10;
    char number[32];
    // The sale number is the running count padded to ten digits; for example, sale 42 gives
    // "0000000042".
    std::snprintf(number, sizeof number, "%010lld", static_cast<long long>(++saleNumber_));
    const int lines = rng.chance(0.75) ? 1 : 2;
    std::vector<std::pair<Goods*, int>> sold;
    std::int64_t total = 0;
    for (int i = 0; i < lines; ++i) {
        Goods& g = goods_[static_cast<size_t>(rng.below(static_cast<std::int64_t>(goods_.size())))];
        const int quantity = rng.chance(0.8) ? 1 : 2;
        // A good short of the wanted quantity is restocked with 30 to 80 units before it is sold.
        if (g.stock < quantity) intake(day, g, static_cast<int>(rng.between(30, 80)));
        sold.emplace_back(&g, quantity);
        // The discount is applied line by line with integer division, in the same way as the
        // after-discount price at 344.
        total += g.price * quantity * discount / 10;
    }
    if (member) {
        member->points += total;
        st_->points.bind(1, cardAt(*member, day)).bind(2, member->name).bind(3, yuan(total));
        st_->points.bind(4, "商品销售积分").bind(5, "商品销售积分").bind(6, today);
        st_->points.bind(7, now).bind(8, op).run();
        // The points row comes before any recharge, as in receive.
        ensureBalance(day, *member, total, seconds);
    }
    const std::string salesperson = rng.chance(0.3) ? pick(rng, salespeople_) : "";
    for (const auto& [g, quantity] : sold) {
        // Stock is lowered only here, after all goods of the sale have been chosen.
        g->stock -= quantity;
        const std::int64_t after = g->price * quantity * discount / 10;
        RawStatement& s = st_->sale;
        s.bind(1, "").bind(2, "").bind(3, "").bind(4, g->code).bind(5, now);
        s.bind(6, member ? "会员" : "散客").bind(7, std::to_string(discount)).bind(8, yuan(after));
        s.bind(9, salesperson).bind(10, number);
        s.bind(11, member ? member->finalCard() : "").bind(12, member ? member->name : walkIn.name);
        s.bind(13, yuan(g->cost * quantity)).bind(14, yuan(g->price * quantity));
        s.bind(15, g->name).bind(16, g->unit).bind(17, yuan(g->cost)).bind(18, yuan(g->price));
        s.bind(19, quantity).bind(20, today).bind(21, op).run();
        if (!member) {
            st_->cash.bind(1, yuan(after)).bind(2, "现金-商品销售").bindNull(3);
            st_->cash.bind(4, walkIn.name).bindNull(5).bind(6, today).bind(7, now);
            st_->cash.bind(8, op).run();
        }
    }
    if (member) {
        // Only one card payment is written for the whole sale, after all its sale rows.
        member->balance -= total;
        st_->cardPayment.bind(1, "刷卡销售商品:" + std::to_string(lines) + "种。").bindNull(2);
        st_->cardPayment.bind(3, member->finalCard()).bind(4, member->name).bind(5, yuan(total));
        st_->cardPayment.bind(6, today).bind(7, now).bind(8, op).run();
    }
}
