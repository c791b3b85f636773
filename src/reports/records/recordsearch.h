#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "reports/records/itemrows.h"

// The record query's search behind "查询": the window's choices turned into one
// bound statement over the items not cancelled, with the columns it shows and hides
// and the payment state it shows afterwards.
class RecordSearch {
  public:
    // Each choice is its radio group's item index.
    enum class DateMode { Received = 0, Returned = 1, Either = 2 };
    struct Criteria {
        int customerKind = 0;   // 全部, 散客, 会员
        int paymentState = 0;   // 全部, 未付款, 已经付款
        int paymentMethod = 0;  // 全部, 现金, 会员卡
        int taken = 0;          // 全部, 未取走, 已经取走
        DateMode dateMode = DateMode::Either;
        bool allDates = true;
        QDate from;
        QDate to;
        // The two boxes' texts as they stand, typed or picked.
        QString service = firstService();
        QString itemName = firstItemName();
    };
    struct Plan {
        ItemRows::Statement statement;
        // 付款情况 after the search: a payment method asks for paid items.
        int paymentState = 0;
        // Of switchedColumns(), those the search hides.
        QStringList hiddenColumns;
    };

    static Plan plan(const Criteria& criteria);

    static QString firstService() { return QStringLiteral("全部服务项目"); }
    static QString firstItemName() { return QStringLiteral("全部物品名称"); }
    // The columns a search shows or hides by 是否取走: the tag and the three of the
    // hand-back.
    static QStringList switchedColumns();
    // The text without the characters up to code 32 at either end.
    static QString trimmedBox(const QString& text);
};
