#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and times as the shop reads them in notices, vouchers and remarks: no
// leading zeros on month, day or hour ("2024-3-5 9:07:02").
namespace DateTexts {

QString shortDate(const QDate& date);         // yyyy-M-d
QString longTime(const QTime& time);          // H:mm:ss
QString dateTime(const QDateTime& dateTime);  // yyyy-M-d H:mm:ss

}  // namespace DateTexts
