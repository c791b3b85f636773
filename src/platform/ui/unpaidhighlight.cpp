#include "platform/ui/unpaidhighlight.h"

#include "platform/ui/footergrid.h"

bool UnpaidHighlight::isUnpaid(const QVariant& paymentState) {
    return paymentState.toString() == QStringLiteral("未付款");
}

// The grids' form.
void UnpaidHighlight::apply(FooterGrid& grid) {
    grid.setRowForeground([](const FooterGrid& shown, int row) {
        return isUnpaid(shown.value(row, field())) ? colour() : QColor();
    });
}
