#pragma once

#include <QColor>
#include <QString>

class QAbstractItemView;

// The row colours of the lists of open and unpaid items: pale green and pale blue
// backgrounds in turn, the text red for an unpaid row and blue for any other.
class UnpaidHighlight {
  public:
    // ---- list form: the check-box item lists (QTreeWidget / item views) ----
    // The background of the row with index `row` (the first row has index 0).
    static QColor listBackground(int row);
    // The text colour of a row whose payment cell reads `payment`.
    static QColor listText(const QString& payment);
    // Draws every row of `view` so, its check box included, each row `rowHeight`
    // pixels high, the payment state read from column `paymentColumn`. The view owns
    // the drawing from then on.
    static void installOnList(QAbstractItemView* view, int paymentColumn, int rowHeight);
    // ---- end of the list form ----
};
