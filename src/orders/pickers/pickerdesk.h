#pragma once

#include <QString>

#include "orders/pickers/pickerkind.h"

// What a picker and its launcher write into the receiving desk: the desk implements
// this, so the pickers know nothing of the desk's form.
class PickerDesk {
  public:
    enum class Field { Service, ItemName, Price, Colour, Brand, Remarks, Accessories, Tag };

    virtual ~PickerDesk() = default;
    virtual void setPickedField(Field field, const QString& value) = 0;
    // The desk's service field as it stands (untrimmed).
    virtual QString pickedService() const = 0;
    // A launcher is done with its picker (or its empty-catalogue message): the desk
    // moves the focus on.
    virtual void pickerFinished(PickerKind) {}
};
