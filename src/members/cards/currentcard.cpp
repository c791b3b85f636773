/*
 * Resolves an old card number to the one a member holds now. It walks loss rows recursively, depth
 * first, and stops at the first number present in 会员信息. A set of case-folded numbers already
 * visited makes a loop of replacements end instead of recursing forever.
 */
#include "members/cards/currentcard.h"

#include <QSet>
#include <QStringList>
#include <functional>

#include "platform/db/connection.h"

std::optional<QString> CurrentCard::of(const QString& card) const {
    // Card numbers compare without regard to case, as the columns do.
    QSet<QString> seen;
    std::function<std::optional<QString>(const QString&)> follow =
        [&](const QString& number) -> std::optional<QString> {
        if (number.isEmpty() || seen.contains(number.toCaseFolded())) return std::nullopt;
        seen.insert(number.toCaseFolded());
        const QVariant member = db_.scalar(
            QStringLiteral("SELECT \"会员卡号\" FROM \"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"),
            {number});
        if (member.isValid()) return member.toString();

        const QStringList replacements = db_.texts(
            QStringLiteral("SELECT \"新卡号\" FROM \"挂失记录\" WHERE \"旧卡号\" = ? ORDER BY "
                           "\"日期\" DESC, \"时间\" DESC, \"id\" DESC"),
            {number});
        // Each replacement is followed to the end of its chain before the next, older one is
        // tried. The first chain that reaches a member wins.
        for (const QString& next : replacements)
            if (std::optional<QString> found = follow(next)) return found;
        return std::nullopt;
    };
    return follow(card);
}
