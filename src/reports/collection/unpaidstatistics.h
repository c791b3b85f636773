#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

// The received items still unpaid (付款情况 "未付款"), open ones and debts alike,
// cancelled items left out (nobody owes them), for every date or a range of
// receiving dates, for all customers, members or walk-in customers.
class UnpaidStatistics {
  public:
    enum class Customers { All = 0, Members = 1, WalkIn = 2 };  // "顾客类型" item index

    struct Filter {
        bool allDates = true;
        QDate start;
        QDate end;
        Customers customers = Customers::All;
    };
    // The grid's 22 columns and footer ("合计数量/价格", Σ数量, Σ总价格).
    static QList<GridColumn> columns();
    // The list without ORDER BY; the grid orders it by 收衣日期.
    static SqlStatement statement(const Filter& filter);
    static QString defaultOrder() { return QStringLiteral("收衣日期"); }
};
