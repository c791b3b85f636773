#include "platform/sys/decimaltext.h"

#include <QRegularExpression>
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

std::optional<double> parse(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace DecimalText
