/*
 * Builds the rows the report tests work their figures from: journal entries for kDay and the days
 * around it, recharges, members and received items. Each helper inserts one row inside its own Tx
 * and commits it before returning. The rows on kDay cover every category the reports split by. The
 * rows on neighbouring days are there to be left out by a one-day period.
 */
#include "reports/reportsfixture.h"

#include "platform/db/sqlvalues.h"

namespace {
// Journal rows in this category are card money: 450 + 300.1 = 750.1 on kDay, matching the two
// recharges made below.
const QString kCard = QStringLiteral("充值");
}

ReportsShop::ReportsShop() {
    // The kDay journal rows below sum to 938.3: 607.3 from operator 0002 and 331 from 0001.
    const QDate d = kDay;
    // The day itself.
    journal(450, kCard, d, "0002");    // card issue
    journal(300.1, kCard, d, "0001");  // recharge
    journal(25.5, QStringLiteral("现金"), d, "0001");
    journal(0.1, QStringLiteral("现金-补收"), d, "0002");
    journal(0.2, QStringLiteral("现金-统一结账"), d, "0002");
    journal(99.9, QStringLiteral("现金-商品销售"), d, "0001");
    // Negative amounts count like any other row; the 938.3 already takes off the −30 refund, the
    // −12.5 cancellation and the −100 expense.
    journal(-30, QStringLiteral("散客退货"), d, "0001");
    journal(-12.5, QStringLiteral("现金-撤单"), d, "0002");
    journal(200, QStringLiteral("废品回收"), d, "0002");            // cash book income
    journal(-100, QStringLiteral("买洗衣液"), d, "0001");           // cash book expense
    // This −35.5 and its +35.5 compensation cancel out, so a deleted expense leaves the day's
    // total unchanged.
    journal(-35.5, QStringLiteral("买水"), d, "0002");              // an expense deleted later...
    journal(35.5, QStringLiteral("收入/支出记录删除"), d, "0001");  // ...and its compensation
    // By hand, 938.3 less the 750.1 of card money and this 5 leaves 183.2, the cash figure the
    // bill test expects.
    journal(5, QVariant(), d, "0002");                              // no category at all
    // The days around it.
    journal(1000, kCard, d.addDays(-1), "0001");
    // The neighbouring days add 1008 the day before, 80 the day after, 9 two days before and 3 two
    // days after. Any of these in a one-day report would move the 938.3 total.
    journal(8, QStringLiteral("现金"), d.addDays(-1), "0002");
    journal(60, QStringLiteral("现金"), d.addDays(1), "0001");
    journal(20, kCard, d.addDays(1), "0002");
    journal(9, kCard, d.addDays(-2), "0001");
    journal(3, QStringLiteral("现金"), d.addDays(2), "0002");

    // On kDay the recharges mirror the card journal rows: 450 as a new card and 300.1 as a
    // renewal, the bill's 新卡充值 and 续费充值.
    recharge(d, 450, true);
    recharge(d, 300.1, false);
    recharge(d.addDays(-1), 1000, true);
    recharge(d.addDays(1), 20, false);
    recharge(d.addDays(-2), 9, true);

    // A, B and C start on kDay, giving three new cards, two of them 金卡. E and F start outside the
    // day.
    member("A", QStringLiteral("金卡"), d);
    member("B", QStringLiteral("银卡"), d);
    member("C", QStringLiteral("金卡"), d);
    member("E", QStringLiteral("银卡"), d.addDays(-1));
    member("F", QStringLiteral("金卡"), d.addDays(2));

    const QString unpaid = QStringLiteral("未付款");
    const QString paid = QStringLiteral("已付款");
    const QString no = QStringLiteral("否");
    const QString yes = QStringLiteral("是");
    const QString memberKind = QStringLiteral("会员");
    const QString walkIn = QStringLiteral("散客");
    // On kDay the unpaid items not cancelled sum to 0.1 + 0.2 + 750.1 = 750.4, and the cancelled
    // ones to 30 + 12.5 = 42.5. The last two items lie outside the day.
    item(d, unpaid, no, false, memberKind, 2, 0.1);    // open, unpaid
    item(d, unpaid, no, true, walkIn, 1, 0.2);         // a debt: handed back unpaid
    item(d, paid, no, false, memberKind, 1, 50);       // paid
    item(d, paid, yes, false, walkIn, 1, 30);          // cancelled, paid
    item(d, unpaid, yes, false, memberKind, 1, 12.5);  // cancelled, unpaid
    item(d, unpaid, no, false, memberKind, 3, 750.1);
    item(d.addDays(-1), unpaid, no, false, walkIn, 1, 450.05);
    item(d.addDays(2), unpaid, no, false, memberKind, 1, 8);
}

// Inserts one 收款记录 row at 10:00:00 with the given amount, operator and category; the category may
// be a null QVariant, as one kDay row uses.
void ReportsShop::journal(double amount, const QVariant& category, const QDate& date,
                          const QString& op) {
    Tx tx(db());
    tx.insert(QStringLiteral("收款记录"), {{QStringLiteral("金额"), amount},
                                           {QStringLiteral("类别"), category},
                                           {QStringLiteral("日期"), SqlValues::date(date)},
                                           {QStringLiteral("时间"), QStringLiteral("10:00:00")},
                                           {QStringLiteral("经手人"), op}});
    tx.commit();
}

// Every recharge goes to card A, and the charged and received amounts are the same value.
void ReportsShop::recharge(const QDate& date, double received, bool newCard) {
    Tx tx(db());
    tx.insert(QStringLiteral("充值记录"), {{QStringLiteral("会员卡号"), QStringLiteral("A")},
                                           {QStringLiteral("日期"), SqlValues::date(date)},
                                           {QStringLiteral("时间"), QStringLiteral("10:00:00")},
                                           {QStringLiteral("充值金额"), received},
                                           {QStringLiteral("实收金额"), received},
                                           {QStringLiteral("新卡"), SqlValues::yesNo(newCard)}});
    tx.commit();
}

// The member's name is the card number itself and the balance starts at 0.
void ReportsShop::member(const QString& card, const QString& type, const QDate& issued) {
    Tx tx(db());
    tx.insert(QStringLiteral("会员信息"), {{QStringLiteral("会员卡号"), card},
                                           {QStringLiteral("会员姓名"), card},
                                           {QStringLiteral("会员类型"), type},
                                           {QStringLiteral("起用日期"), SqlValues::date(issued)},
                                           {QStringLiteral("卡内金额"), 0}});
    tx.commit();
}

// Both 价格 and 总价格 get the whole total, not a per-piece price. Every item shares receipt 1, service
// 干洗 and garment 西服.
void ReportsShop::item(const QDate& received, const QString& payment, const QString& cancelled,
                       bool taken, const QString& customer, double pieces, double total) {
    Tx tx(db());
    tx.insert(QStringLiteral("收衣明细"), {{QStringLiteral("收衣单号"), 1},
                                           {QStringLiteral("顾客类型"), customer},
                                           {QStringLiteral("服务项目"), QStringLiteral("干洗")},
                                           {QStringLiteral("服装类型"), QStringLiteral("西服")},
                                           {QStringLiteral("数量"), pieces},
                                           {QStringLiteral("价格"), total},
                                           {QStringLiteral("总价格"), total},
                                           {QStringLiteral("收衣日期"), SqlValues::date(received)},
                                           {QStringLiteral("收衣时间"), QStringLiteral("09:30:00")},
                                           {QStringLiteral("取走"), SqlValues::yesNo(taken)},
                                           {QStringLiteral("付款情况"), payment},
                                           {QStringLiteral("撤单标志"), cancelled}});
    tx.commit();
}
