#pragma once

#include <QDateEdit>
#include <QString>

// A form's date picker under its component name: the calendar drops down, and the
// date shows as the shop writes dates.
inline QDateEdit* datePicker(const QString& objectName, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}
