/*
 * Builds the performance reports' test shop. The clock stands at 10:00 on 15 April 2026, and the
 * salesperson table holds exactly 王芳 and 张丽. The constructor then fills received lines, card
 * credits and goods sales through item, credit and sale. Each helper binds its values into a
 * single INSERT through the shop's write, so each call adds exactly one row, and a test can call
 * them again to add more.
 */
#include "reports/performancefixture.h"

namespace {

// A null salesperson in the fixture's calls.
QVariant name(const char* salesperson) {
    // A null pointer binds SQL NULL, while an empty string binds empty text. This lets the fixture
    // hold both kinds of row that have no salesperson.
    return salesperson ? QVariant(QString::fromUtf8(salesperson)) : QVariant();
}

}  // namespace

PerformanceShop::PerformanceShop() {
    // The report windows' date pickers open on this day.
    clock.set(QDateTime(QDate(2026, 4, 15), QTime(10, 0, 0)));
    emptyTables({QStringLiteral("业务员")});
    for (const char* person : {"王芳", "张丽"})
        write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"),
              {QString::fromUtf8(person)});

    // The non-cancelled lines sum to 100 + 30 + 25 + 25 + 8 + 5 + 7 = 200. 张丽's lines alone give
    // 155, and 30 + 25 = 55 of those fall in March.
    item("2026-02-28", "张丽", 100, 1);
    item("2026-03-01", "张丽", 10, 3);  // counts 30, the line's amount
    item("2026-03-15", "张丽", 25, 1);
    item("2026-03-20", "张丽", 40, 1, true);
    item("2026-03-31", "王芳", 12.5, 2);
    item("2026-04-01", "王芳", 8, 1);
    item("2026-03-10", nullptr, 5, 1);
    item("2026-03-11", "", 7, 1);

    // The new-card rows credit 120 + 220 + 60 = 400 in all, while the cash taken for them is 350.
    // The other rows credit 55 + 30 + 20 + 80 = 185.
    credit("2026-03-02", "张丽", 120, 100, true);
    credit("2026-03-05", "王芳", 220, 200, true);
    credit("2026-04-02", "张丽", 60, 50, true);
    credit("2026-03-06", "张丽", 55, 50, false);
    credit("2026-03-07", "无", 30, 0, false);      // a refund onto the card
    credit("2026-03-08", nullptr, 20, 20, false);  // a cash top-up at payment
    credit("2026-02-20", "王芳", 80, 80, false);

    // The net amounts sum to 27 + 15 + 13.5 + 9 = 64.5, of which 张丽's March sale gives 27.
    sale("2026-03-03", "张丽", 2, 20, 30, 27);
    sale("2026-03-09", "王芳", 1, 10, 15, 15);
    sale("2026-05-01", "张丽", 1, 10, 15, 13.5);
    sale("2026-03-12", nullptr, 3, 6, 9, 9);
}

void PerformanceShop::item(const char* date, const char* salesperson, double price, double pieces,
                           bool cancelled) {
    write(QStringLiteral("INSERT INTO \"收衣明细\" (\"收衣单号\", \"服装类型\", \"服务项目\", "
                         "\"价格\", \"折前价格\", \"折扣\", \"数量\", \"总价格\", \"业务员\", "
                         "\"收衣日期\", \"收衣时间\", \"撤单标志\", \"取走\") "
                         "VALUES (1, '西服', '干洗', ?, ?, 1, ?, ?, ?, ?, '09:00:00', ?, 0)"),
          {price, price, pieces, price * pieces, name(salesperson), QString::fromLatin1(date),
           cancelled ? QStringLiteral("是") : QStringLiteral("否")});
}

void PerformanceShop::credit(const char* date, const char* salesperson, double credited,
                             double paid, bool newCard) {
    write(QStringLiteral("INSERT INTO \"充值记录\" (\"会员卡号\", \"姓名\", \"日期\", \"时间\", "
                         "\"充值金额\", \"实收金额\", \"经手人\", \"业务员\", \"新卡\") "
                         "VALUES ('A001', '张三', ?, '10:00:00', ?, ?, '0001', ?, ?)"),
          {QString::fromLatin1(date), credited, paid, name(salesperson), newCard ? 1 : 0});
}

void PerformanceShop::sale(const char* date, const char* salesperson, double pieces, double cost,
                           double total, double net) {
    // The unit cost and unit price come from the totals divided by the pieces. For the first sale
    // that is 20 / 2 = 10 and 30 / 2 = 15.
    write(
        QStringLiteral("INSERT INTO \"商品销售记录\" (\"编号\", \"商品编号\", \"商品名称\", "
                       "\"单位\", \"进价\", \"售价\", \"数量\", \"总进价\", \"总售价\", \"折扣\", "
                       "\"折后金额\", \"业务员\", \"日期\", \"时间\", \"经手人\") "
                       "VALUES ('2603030001', '6901', '洗衣液', '瓶', ?, ?, ?, ?, ?, '9', ?, ?, "
                       "?, '11:00:00', '0001')"),
        {cost / pieces, total / pieces, pieces, cost, total, net, name(salesperson),
         QString::fromLatin1(date)});
}
