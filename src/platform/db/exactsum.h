#pragma once

#include <QString>
#include <QVariant>

// Sums of money taken in SQL as whole millionths, so that adding many binary
// fractions (0.1 + 0.2, 750.1 − 450.05) never leaves noise in a total. A sum a 64-bit
// count of millionths cannot hold is an error with its own text, never a figure
// clamped at 2^63 − 1 or wrapped to a negative.
namespace ExactSum {

// The largest amount one row may add as whole millionths.
inline constexpr double kLargestTerm = 1e12;

// "SUM(CASE WHEN ABS(<expression>) <= 1e12 THEN CAST(ROUND(<expression>*1000000) AS
// INTEGER) ELSE <expression>*1000000.0 END)": NULL over no rows. A larger row stays a
// fraction, so the sum comes back as one and toMillionths refuses it: cast, the row
// would be clamped at 2^63 − 1, and a few such rows would overflow the integer sum.
QString millionths(const QString& expression);

// What the operator reads when a sum is out of range.
QString outOfRangeText();

// The sum as a number of millionths; 0 when it is NULL (no rows). Throws DbError
// with outOfRangeText() for a sum that is not a whole number of millionths.
qint64 toMillionths(const QVariant& sum);

// An amount as whole millionths, rounded; throws DbError for one out of range.
qint64 fromAmount(double amount);

// a + b and a − b, throwing DbError when the result leaves the 64-bit range.
qint64 add(qint64 a, qint64 b);
qint64 subtract(qint64 a, qint64 b);

inline double toAmount(qint64 millionths) { return double(millionths) / 1000000.0; }

}  // namespace ExactSum
