/*
 * Builds the two page shapes: a roll with height 0, whose length comes from the content, and the
 * default A4 sheet that the member initialisers describe.
 */
#include "platform/print/pagegeometry.h"

PageGeometry PageGeometry::rollPaper(qreal widthMm, qreal leftMm, qreal topMm, qreal rightMm,
                                     qreal bottomMm) {
    PageGeometry g;
    g.widthMm = widthMm;
    g.heightMm = 0;
    g.leftMm = leftMm;
    g.topMm = topMm;
    g.rightMm = rightMm;
    g.bottomMm = bottomMm;
    g.roll = true;
    return g;
}

PageGeometry PageGeometry::a4Portrait() { return PageGeometry{}; }
