#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>

// One member as a card lookup finds it: the row of 会员信息 a desk fills its member
// fields from. A missing balance or points read as 0; a missing discount stays missing,
// so that each desk applies its own rule for a blank discount box.
struct CardHolder {
    QString card;  // 会员卡号 as stored
    QString name;
    QString idNumber;
    QString phone;
    QString address;
    QString type;
    std::optional<double> discount;  // none when 折扣 is NULL or blank
    QDate issued;
    double balance = 0;
    double points = 0;
    QString introducer;
    QString password;

    // The discount as a desk's discount box shows it: empty when there is none.
    QString discountText() const;

    // The columns of a "SELECT *" over 会员信息.
    static CardHolder fromRecord(const QSqlRecord& record);
};
