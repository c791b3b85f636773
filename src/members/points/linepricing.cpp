#include "members/points/linepricing.h"

#include <QSqlQuery>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/decimaltext.h"

const SettingKey LinePricing::kPriceMethod{"价格方式", "正常", SettingRule::Choice};
const QString LinePricing::kTruncate = QStringLiteral("削去");
const QString LinePricing::kRound = QStringLiteral("四舍五入");
const QString LinePricing::kNormal = QStringLiteral("正常");

LinePricing::PointsRule LinePricing::PointsRule::load(Connection& db) {
    PointsRule rule;
    db.read(
        QStringLiteral("SELECT \"方式\", \"积分比例\" FROM \"会员参数\" ORDER BY \"id\" LIMIT 1"),
        {}, [&rule](QSqlQuery& query) {
            if (!query.next()) return;
            rule.present = true;
            rule.method = query.value(0).toInt();
            rule.ratio = query.value(1).toDouble();
        });
    return rule;
}

QString LinePricing::priceMethod(const ProgramSettings& settings) {
    return settings.text(kPriceMethod);
}

namespace {

// floor(x + 0.5) of the decimal value `text` writes: past a half the magnitude goes up,
// and at a half exactly only a total that is not negative goes up (-2.5 gives -2).
// Decided on the digits, for a half that is exact in the text is exact here whatever
// the size of the whole part.
double roundHalfUp(const QString& text) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    // The text carries no trailing zeros: a fraction of "5" is a half exactly.
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    const bool pastHalf = fraction > QLatin1String("5");
    const bool half = fraction == QLatin1String("5");
    const double magnitude = (point < 0 ? digits : digits.left(point)).toDouble() +
                             ((pastHalf || (half && !negative)) ? 1 : 0);
    return negative ? -magnitude : magnitude;
}

}  // namespace

double LinePricing::applyPriceMethod(double total, const QString& method) {
    const QString shown = fifteenDigits(total);
    if (method == kTruncate) return std::trunc(shown.toDouble());
    if (method == kRound) return roundHalfUp(shown);
    return shown.toDouble();
}

double LinePricing::lineTotal(double unitPrice, double quantity, const QString& method) {
    return applyPriceMethod(unitPrice * quantity, method);
}

std::optional<QString> LinePricing::computeLinePoints(Connection& db, const QString& amountText) {
    if (amountText.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> amount = DecimalText::parse(amountText);
    if (!amount) return std::nullopt;
    return points(*amount, PointsRule::load(db));
}

QString LinePricing::points(double amount, const PointsRule& rule) {
    if (!rule.present || rule.ratio == 0) return QStringLiteral("0");
    // The quotient goes through its text first, as the rule reads digits.
    const double quotient = fifteenDigits(amount / rule.ratio).toDouble();
    const double result = rule.method == 1 ? roundHalfUp2(quotient) : std::trunc(quotient);
    return DecimalText::format(result);
}

QString LinePricing::fifteenDigits(double value) {
    if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
    const int integerDigits =
        std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1);
    QString text = QString::number(value, 'f', std::max(0, 15 - integerDigits));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) return QStringLiteral("0");
    return text;
}

double LinePricing::roundHalfUp2(double value) {
    const bool negative = value < 0;
    const QString text = fifteenDigits(std::fabs(value));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point + 1);
    auto digit = [&decimals](int i) {
        return i < decimals.size() ? decimals.at(i).digitValue() : 0;
    };
    // Hundredths as a whole number, so that the carry into the units is exact.
    qint64 hundredths = whole.toLongLong() * 100 + digit(0) * 10 + digit(1);
    if (digit(2) >= 5) ++hundredths;
    const QString rounded = QStringLiteral("%1.%2")
                                .arg(hundredths / 100)
                                .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    const double result = rounded.toDouble();
    return negative ? -result : result;
}
