#pragma once

#include <QString>

#include "shell/common/refusal.h"

// Why an editor's save was refused: the message, the field to focus and which
// fields to empty first.
struct CatalogRefusal {
    enum class Field { Name, Service, Item, QuickCode, Price };
    QString text;
    Field focus = Field::Name;
    bool clearFocused = false;
    bool clearServiceAndItem = false;

    // The box the operator sees (caption "提示", error icon); the editor then does
    // the clearing and the focus.
    Refusal box() const { return Refusal{QStringLiteral("提示"), text}; }
};
