/*
 * Builds the result in one pass; for example, "a b+c" becomes "a%20b%2Bc".
 */
#include "members/sms/escapesmstext.h"

QString EscapeSmsText(const QString& text) {
    static const QString kEscaped = QStringLiteral(";*#%<>+ []");
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (kEscaped.contains(c))
            escaped += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            escaped += c;
    }
    return escaped;
}
