#pragma once

#include <QDate>
#include <QString>

// What the operator left in the recharge form, as texts (trimmed by the save).
struct RechargeEntry {
    QDate date;
    QString card;
    QString name;
    QString balance;  // 卡内金额 as the lookup showed it
    QString type;
    QString discount;
    QString amount;    // 本次充值, onto the card
    QString received;  // 实收金额, the cash taken
    QString salesperson;
    QString remark;
    // Whether the operator changed the type and the discount from what the card lookup
    // filled in: a box left so is not written, so that a change made meanwhile
    // elsewhere (a type-wide discount) stays.
    bool typeChanged = true;
    bool discountChanged = true;
};
