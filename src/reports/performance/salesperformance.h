#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

#include "platform/db/reportperiod.h"
#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

// Each salesperson's business over a range of days or every date, for one
// salesperson or all: garments received, first deposits on new cards, the other card
// credits and goods sold. A summary per kind (one row per salesperson with the
// amount) and the rows behind it.
//
// Rows are grouped by the stored name; rows without one (NULL or empty text) make one
// group with an empty name, and "无" (the refunds) is a name like any other.
class SalesPerformance {
  public:
    enum class Kind { Receiving, NewCard, OldCard, Goods };
    static constexpr std::array<Kind, 4> kKinds = {Kind::Receiving, Kind::NewCard, Kind::OldCard,
                                                   Kind::Goods};

    struct Filter {
        ReportPeriod period = ReportPeriod::everyDate();
        // No value: every salesperson. An empty name picks the rows without one.
        std::optional<QString> salesperson;
    };
    // Without ORDER BY.
    struct Statement : SqlStatement {
        QStringList order;  // the grid's default order
    };

    // The filter of the window's boxes; `name` comes back trimmed, as the window
    // shows it after a run, and counts only when `allSalespeople` is false.
    static Filter filter(bool allDates, const QDate& from, const QDate& to, bool allSalespeople,
                         QString& name);

    // The amount per salesperson: Σ总价格 of the items not cancelled, Σ充值金额 of the
    // new-card or the other credits, Σ折后金额 of the goods lines; in exact millionths.
    static Statement summary(Kind kind, const Filter& filter);
    // The rows the summary adds up, in date order.
    static Statement detail(Kind kind, const Filter& filter);

    // 业务员 with "合计", 总金额 titled "金额" with the sum.
    static QList<GridColumn> summaryColumns();
    static QList<GridColumn> detailColumns(Kind kind);
};
