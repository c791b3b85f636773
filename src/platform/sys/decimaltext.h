#pragma once

#include <QString>
#include <optional>

// The one way amounts, discounts and points become text and back: rounded to six
// decimals, at most 15 significant digits, no trailing zeros, no exponent, "0" for zero.
namespace DecimalText {

// Rounds to six decimals so that binary noise (100 - 99.9 - 0.1) never shows.
double round6(double value);

QString format(double value);

// Strict parse of an operator's decimal text: optional sign, digits, at most one
// point. Leading and trailing blanks are allowed; anything else is refused.
std::optional<double> parse(const QString& text);

}  // namespace DecimalText
