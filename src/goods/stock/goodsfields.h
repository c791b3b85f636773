#pragma once

#include "goods/stock/intakeentry.h"

class QDateEdit;
class QLineEdit;
class RefreshingComboBox;
struct Context;

// The goods fields the stock dialogs share. Each dialog creates its widgets itself, in
// its own tab order; these give them their names and behaviour.
struct GoodsFields {
    QLineEdit* code;
    QLineEdit* name;
    RefreshingComboBox* unit;
    QLineEdit* costPrice;
    QLineEdit* salePrice;

    // Edit1, Edit2, ComboBox1 listing the catalogue's units, and Edit3/Edit4 taking
    // only number keys.
    void setUp(Context& context) const;
};

// The goods fields with an intake's quantity, date and remark.
struct IntakeFields {
    GoodsFields goods;
    QLineEdit* quantity;
    QDateEdit* date;
    RefreshingComboBox* remark;

    // The goods fields, Edit5 taking only number keys and ComboBox2 listing the
    // remarks used before. The date is a datePicker named DateTimePicker1.
    void setUp(Context& context) const;
    IntakeEntry entry() const;
    void show(const IntakeEntry& entry) const;
    // Empties every field but the date.
    void clear() const;
};
