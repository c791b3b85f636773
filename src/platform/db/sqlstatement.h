#pragma once

#include <QString>
#include <QVariantList>

// One statement and the values bound to its "?" placeholders in order: how a query
// travels from the service that builds it to the grid or the code that runs it. A
// list's SELECT comes without ORDER BY; the grid adds its order.
struct SqlStatement {
    QString sql;
    QVariantList values;
};
