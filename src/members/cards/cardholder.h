#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>

// One member as a card lookup finds it: the row of 会员信息 a desk fills its member
// fields from. A missing balance, points or discount reads as 0.
struct CardHolder {
    QString card;  // 会员卡号 as stored
    QString name;
    QString idNumber;
    QString phone;
    QString address;
    QString type;
    double discount = 0;
    QDate issued;
    double balance = 0;
    double points = 0;
    QString introducer;
    QString password;

    // The columns of a "SELECT *" over 会员信息.
    static CardHolder fromRecord(const QSqlRecord& record);
};
