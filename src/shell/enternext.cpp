#include "shell/enternext.h"

#include <QAbstractButton>
#include <QKeyEvent>

void EnterNext::link(QWidget* from, QWidget* to) {
    from->installEventFilter(this);
    links_.append(qMakePair(QPointer<QWidget>(from), QPointer<QWidget>(to)));
}

void EnterNext::chain(const QList<QWidget*>& widgets) {
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i) link(widgets[i], widgets[i + 1]);
}

bool EnterNext::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    for (const auto& [from, to] : links_) {
        if (from != watched || !to) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(to.data()))
            button->click();
        else
            to->setFocus();
        return true;
    }
    return false;
}
