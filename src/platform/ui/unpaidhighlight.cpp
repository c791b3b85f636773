/*
 * Holds the one unpaid test, an exact match of the payment text, and applies it in two ways: to a
 * FooterGrid through its row-foreground callback, and to a plain item view through a private
 * delegate that paints the row shading, the text colour and a fixed row height. The delegate reads
 * the payment from a sibling column of the painted index, so every cell of a row takes the same
 * colour.
 */
#include "platform/ui/unpaidhighlight.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/ui/footergrid.h"

bool UnpaidHighlight::isUnpaid(const QVariant& paymentState) {
    // Compared as text; any other value, an empty or null one included, is not unpaid.
    return paymentState.toString() == QStringLiteral("未付款");
}

// The grids' form.
void UnpaidHighlight::apply(FooterGrid& grid) {
    grid.setRowForeground([](const FooterGrid& shown, int row) {
        // An invalid QColor for every other row.
        return isUnpaid(shown.value(row, field())) ? colour() : QColor();
    });
}

// The desks' form.
namespace {

// Paints the row's background under the whole cell (check box included) and gives
// the text its colour; the rest is the style's usual drawing.
class UnpaidListDelegate : public QStyledItemDelegate {
  public:
    UnpaidListDelegate(int paymentColumn, int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), paymentColumn_(paymentColumn), rowHeight_(rowHeight) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString payment =
            index.siblingAtColumn(paymentColumn_).data(Qt::DisplayRole).toString();
        // Filled before the base paint, so the style draws the check box and the text over the
        // shade. Both text roles are set, so a selected row keeps its colour.
        painter->fillRect(option.rect, UnpaidHighlight::listBackground(index.row()));
        QStyleOptionViewItem opt = option;
        opt.palette.setColor(QPalette::Text, UnpaidHighlight::listText(payment));
        opt.palette.setColor(QPalette::HighlightedText, UnpaidHighlight::listText(payment));
        QStyledItemDelegate::paint(painter, opt, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is forced; the width stays the style's.
        size.setHeight(rowHeight_);
        return size;
    }

  private:
    int paymentColumn_;
    int rowHeight_;
};

}  // namespace

QColor UnpaidHighlight::listBackground(int row) {
    // Row 0 and the other even rows get the bluish shade, the odd rows the greenish one.
    return row % 2 == 1 ? QColor(215, 240, 224) : QColor(215, 238, 240);
}

QColor UnpaidHighlight::listText(const QString& payment) {
    return isUnpaid(payment) ? colour() : QColor(0, 0, 255);
}

void UnpaidHighlight::installOnList(QAbstractItemView* view, int paymentColumn, int rowHeight) {
    // Parented to the view, so it is deleted with it; it replaces the view's current delegate.
    view->setItemDelegate(new UnpaidListDelegate(paymentColumn, rowHeight, view));
}
