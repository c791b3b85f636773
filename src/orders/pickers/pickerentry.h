#pragma once

#include <QString>

// One line of a picker's list: what it shows ("3-衬衫") and the plain value a pick
// returns ("衬衫").
struct PickerEntry {
    QString caption;
    QString value;

    bool operator==(const PickerEntry&) const = default;
};
