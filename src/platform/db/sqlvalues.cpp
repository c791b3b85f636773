#include "platform/db/sqlvalues.h"

namespace SqlValues {

QString date(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString time(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QDate toDate(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QTime toTime(const QVariant& v) {
    return QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
}

QString containsPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace SqlValues
