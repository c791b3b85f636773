#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

class Connection;
struct Refusal;

// An item of 收衣明细 as the return desk's list commands read it again inside their
// transaction: only while it is still open (not taken, not cancelled, not at the
// factory), so a list that went stale never changes an item it no longer shows.
struct OpenItem {
    QString id;
    QString receipt;   // 收衣单号 as text; empty when the item has none
    QString card;      // 会员卡号
    QString customer;  // 顾客姓名
    QString customerType;
    double total = 0;   // 总价格
    double points = 0;  // 优惠
    QString tag;        // 衣架
    QDate receivedOn;
    QTime receivedAt;
    QString receivedBy;
    QString payment;  // 付款情况
    QString payerCard;
    QString payerName;

    // The row with this id, or nothing when it is gone or no longer open.
    static std::optional<OpenItem> read(Connection& db, const QString& id);

    // The one definition of an open item, binding nothing: not taken, not cancelled, and
    // in the shop (never sent to the factory, or back from it). The return desk lists
    // these items, and the commands on them check it again as they write.
    static QString openCondition();

    // The WHERE condition of an update that must still find the item open; binds the id.
    static QString stillOpenCondition();

    // The refusal when the item is no longer what the list showed.
    static Refusal changedSinceListed(const QString& id);
};
