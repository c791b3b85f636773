#pragma once

#include <QSignalSpy>
#include <QString>

#include "platform/ui/footergrid.h"

// Runs one find of the grid to its end, the event loop going meanwhile: whether it
// found a row (then current).
inline bool findAndWait(FooterGrid& grid, const QString& text, int gridColumn = -1) {
    QSignalSpy ended(&grid, &FooterGrid::findEnded);
    grid.findNext(text, gridColumn);
    if (ended.isEmpty() && !ended.wait(60000)) return false;
    return ended.takeFirst().at(0).toBool();
}
