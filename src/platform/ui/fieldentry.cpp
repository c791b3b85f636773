/*
 * Focuses a field, then selects its text so that what is typed replaces it. The selection follows
 * the field's focus proxies to the innermost widget, since a composite field hands its focus on to
 * the editor that holds the text.
 */
#include "platform/ui/fieldentry.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QWidget>

void enterField(QWidget* field) {
    if (!field) return;
    field->setFocus(Qt::OtherFocusReason);
    selectForTyping(field);
}

void selectForTyping(QWidget* field) {
    while (field && field->focusProxy()) field = field->focusProxy();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->selectAll();
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
        if (box->lineEdit()) box->lineEdit()->selectAll();
    } else if (auto* number = qobject_cast<QAbstractSpinBox*>(field)) {
        // A date is typed section by section: Tab's own choice stands.
        if (!qobject_cast<QDateTimeEdit*>(number)) number->selectAll();
    }
}
