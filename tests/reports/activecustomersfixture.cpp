/*
 * Fills the fixture shop's 收衣明细 table with thirteen receipt items, placed on the boundaries the
 * active-customers tests probe. They cover the first and last day of the range, items just outside
 * it, cancelled orders and a walk-in without a card. Two small amounts together reach a threshold,
 * and one item has a zero amount.
 */
#include "reports/activecustomersfixture.h"

ActiveCustomersShop::ActiveCustomersShop() {
    item("A001", "张三", "111", 10, 3, "2026-03-01");  // first day: 3 × 10 counts 30
    item("A001", "张三", "111", 25, 1, "2026-03-31");  // last day
    item("A001", "张三", "222", 15, 1, "2026-03-15");  // the same member, another phone
    item("B002", "李四", "333", 50, 1, "2026-03-10");  // exactly 50
    // Cancelled; if it counted, 李四 would pass every threshold shown.
    item("B002", "李四", "333", 100, 1, "2026-03-10", true);
    item("B002", "李四", "333", 40, 1, "2026-02-28");  // before the range
    item("B002", "李四", "333", 40, 1, "2026-04-01");  // after it
    item("C003", "王五", "444", 49.9, 1, "2026-03-05");
    item("", "赵六", "555", 60, 1, "2026-03-20");  // walk-in
    // Two items of 0.1 and 0.2 that the test expects to total 0.3, not above the threshold 0.3.
    item("D004", "钱七", "666", 0.1, 1, "2026-03-03");
    item("D004", "钱七", "666", 0.2, 1, "2026-03-03");
    item("E005", "孙八", "777", 5, 1, "2026-03-04", true);  // nothing but a cancelled order
    item("F006", "周九", "888", 0, 1, "2026-03-12");
}

void ActiveCustomersShop::item(const char* card, const char* name, const char* phone, double price,
                               double pieces, const char* date, bool cancelled) {
    // Every item shares order number 1; 总价格 is stored as price × pieces and the cancel flag as 是
    // or 否.
    write(QStringLiteral("INSERT INTO \"收衣明细\" (\"收衣单号\", \"会员卡号\", \"顾客姓名\", "
                         "\"联系电话\", \"价格\", \"数量\", \"总价格\", \"收衣日期\", "
                         "\"撤单标志\") VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {QString::fromUtf8(card), QString::fromUtf8(name), QString::fromUtf8(phone), price,
           pieces, price * pieces, QString::fromUtf8(date),
           cancelled ? QStringLiteral("是") : QStringLiteral("否")});
}
