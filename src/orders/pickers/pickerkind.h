#pragma once

#include <QList>

// The seven catalogue pickers of the receiving desk, in the order the chain runs them.
enum class PickerKind { Service, ItemName, Colour, Brand, Defects, Accessories, Tag };

inline QList<PickerKind> allPickerKinds() {
    return {PickerKind::Service, PickerKind::ItemName,    PickerKind::Colour, PickerKind::Brand,
            PickerKind::Defects, PickerKind::Accessories, PickerKind::Tag};
}
