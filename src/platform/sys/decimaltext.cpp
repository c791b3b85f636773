#include "platform/sys/decimaltext.h"

#include <cmath>

namespace DecimalText {

double round6(double value) {
    if (!std::isfinite(value)) return 0.0;
    // Beyond 1e9 the sixth decimal is below the 15-digit limit anyway.
    if (std::fabs(value) >= 1e9) return value;
    const double r = std::round(value * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

QString format(double value) {
    const double r = round6(value);
    if (r == 0.0) return QStringLiteral("0");
    // Whole amounts and quantities are the common case in long lists: no logarithm.
    if (std::fabs(r) < 1e15 && std::trunc(r) == r) return QString::number(static_cast<qint64>(r));
    const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(r)))) + 1;
    const int decimals = std::clamp(15 - std::max(integerDigits, 1), 0, 6);
    QString text = QString::number(r, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) return QStringLiteral("0");
    return text;
}

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// [+-]?(digits(.digits?)?|.digits): a sign, then digits with at most one point and a
// digit on either side of it. Only ASCII digits: toDouble() takes no others. Scanned
// by hand, since the saves parse every figure of every line.
bool isDecimal(const QString& text) {
    qsizetype i = 0;
    const qsizetype size = text.size();
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace

std::optional<double> parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isDecimal(trimmed)) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace DecimalText
