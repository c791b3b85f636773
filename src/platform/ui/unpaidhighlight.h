#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class FooterGrid;

// The red text of unpaid received items in the lists that show them: a row whose
// 付款情况 is exactly "未付款" is drawn in red, every other row as the list draws it.
class UnpaidHighlight {
  public:
    // The rule both forms share.
    static QString field() { return QStringLiteral("付款情况"); }
    static QColor colour() { return QColor(255, 0, 0); }
    static bool isUnpaid(const QVariant& paymentState);

    // The grids' form: every cell of an unpaid row in red, the column of 付款情况
    // found by its field wherever the grid shows it (or even when it is hidden).
    static void apply(FooterGrid& grid);
};
