#pragma once

#include <QDate>
#include <QString>

// Dates as the shop's printed reports show them: the short date text, the same
// year-month-day form the shop's computers are set to and the database stores.
namespace DateTexts {

inline QString shortDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace DateTexts
