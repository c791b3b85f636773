/*
 * Reads one still-open item of 收衣明细 by id and provides the SQL condition that defines "open", so
 * other statements can repeat the same check. It also builds the refusal to show when an item no
 * longer matches that condition.
 */
#include "orders/cancellation/openitem.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"
#include "shell/common/refusal.h"

QString OpenItem::openCondition() {
    // Open means not taken (取走 = 0), not cancelled, and either never transferred out or
    // transferred back.
    return QStringLiteral(
        "\"取走\" = 0 AND \"撤单标志\" = '否' AND (\"备注2\" = '未转出' OR \"备注2\" = '已经转回')");
}

QString OpenItem::stillOpenCondition() {
    // The id placeholder comes first, so callers must bind the id as the first value.
    return QStringLiteral("\"id\" = ? AND ") + openCondition();
}

std::optional<OpenItem> OpenItem::read(Connection& db, const QString& id) {
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT \"收衣单号\", \"会员卡号\", \"顾客姓名\", \"顾客类型\", "
                               "\"总价格\", \"优惠\", \"衣架\", \"收衣日期\", \"收衣时间\", "
                               "\"收衣经手人\", \"付款情况\", \"付款卡号\", \"付款姓名\" "
                               "FROM \"收衣明细\" WHERE ") +
                    stillOpenCondition(),
                {id.trimmed()});
    // No row means either the id is unknown or the item has left the open state; both give
    // nullopt.
    if (!q.next()) return std::nullopt;
    OpenItem item;
    item.id = id.trimmed();
    // A NULL 收衣单号 is turned explicitly into an empty string.
    item.receipt = q.value(0).isNull() ? QString() : q.value(0).toString();
    item.card = q.value(1).toString();
    item.customer = q.value(2).toString();
    item.customerType = q.value(3).toString();
    item.total = q.value(4).toDouble();
    item.points = q.value(5).toDouble();
    item.tag = q.value(6).toString();
    item.receivedOn = SqlValues::toDate(q.value(7));
    item.receivedAt = SqlValues::toTime(q.value(8));
    item.receivedBy = q.value(9).toString();
    item.payment = q.value(10).toString();
    item.payerCard = q.value(11).toString();
    item.payerName = q.value(12).toString();
    return item;
}

Refusal OpenItem::changedSinceListed(const QString& id) {
    return Refusal{
        QStringLiteral("提示"),
        QStringLiteral("编号为%1的物品已经不是列表中显示的状态（已取走、已撤单或已转出），"
                       "本次操作没有做任何修改！请重新检索后再操作！")
            .arg(id.trimmed()),
        Prompt::Icon::Error};
}
