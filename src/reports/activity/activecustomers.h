#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

// The customers whose spending on the items received in a range of days is above
// a threshold: one row per card number, name and phone, with the amount.
class ActiveCustomers {
  public:
    // The grid's columns with their footer ("合计人数", the count, "合计金额", the sum).
    static QList<GridColumn> columns();
    static QStringList defaultOrder() {
        return {QStringLiteral("会员卡号"), QStringLiteral("顾客姓名"), QStringLiteral("联系电话")};
    }
    // The list for the days `start` to `end` (both counted) whose amount is strictly
    // above `threshold`; nullopt when the threshold is not a number. The amount is
    // Σ总价格 of the items not cancelled.
    static std::optional<SqlStatement> statement(const QDate& start, const QDate& end,
                                                 const QString& threshold);
};
