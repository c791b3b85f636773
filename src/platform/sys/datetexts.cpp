/*
 * Formats dates and times with Qt patterns whose single letters drop leading zeros, so 8 January
 * at midnight becomes "2025-1-8 0:00:00".
 */
#include "platform/sys/datetexts.h"

namespace DateTexts {

QString shortDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-M-d")); }

QString longTime(const QTime& time) { return time.toString(QStringLiteral("H:mm:ss")); }

QString dateTime(const QDateTime& dateTime) {
    return shortDate(dateTime.date()) + QLatin1Char(' ') + longTime(dateTime.time());
}

}  // namespace DateTexts
