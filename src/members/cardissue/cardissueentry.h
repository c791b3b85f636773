#pragma once

#include <QDate>
#include <QString>

// What the operator typed into the card issue form, as texts (trimmed by the save).
struct CardIssueEntry {
    QDate date;
    QString card;
    QString name;
    QString idNumber;
    QString phone;
    QString address;
    QString type;
    QString discount;
    QString deposit;   // 首次充值, onto the card
    QString received;  // 实收金额, the cash taken
    QString salesperson;
    QString password;
    QString confirmation;
    QString introducer;  // a card number or a phone; the card number after the save
};
