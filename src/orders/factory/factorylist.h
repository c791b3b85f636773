#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// The factory desk's list: the open items (not taken, not cancelled) in one factory
// state, received within two dates or at any date, by receiving date, as the list
// shows them.
class FactoryList {
  public:
    enum class Direction {
        Send,      // items still in the shop: 未转出
        TakeBack,  // items at the factory: 已经转出
    };

    // The list's columns, in order.
    enum Column {
        Id,
        Receipt,
        Received,
        Card,
        Customer,
        Phone,
        Item,
        Colour,
        Brand,
        Service,
        Defects,
        Accessories,
        ListPrice,
        Discount,
        Price,
        Quantity,
        Total,
        ColumnCount
    };

    struct Row {
        qint64 id = 0;
        QStringList cells;  // ColumnCount texts: numbers as decimal text, dates as stored
    };

    struct Dates {
        QDate from;
        QDate to;  // both days included
    };

    static QStringList titles();
    // The state an item of the direction is in.
    static QString state(Direction direction);
    // Every open item of the direction; with dates, those received within them.
    static QList<Row> load(Connection& db, Direction direction,
                           const std::optional<Dates>& dates = std::nullopt);
};
