#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

// The rows of the business overview's five tabs: the items received and still in the
// shop, the items handed back, the first deposits of new cards, the other card
// credits and the goods sales; each for a date range or for every date. The payment
// state and the item name narrow the two item tabs only. Every value is bound.
class OverviewRows {
  public:
    // In the order of the window's tabs.
    enum class Tab { Received, Returned, NewCards, OldCards, GoodsSales };
    static constexpr int kTabCount = 5;
    static QList<Tab> tabs() {
        return {Tab::Received, Tab::Returned, Tab::NewCards, Tab::OldCards, Tab::GoodsSales};
    }

    // 是否付款: 0 显示全部, 1 未付款, 2 已付款.
    struct Filter {
        int payment = 0;
        QString itemName;  // as typed; the first entry of the list means every name
    };

    // Without ORDER BY: the grid orders by `order`.
    struct Statement : SqlStatement {
        QStringList order;
    };

    // The first entry of the item-name list; typed with blanks around it, it still
    // means every name.
    static QString allItemNames() { return QStringLiteral("全部物品名称"); }

    // The tab's rows from `from` to `to`, both days included.
    static Statement inRange(Tab tab, const QDate& from, const QDate& to, const Filter& filter);
    // The tab's rows of every date, without filters.
    static Statement all(Tab tab);

    static QString title(Tab tab);
    static QString gridName(Tab tab);
    static QString exportName(Tab tab);
    static QList<GridColumn> columns(Tab tab);
};
