#pragma once

#include <QString>

// How the money journal 收款记录 splits its takings: 类别 "充值" is money put on a card,
// any other category cash; a NULL category is neither and counts in the total only.
// Each is an amount expression, NULL on the other rows, for a sum over the journal.
namespace JournalMoney {

inline const QString kCardCategory = QStringLiteral("充值");

inline QString cardAmount() {
    return QStringLiteral("CASE WHEN \"类别\" = '%1' THEN \"金额\" END").arg(kCardCategory);
}

inline QString cashAmount() {
    return QStringLiteral("CASE WHEN \"类别\" <> '%1' THEN \"金额\" END").arg(kCardCategory);
}

}  // namespace JournalMoney
