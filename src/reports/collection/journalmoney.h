#pragma once

#include <QString>

// How the money journal 收款记录 splits its takings: 类别 "充值" is money put on a card,
// any other category cash; a NULL category is neither and counts in the total only.
// Each is an amount expression, NULL on the other rows, for a sum over the journal;
// `amount` names the column it takes (the journal's own, or one a subquery made).
namespace JournalMoney {

inline const QString kCardCategory = QStringLiteral("充值");

inline QString cardAmount(const QString& amount = QStringLiteral("\"金额\"")) {
    return QStringLiteral("CASE WHEN \"类别\" = '%1' THEN %2 END").arg(kCardCategory, amount);
}

inline QString cashAmount(const QString& amount = QStringLiteral("\"金额\"")) {
    return QStringLiteral("CASE WHEN \"类别\" <> '%1' THEN %2 END").arg(kCardCategory, amount);
}

}  // namespace JournalMoney
