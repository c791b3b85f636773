#include "platform/ui/enterfocuschain.h"

#include <QKeyEvent>
#include <QWidget>

void EnterFocusChain::link(QWidget* from, QWidget* to) {
    QPointer<QWidget> target(to);
    onEnter(from, [target] {
        if (target) target->setFocus();
    });
}

void EnterFocusChain::onEnter(QWidget* from, std::function<void()> action) {
    steps_.append({from, std::move(action)});
    from->installEventFilter(this);
}

bool EnterFocusChain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (const Step& step : steps_) {
                if (step.from == watched) {
                    step.action();
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
