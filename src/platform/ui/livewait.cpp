/*
 * Runs a nested event loop until a condition holds, checking it on a timer. Meanwhile a filter on
 * the whole application swallows the operator's input and turns Esc into a stop. The filter lives
 * only as long as the wait, so input flows again once until() returns.
 */
#include "platform/ui/livewait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Drops the operator's input while the wait lasts; Esc ends it.
class InputDrop : public QObject {
  public:
    explicit InputDrop(QEventLoop& loop) : loop_(loop) {
        // The filter is installed on the application, so it sees every window's events before they
        // arrive.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool stopped = false;

    // Returning true swallows the event.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                // Esc records the stop and ends the loop; the key itself is swallowed as well.
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    stopped = true;
                    loop_.quit();
                }
                return true;
            // These are dropped rather than queued, so none of them acts once the wait ends.
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
                return true;
            case QEvent::Close:
                // A window closed by the operator through the window manager.
                return event->spontaneous();
            default:
                // Paint, timer and other events pass, so the windows stay drawn and reads go on.
                return false;
        }
    }

  private:
    QEventLoop& loop_;
};

}  // namespace

namespace LiveWait {

bool until(const std::function<bool()>& done) {
    // If the condition already holds, there is no loop and no filter.
    if (done()) return true;
    QEventLoop loop;
    InputDrop drop(loop);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    // For example, if done() first holds on the third tick, the wait lasts about 15 ms.
    check.start(5);
    loop.exec();
    // The result is false whenever Esc ended the loop, even if done() held by then.
    return !drop.stopped;
}

}  // namespace LiveWait
