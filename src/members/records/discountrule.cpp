/*
 * Checks discount texts against the range above 0 and at most 10, in two wordings. check serves
 * the member edit and checkTyped the card desks. outOfRange holds the single range test both of
 * them use, and choices builds the half-step list for the type dialogs.
 */
#include "members/records/discountrule.h"

#include "platform/sys/decimaltext.h"

std::variant<double, Refusal> DiscountRule::check(const QString& text, const QString& focus,
                                                  bool emptyHasOwnText) {
    const QString caption = QStringLiteral("提示");
    // Only a blank test here trims. When emptyHasOwnText is false, an empty text goes on to the
    // number check.
    if (text.trimmed().isEmpty() && emptyHasOwnText)
        return Refusal{caption, QStringLiteral("折扣不能为空！"), Prompt::Icon::Error, focus};
    const std::optional<double> value = DecimalText::parse(text);
    // What the conversion of a text that is no number says, in the plain error box.
    if (!value)
        return Refusal{applicationTitle(), QStringLiteral("“%1”不是有效的数字！").arg(text),
                       Prompt::Icon::Error, focus};
    if (const auto why = outOfRange(*value))
        return Refusal{caption, *why, Prompt::Icon::Error, focus};
    return *value;
}

std::variant<double, Refusal> DiscountRule::checkTyped(const QString& text, const QString& focus) {
    const auto refuse = [&focus](const QString& why) {
        return Refusal{QStringLiteral("提示"), why, Prompt::Icon::Error, focus};
    };
    // Unlike check, this tests the untrimmed text, so "  " reaches the number check instead of the
    // empty message.
    if (text.isEmpty()) return refuse(QStringLiteral("折扣不能为空！"));
    const std::optional<double> value = DecimalText::parse(text);
    if (!value) return refuse(QStringLiteral("折扣必须是数字！"));
    if (const auto why = outOfRange(*value)) return refuse(*why);
    return *value;
}

std::optional<QString> DiscountRule::outOfRange(double value) {
    // 0 is refused, 0.5 and 10 are accepted, and 10.5 is refused.
    if (value > 0 && value <= 10) return std::nullopt;
    return QStringLiteral("折扣必须大于0或者小于等于10！");
}

QStringList DiscountRule::choices() {
    QStringList values;
    // Counting halves gives exact steps: 20/2.0 is "10", 19 is "9.5", down to 1 giving "0.5",
    // twenty choices in all.
    for (int halves = 20; halves >= 1; --halves) values << DecimalText::format(halves / 2.0);
    return values;
}
