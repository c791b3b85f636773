/*
 * Watches one field's focus-out. A move within the window, not window activation or a pop-up, to
 * another widget that is neither the field nor inside it and shares its form counts as a leave.
 * The action then runs at once or through the event queue.
 */
#include "platform/ui/fieldleave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/ui/focusreason.h"

QWidget* formOf(QWidget* widget) {
    // Stops at the widget whose parent is an MDI child window, so two children of one MDI area are
    // different forms.
    while (widget && !widget->isWindow() && !qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        widget = widget->parentWidget();
    return widget;
}

FieldLeave::FieldLeave(QWidget* field, When when, std::function<void()> action)
    : QObject(field), field_(field), when_(when), action_(std::move(action)) {
    field->installEventFilter(this);
}

bool FieldLeave::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::FocusOut &&
        focusMovedWithinWindow(*static_cast<QFocusEvent*>(event))) {
        // Qt names the widget taking the focus before it tells the one losing it.
        QWidget* next = QApplication::focusWidget();
        if (next && next != field_ && !field_->isAncestorOf(next) &&
            formOf(next) == formOf(field_)) {
            if (when_ == When::AtOnce) {
                action_();
            } else {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (field_ && field_->isVisible()) action_();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
