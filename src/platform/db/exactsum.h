#pragma once

#include <QString>
#include <QVariant>

// Sums of money taken in SQL as whole millionths, so that adding many binary
// fractions (0.1 + 0.2, 750.1 − 450.05) never leaves noise in a total.
namespace ExactSum {

// "SUM(CAST(ROUND(<expression>*1000000) AS INTEGER))": NULL over no rows.
inline QString millionths(const QString& expression) {
    return QStringLiteral("SUM(CAST(ROUND(%1*1000000) AS INTEGER))").arg(expression);
}

// The sum as a number of millionths; 0 when it is NULL (no rows).
inline qint64 toMillionths(const QVariant& sum) { return sum.isNull() ? 0 : sum.toLongLong(); }

inline double toAmount(qint64 millionths) { return double(millionths) / 1000000.0; }

}  // namespace ExactSum
