#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the goods sale counter shows when "保存" is pressed: the customer, the
// discount and totals as their texts, and the 200 line rows of the grid. The save
// reads and refreshes it; the counter window copies it in and out.
struct SaleCounter {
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
    QString discount = QStringLiteral("10");
    QString total;       // 合计金额
    QString discounted;  // 折后金额
    QString points;      // the sale's points
    QDate saleDate;
    QList<Line> lines = QList<Line>(kRows);

    // The member boxes a refused card empties.
    void clearCard() { card.clear(); }
    void clearMember();
};
