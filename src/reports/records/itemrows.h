#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <optional>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"

class Connection;

// The received items (rows of 收衣明细) the item lists show, either the items not
// cancelled or the cancelled ones: every one, those of one order number, those whose
// serial number, card, name or phone holds a text, those received in a date range;
// the lists' columns and the pick lists of services and item names. Every value is
// bound; a typed text never becomes part of a statement.
class ItemRows {
  public:
    enum class Scope { NotCancelled, Cancelled };

    // Without ORDER BY: the grid orders by defaultOrder().
    struct Statement : SqlStatement {
        // For sets too large to sum while the window waits (a text anywhere in a column,
        // checked row by row; every kept item): the same rows within a span of ids, two
        // placeholders after `values`, so that the footer is summed a span at a time while the
        // window stays free. Empty when the footer is read at once.
        QString footerSlice;
    };

    // The table the statements read.
    static QString table() { return QStringLiteral("收衣明细"); }

    // By receiving date; the row id keeps items of one day in the order received.
    static QStringList defaultOrder() { return {QStringLiteral("收衣日期"), QStringLiteral("id")}; }

    static Statement all(Scope scope);
    // The items of one order. Only a whole number is an order number: anything else
    // (empty, a letter, an expression) lists nothing.
    static Statement orderNumber(Scope scope, const QString& typed);
    static std::optional<qint64> wholeNumber(const QString& typed);
    // The items whose 流水号, 会员卡号, 顾客姓名 or 联系电话 contains the trimmed text,
    // "%", "_" and quotes taken literally; an empty text lists every item.
    static Statement partialText(Scope scope, const QString& typed);
    // The same rows, read the quicker way for this shop: through the text index when
    // the text is rare, by walking the items in date order when it is common (the
    // first page then comes from the newest items without sorting every match).
    static Statement partialText(const Connection& db, Scope scope, const QString& typed);
    // Above this many index matches a text counts as common.
    static constexpr int kCommonTextMatches = 2000;
    // The items received from `from` to `to`, both days included.
    static Statement receivedBetween(Scope scope, const QDate& from, const QDate& to);

    // The values in use, ascending and without repeats, for the criteria lists.
    enum class PickList { Services, ItemNames };
    static QStringList distinctValues(const Connection& db, PickList list);

    // The grid columns of the named 收衣明细 fields, in the order named. Every item list
    // titles, reads and sums a field alike: "合计数量/价格" under 备注, Σ数量 and Σ总价格,
    // the prices as numbers; 照片 is carried but not shown.
    static QList<GridColumn> columns(std::initializer_list<const char*> fields);

    // The record query's 33 columns and the cancelled-order history's 24.
    static QList<GridColumn> recordQueryColumns();
    static QList<GridColumn> cancelledColumns();

    static QString scopeCondition();
    static QString scopeValue(Scope scope);
};
