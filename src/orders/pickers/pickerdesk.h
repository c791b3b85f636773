#pragma once

#include <QString>

// What a picker writes into the receiving desk on a pick: the desk implements this, so
// the pickers know nothing of the desk's form.
class PickerDesk {
  public:
    enum class Field { Service, ItemName, Price, Colour, Brand, Remarks, Accessories };

    virtual ~PickerDesk() = default;
    virtual void setPickedField(Field field, const QString& value) = 0;
    // The desk's service field as it stands (untrimmed).
    virtual QString pickedService() const = 0;
};
