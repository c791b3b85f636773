#pragma once

#include <QSqlQuery>
#include <QStringList>

#include "orders/cancellation/tagchange.h"
#include "shell/shopfixture.h"
#include "support/tempshop.h"

// A shop with members, a replaced card and open items on the tags A01 … A04:
//  1 member M1 (王芳), unpaid 30, 5 points, on A01      6-8 walk-ins, unpaid 10, all on A04
//  2 member M1, unpaid 20, 0 points, on A02             9 walk-in paid 12.5 from card A,
//  3 walk-in, paid 30 in cash, no tag                     replaced by B and B by C
//  4 member M1, paid 40 from P1's card, 4 points       10 walk-in paid 8 from card X9, which
//  5 member M1, paid 25 in cash, 2.5 points, on A03       no member holds
// F01 and F02 are free tags.
class CancellationShop {
  public:
    CancellationShop() {
        shop.emptyTables({QStringLiteral("鞋牌")});
        shop.keepBooks();
        member("M1", "王芳", 100, 20);
        member("P1", "李明", 50, 0);
        member("C", "赵六", 10, 0);
        loss("A", "B", "2026-01-01");
        loss("B", "C", "2026-02-01");
        for (const char* tag : {"A01", "A02", "A03", "A04", "F01", "F02"})
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                                      "VALUES (?, ?, ?)"),
                       {QString::fromLatin1(tag), tag[0] == 'A', tag[0] == 'A'});
        item(1, "会员", "M1", "王芳", "A01", "未付款", "", "", 30, 5);
        item(2, "会员", "M1", "王芳", "A02", "未付款", "", "", 20, 0);
        item(3, "散客", "", "张三", "", "已付款", "现金", "", 30, 0);
        item(4, "会员", "M1", "王芳", "", "已付款", "P1", "李明", 40, 4);
        item(5, "会员", "M1", "王芳", "A03", "已付款", "现金", "", 25, 2.5);
        for (int id : {6, 7, 8}) item(id, "散客", "", "张三", "A04", "未付款", "", "", 10, 0);
        item(9, "散客", "", "张三", "", "已付款", "A", "赵六", 12.5, 0);
        item(10, "散客", "", "张三", "", "已付款", "X9", "钱七", 8, 0);
    }

    void member(const char* card, const char* name, double balance, double points) {
        shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                                  "\"卡内金额\", \"积分\") VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(card), QString::fromUtf8(name), balance, points});
    }
    void loss(const char* from, const char* to, const char* date) {
        shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\", \"日期\", "
                                  "\"时间\") VALUES (?, ?, ?, '10:00:00')"),
                   {QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(date)});
    }
    void item(int id, const char* type, const char* card, const char* customer, const char* tag,
              const char* paid, const char* payer, const char* payerName, double total,
              double points) {
        shop.write(
            QStringLiteral(
                "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"顾客类型\", \"会员卡号\", "
                "\"顾客姓名\", \"衣架\", \"付款情况\", \"付款卡号\", \"付款姓名\", \"总价格\", "
                "\"优惠\", \"收衣日期\", \"收衣时间\", \"收衣经手人\", \"取走\", \"撤单标志\", "
                "\"备注2\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-03-02', '09:05:07', "
                "'0002', 0, '否', '未转出')"),
            {id, 100 + id, QString::fromUtf8(type), QString::fromUtf8(card),
             QString::fromUtf8(customer), QString::fromUtf8(tag), QString::fromUtf8(paid),
             QString::fromUtf8(payer), QString::fromUtf8(payerName), total, points});
    }

    // Every table, with only the columns these commands touch for members and items.
    QStringList dump() {
        QStringList skip;
        const QStringList kept = {QStringLiteral("id"),       QStringLiteral("会员卡号"),
                                  QStringLiteral("卡内金额"), QStringLiteral("积分"),
                                  QStringLiteral("衣架"),     QStringLiteral("撤单标志"),
                                  QStringLiteral("撤单说明")};
        for (const QString& table : {QStringLiteral("会员信息"), QStringLiteral("收衣明细")}) {
            QSqlQuery q =
                shop.db().exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
            while (q.next())
                if (!kept.contains(q.value(0).toString()))
                    skip << table + QLatin1Char('.') + q.value(0).toString();
        }
        skip << QStringLiteral("鞋牌.id");
        return dumpDatabase(shop.db(), skip);
    }
    // The rows of `after` that `before` does not hold, sorted.
    static QStringList changed(const QStringList& before, const QStringList& after) {
        QStringList rows;
        for (const QString& row : after)
            if (!before.contains(row)) rows << row;
        rows.sort();
        return rows;
    }

    TempShop shop;
};

// The tag a tag change saved, or nothing when it stopped.
inline std::optional<QString> savedTag(const TagChange::Result& result) {
    if (!result.outcome.done()) return std::nullopt;
    return result.tag;
}
