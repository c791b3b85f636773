#include "platform/db/sqlvalues.h"

namespace SqlValues {

QString date(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString time(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

namespace {

// The number written by `count` digits from `from`, or -1 when one of them is not a
// digit.
int digits(const QString& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Three numbers of two digits (four for the first) between two separators, as the
// database stores its dates and times; false for any other text.
bool readFields(const QString& text, int firstWidth, QChar separator, int fields[3]) {
    if (text.size() != firstWidth + 6 || text.at(firstWidth) != separator ||
        text.at(firstWidth + 3) != separator)
        return false;
    fields[0] = digits(text, 0, firstWidth);
    fields[1] = digits(text, firstWidth + 1, 2);
    fields[2] = digits(text, firstWidth + 4, 2);
    return fields[0] >= 0 && fields[1] >= 0 && fields[2] >= 0;
}

}  // namespace

// Lists read a date or a time from every row: the stored form is read directly, which
// gives what Qt's format parser gives for it (an impossible day or hour is invalid
// either way), and any other text still goes through the parser.
QDate toDate(const QVariant& v) {
    const QString text = v.toString().left(10);
    int f[3];
    if (readFields(text, 4, QLatin1Char('-'), f)) return QDate(f[0], f[1], f[2]);
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QTime toTime(const QVariant& v) {
    const QString text = v.toString();
    int f[3];
    if (readFields(text, 2, QLatin1Char(':'), f)) return QTime(f[0], f[1], f[2]);
    return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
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
