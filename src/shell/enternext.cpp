/*
 * Filters Enter and Return on registered widgets and either moves the focus along a link or clicks
 * the link's button.
 */
#include "shell/enternext.h"

#include <QAbstractButton>
#include <QKeyEvent>

void EnterNext::add(QWidget* from, QWidget* to, bool pressButton) {
    from->installEventFilter(this);
    links_.append(Link{from, to, pressButton});
}

void EnterNext::chain(const QList<QWidget*>& widgets) {
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i) add(widgets[i], widgets[i + 1], false);
}

void EnterNext::press(QWidget* from, QWidget* button) { add(from, button, true); }

bool EnterNext::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The first link from the watched widget whose target still exists wins, and returning true
    // swallows the key; a press link whose target is not a button only takes the focus.
    for (const Link& link : links_) {
        if (link.from != watched || !link.to) continue;
        auto* button = qobject_cast<QAbstractButton*>(link.to.data());
        if (link.press && button)
            button->click();
        else
            link.to->setFocus();
        return true;
    }
    return false;
}
