#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "members/points/linepricing.h"

// The discount and the totals of the goods sale counter as their texts, and the
// rules between them. The counter's boxes show them; a discount keystroke reworks
// them from the boxes alone.
struct SaleTotals {
    QString discount = QStringLiteral("10");
    QString total;       // 合计金额
    QString discounted;  // 折后金额
    QString points;      // the sale's points

    // 折后金额 = 合计金额 × 折扣 / 10, kept as it was when either is not a number.
    void recalcDiscounted();
    // The sale's points from 折后金额 (an empty one shows "0"); a blank discount
    // becomes "10" when the rule gives points.
    void recalcPoints(const LinePricing::PointsRule& rule);
};

// The goods sale counter: the customer, the totals and the 200 line rows. The
// counter window's grid shows and edits these lines in place; the window's boxes
// hand over their texts when a rule or the save runs and show the result. The save
// reads and refreshes it.
struct SaleCounter : SaleTotals {
    static constexpr int kRows = 200;
    // The rows a sale must start in: a sale whose lines all lie below is empty.
    static constexpr int kFirstRows = 12;

    // Columns 1 to 8 of one grid row.
    struct Line {
        QString code;      // 商品编号(条形码)
        QString name;      // 商品名称
        QString unit;      // 单位
        QString stock;     // 库存数量
        QString price;     // 售价
        QString quantity;  // 销售数量
        QString amount;    // 金额
        QString salesperson;

        // Columns 1 to 7 all empty, or all filled; the salesperson does not count.
        bool empty() const;
        bool complete() const;
    };

    bool member = true;  // 顾客类型 "会员"; false for "散客"
    QString card;
    QString name;
    QString phone;
    QString balance;
    QString address;
    QString memberType;
    QDate saleDate;
    QList<Line> lines = QList<Line>(kRows);

    // The member boxes a refused card empties.
    void clearCard() { card.clear(); }
    void clearMember();

    // Before the current cell leaves `row` (0 for row 1): its 金额 = 售价 × 销售数量
    // when both are given, then 合计金额 over every line and 折后金额. A price,
    // quantity or amount that is not a number changes nothing and comes back as the
    // text of the error box.
    std::optional<QString> leaveRow(int row);
    // Every line emptied.
    void clearLines() { lines.fill(Line{}); }
    // What the save leaves for the next customer: member mode, empty lines and
    // boxes, discount "10", totals "0"; the sale date stays.
    void clearForNextSale();
    // The text of the conversion error for a cell or box that is not a number.
    static QString notANumber(const QString& text);
};
