/*
 * Turns money sums and single amounts into whole millionths and adds or subtracts them, throwing
 * DbError with the operator's text whenever a figure cannot be held exactly.
 */
#include "platform/db/exactsum.h"

#include <cmath>

#include "platform/db/dberror.h"

namespace ExactSum {

namespace {
[[noreturn]] void outOfRange() { throw DbError(outOfRangeText()); }
}  // namespace

QString millionths(const QString& expression) {
    return QStringLiteral(
               "SUM(CASE WHEN ABS(%1) <= 1000000000000 THEN CAST(ROUND(%1*1000000) AS INTEGER) "
               "ELSE %1*1000000.0 END)")
        .arg(expression);
}

QString outOfRangeText() { return QStringLiteral("合计金额超出范围，无法计算！"); }

qint64 toMillionths(const QVariant& sum) {
    if (sum.isNull()) return 0;
    // A sum that came back as a fraction had a row past the limit, so it is refused.
    if (sum.typeId() != QMetaType::LongLong) outOfRange();
    return sum.toLongLong();
}

qint64 fromAmount(double amount) {
    // The negated test also refuses NaN; 2.5 becomes 2500000.
    if (!(std::fabs(amount) <= kLargestTerm)) outOfRange();
    return std::llround(amount * 1000000.0);
}

qint64 add(qint64 a, qint64 b) {
    qint64 result = 0;
    if (__builtin_add_overflow(a, b, &result)) outOfRange();
    return result;
}

qint64 subtract(qint64 a, qint64 b) {
    qint64 result = 0;
    if (__builtin_sub_overflow(a, b, &result)) outOfRange();
    return result;
}

}  // namespace ExactSum
