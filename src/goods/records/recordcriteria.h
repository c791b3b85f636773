#pragma once

#include <QString>
#include <optional>

// What the sales and intake record queries share: how a filter box's text becomes a
// condition (the conditions themselves are SqlConditions).
namespace RecordCriteria {

// The criterion of a filter combo box whose first item means "all": none while item 0
// is chosen and its text not typed over (an editable combo keeps index 0 while the
// operator types), otherwise the text without surrounding blanks, compared whole.
inline std::optional<QString> comboCriterion(int index, const QString& text,
                                             const QString& firstItem) {
    const QString trimmed = text.trimmed();
    if (index == 0 && trimmed == firstItem) return std::nullopt;
    return trimmed;
}

}  // namespace RecordCriteria
