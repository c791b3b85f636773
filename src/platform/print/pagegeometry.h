#pragma once

#include <QSizeF>

// The paper a document is laid out on, in millimetres: a roll of fixed width whose
// length follows the content, or a sheet of fixed size split into pages.
struct PageGeometry {
    qreal widthMm = 210;
    qreal heightMm = 297;  // ignored on a roll: the length is computed from the content
    qreal leftMm = 15;
    qreal topMm = 15;
    qreal rightMm = 15;
    qreal bottomMm = 15;
    bool roll = false;

    static PageGeometry rollPaper(qreal widthMm, qreal leftMm, qreal topMm = 5, qreal rightMm = 5.5,
                                  qreal bottomMm = 15);
    // A4 portrait with 15 mm margins all round.
    static PageGeometry a4Portrait();

    qreal contentWidthMm() const { return widthMm - leftMm - rightMm; }
};
