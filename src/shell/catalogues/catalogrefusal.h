#pragma once

#include <QString>
#include <optional>

#include "shell/common/outcome.h"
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

// How an editor's save ended: the outcome, and for an entry the checks refused what
// the editor clears and focuses.
struct CatalogOutcome : Outcome {
    std::optional<CatalogRefusal> entry;

    static CatalogOutcome refused(const CatalogRefusal& refusal) {
        return CatalogOutcome{refusal.box(), refusal};
    }
};
