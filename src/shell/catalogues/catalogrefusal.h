#pragma once

#include <QString>

// Why an editor's save was refused: the message, the field to focus and which
// fields to empty first.
struct CatalogRefusal {
    enum class Field { Name, Service, Item, QuickCode, Price };
    QString text;
    Field focus = Field::Name;
    bool clearFocused = false;
    bool clearServiceAndItem = false;
};
