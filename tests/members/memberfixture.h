/*
 * Seeds and reads rows of the member, tag and item tables through TempShop for the member tests.
 * All values go in as bound parameters. Only table and column names are pasted into the SQL, in
 * rows. tagState and rows read back what the code under test wrote.
 */
#pragma once

#include <QSqlQuery>
#include <utility>

#include "support/tempshop.h"

// Rows for the member tests, written as the other desks would leave them.
namespace MemberFixture {

// The name and phone derive from the card: card "A" gives name 会员A and phone 1380000A. The
// address, start date and 5 points are fixed.
inline void addMember(TempShop& shop, const QString& card, double balance = 0,
                      const QString& type = QStringLiteral("普通会员"), double discount = 10) {
    shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                              "\"地址\", \"会员类型\", \"折扣\", \"起用日期\", \"卡内金额\", "
                              "\"积分\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {card, QStringLiteral("会员") + card, QStringLiteral("1380000") + card,
                QStringLiteral("东街"), type, discount, QStringLiteral("2024-01-02"), balance, 5});
}

// The occupied flag is written to both 状态1 and 状态2 as 1 or 0.
inline void addTag(TempShop& shop, const QString& tag, bool occupied = true) {
    shop.write(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, ?, ?)"),
        {tag, int(occupied), int(occupied)});
}

// An item row of `card` on `tag`: open, or taken, or cancelled; `factory` is 备注2.
inline void addItem(TempShop& shop, const QString& card, const QString& tag, bool taken = false,
                    const QString& cancelled = QStringLiteral("否"),
                    const QString& factory = QStringLiteral("未转出")) {
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"会员卡号\", \"衣架\", \"取走\", "
                              "\"撤单标志\", \"备注2\") VALUES (?, ?, ?, ?, ?)"),
               {card, tag, int(taken), cancelled, factory});
}

// 状态1 and 状态2 of a tag, as "11", "10" or "00".
inline QString tagState(TempShop& shop, const QString& tag) {
    QSqlQuery q = shop.db().exec(
        QStringLiteral("SELECT \"状态1\", \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = ?"), {tag});
    // An unknown tag reads "none" instead of a two-digit state.
    if (!q.next()) return QStringLiteral("none");
    return QString::number(q.value(0).toInt()) + QString::number(q.value(1).toInt());
}

// The table and column are pasted into the SQL as quoted identifiers and only the value is bound.
// The count is of exact matches.
inline int rows(TempShop& shop, const QString& table, const QString& column, const QString& value) {
    return shop.db()
        .scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?").arg(table, column),
                {value})
        .toInt();
}

}  // namespace MemberFixture
