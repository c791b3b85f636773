/*
 * Checks an amount against kLargest and words the operator's message.
 */
#include "platform/sys/moneylimit.h"

#include <cmath>

#include "platform/sys/decimaltext.h"

namespace MoneyLimit {

std::optional<QString> exceeded(double amount) {
    // NaN fails this test and gets the message.
    if (std::fabs(amount) <= kLargest) return std::nullopt;
    return QStringLiteral("金额不能超过%1！").arg(DecimalText::format(kLargest));
}

}  // namespace MoneyLimit
