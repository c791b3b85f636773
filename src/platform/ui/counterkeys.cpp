#include "platform/ui/counterkeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const char kKeepsEscape[] = "laundryshopKeepsEscape";

}  // namespace

void CounterKeys::install(QCoreApplication* application) {
    if (application->findChild<CounterKeys*>(QString(), Qt::FindDirectChildrenOnly)) return;
    application->installEventFilter(new CounterKeys(application));
}

bool CounterKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // The widget a key was typed in: the focus widget, the first to receive it.
    if (widget == QApplication::focusWidget() && !widget->isWindow()) typedIn_ = widget;

    // A key that nothing took travels up to the window; only there is it known that
    // the field, its editor or pop-up and the form had no use for it.
    if (!widget->isWindow()) return false;

    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->property(kKeepsEscape).toBool()) {
            key->accept();
            return true;
        }
    }
    if (isEnterKey(key)) {
        // Typed on the button itself: an Enter that moved the focus on to a button
        // (a field's chain) does not press it as well.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button == typedIn_ && button->window() == widget && button->isEnabled() &&
            !button->menu()) {
            key->accept();
            button->click();
            return true;
        }
    }
    return false;
}

void keepFromEscape(QDialog* dialog) { dialog->setProperty(kKeepsEscape, true); }

bool isEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isPickKey(const QKeyEvent* key) {
    return isEnterKey(key) || (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier);
}
