#pragma once

#include <QPushButton>
#include <QString>

// A form's push button under its component name. It never presses itself when Enter
// is pressed in an edit: the forms move the focus on Enter and save only on a
// deliberate press (or Enter on the focused button itself).
inline QPushButton* formButton(const QString& objectName, const QString& caption,
                               QWidget* parent = nullptr) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}
