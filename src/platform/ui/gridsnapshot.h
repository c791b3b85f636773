#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// All rows of a list window's grid as the operator sees them, for an export: the
// visible column titles and, per row, each cell as a QString or, for number
// columns, a double.
struct GridSnapshot {
    QStringList titles;
    QList<QVariantList> rows;
};
