#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class FooterGrid;
class QAbstractItemView;

// How the lists of received items show an unpaid one: a row whose 付款情况 is exactly
// "未付款" has red text. The desks' check-box lists also shade their rows pale green
// and pale blue in turn and draw every other row's text in blue; the query grids draw
// other rows as usual.
class UnpaidHighlight {
  public:
    // The rule both forms share.
    static QString field() { return QStringLiteral("付款情况"); }
    static QColor colour() { return QColor(255, 0, 0); }
    static bool isUnpaid(const QVariant& paymentState);

    // The grids' form: every cell of an unpaid row in red, the column of 付款情况
    // found by its field wherever the grid shows it (or even when it is hidden).
    static void apply(FooterGrid& grid);

    // The desks' form. The background of the row with index `row` (the first is 0).
    static QColor listBackground(int row);
    // The text colour of a row whose payment cell reads `payment`.
    static QColor listText(const QString& payment);
    // Draws every row of `view` so, its check box included, each row `rowHeight`
    // pixels high, the payment state read from column `paymentColumn`. The view owns
    // the drawing from then on.
    static void installOnList(QAbstractItemView* view, int paymentColumn, int rowHeight);
};
