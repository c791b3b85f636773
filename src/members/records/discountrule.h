#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "shell/common/refusal.h"

// A member's or a member type's discount in tenths: a number above 0 and at most 10
// (10 is full price), as every entry of one takes it.
class DiscountRule {
  public:
    // Empty text: its own refusal when `emptyHasOwnText` (the member edit), otherwise
    // refused as not a number. `focus` is the object name of the discount field.
    static std::variant<double, Refusal> check(const QString& text, const QString& focus,
                                               bool emptyHasOwnText);

    // The rule of the card desks (card issue, recharge), each refusal in their own words
    // under "提示": "折扣不能为空！", "折扣必须是数字！", "折扣必须大于0或者小于等于10！".
    static std::variant<double, Refusal> checkTyped(const QString& text, const QString& focus);

    // The refusal text of a discount outside 0 < d <= 10, "折扣必须大于0或者小于等于10！";
    // nothing for one inside. Every entry of a discount keeps this range.
    static std::optional<QString> outOfRange(double value);

    // The drop-down choices of the type dialogs: "10", "9.5", … "1", "0.5".
    static QStringList choices();
};
