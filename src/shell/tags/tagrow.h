#pragma once

#include <QString>

// One row of the tag pool as the list shows it: its key and its number as stored.
struct TagRow {
    qint64 id = 0;
    QString name;
};
