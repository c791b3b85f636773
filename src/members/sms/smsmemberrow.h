#pragma once

#include <QString>

// One member as the SMS picker lists it, every value as it is shown.
struct SmsMemberRow {
    QString card;     // 会员卡号
    QString name;     // 会员姓名
    QString type;     // 会员类型
    QString phone;    // 联系电话
    QString balance;  // 卡内金额
    QString points;   // 积分
    QString since;    // 起用日期
};
