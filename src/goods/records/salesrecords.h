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

// The sales record query: the lines of 商品销售记录 by date, goods, customer and
// payment way, with the profit of the listed lines taken before any discount.
class SalesRecords {
  public:
    enum class Payment { All, Cash, Card };  // RadioGroup1: "全部", "现金", "会员卡"

    struct Filter {
        bool allDates = true;
        QDate from;
        QDate to;                                        // both inclusive
        std::optional<QString> goods = std::nullopt;     // 商品编号 or 商品名称, whole
        std::optional<QString> customer = std::nullopt;  // 会员卡号 or 会员姓名, whole
        Payment payment = Payment::All;
    };
    static inline const QString kAllGoods = QStringLiteral("全部商品名称");
    static inline const QString kAllCustomers = QStringLiteral("全部顾客姓名");

    static QList<GridColumn> columns();
    static QString defaultOrder() { return QStringLiteral("日期"); }
    // Without ORDER BY.
    static SqlStatement list(const Filter& filter);
    // Σ总售价 − Σ总进价 over the filtered lines, 0 for none; 折后金额 plays no part.
    static double profit(Connection& db, const Filter& filter);

    // The goods names and customer names ever sold, distinct and in order, for the
    // filter combo boxes (after their "全部" item).
    static QStringList goodsNames(Connection& db);
    static QStringList customerNames(Connection& db);
};
