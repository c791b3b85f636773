/*
 * Keeps a list of steps, each a source widget and an action, and filters key presses on every
 * source: Return or Enter there runs the first step listed for that widget and is swallowed. link,
 * press and onEnter add a widget's own steps; link also makes a push-button target the chain's end
 * through endOn, whose end step a later own step for that button replaces.
 */
#include "platform/ui/enterfocuschain.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/fieldentry.h"

void EnterFocusChain::link(QWidget* from, QWidget* to) {
    // Held weakly, so Enter after the target is deleted does nothing.
    QPointer<QWidget> target(to);
    onEnter(from, [target] {
        if (target) enterField(target);
    });
    if (auto* button = qobject_cast<QPushButton*>(to)) endOn(button);
}

void EnterFocusChain::onEnter(QWidget* from, std::function<void()> action) {
    // A step of its own replaces a chain's end on the same button.
    steps_.removeIf([from](const Step& step) { return step.from == from && step.end; });
    steps_.append({from, std::move(action), false});
    from->installEventFilter(this);
}

void EnterFocusChain::chain(const QList<QWidget*>& widgets) {
    // For [a, b, c]: a moves to b, b to c; fewer than two widgets link nothing.
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i) link(widgets[i], widgets[i + 1]);
}

void EnterFocusChain::press(QWidget* from, QAbstractButton* button) {
    QPointer<QAbstractButton> target(button);
    onEnter(from, [target] {
        if (target) target->click();
    });
}

void EnterFocusChain::endOn(QAbstractButton* button) {
    // Any step already on the button, its own or an end, keeps it from getting a second one.
    for (const Step& step : steps_)
        if (step.from == button) return;
    QPointer<QAbstractButton> target(button);
    steps_.append({button,
                   [target] {
                       if (target) target->click();
                   },
                   true});
    button->installEventFilter(this);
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
