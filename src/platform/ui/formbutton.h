#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <initializer_list>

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

// A form's speed button, such as its "退出": a click presses it without taking the focus,
// so the field being typed in is not left (its leave actions do not run) and keeps the
// focus when the button leaves the form open.
inline QPushButton* speedButton(const QString& objectName, const QString& caption,
                                QWidget* parent = nullptr) {
    QPushButton* button = formButton(objectName, caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The row of buttons at the foot of a form, right-aligned, in the order given.
inline QHBoxLayout* footButtons(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}
