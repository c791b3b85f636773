#pragma once

#include <QDateEdit>

// A report's date picker: a drop-down calendar showing the date as yyyy-MM-dd.
inline QDateEdit* reportDateEdit(const QString& objectName, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(objectName);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}
