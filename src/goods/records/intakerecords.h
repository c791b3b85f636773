#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

class Connection;

// The intake record query: the rows of 商品入库记录 by date and goods.
class IntakeRecords {
  public:
    struct Filter {
        bool allDates = true;
        QDate from;
        QDate to;                                     // both inclusive
        std::optional<QString> goods = std::nullopt;  // 商品编号 or 商品名称, whole
    };
    static inline const QString kAllGoods = QStringLiteral("全部商品名称");

    static QList<GridColumn> columns();
    static QString defaultOrder() { return QStringLiteral("日期"); }
    // Without ORDER BY.
    static SqlStatement list(const Filter& filter);
    // The goods names ever taken in, distinct and in order.
    static QStringList goodsNames(Connection& db);
};
