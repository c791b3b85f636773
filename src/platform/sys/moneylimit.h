#pragma once

#include <QString>
#include <optional>

// The largest amount of money one entry, line or order may hold: far beyond any
// shop's business, and small enough that the totals of years of such amounts stay
// exact in whole millionths.
namespace MoneyLimit {

inline constexpr double kLargest = 999999999.99;

// "金额不能超过999999999.99！" for an amount beyond ±kLargest (or not finite);
// nothing for one within.
std::optional<QString> exceeded(double amount);

}  // namespace MoneyLimit
