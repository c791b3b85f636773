#include "platform/db/listwait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <utility>

namespace {

// Blocking on the read before the window's events are first taken, and between two
// turns of them.
constexpr int kMoment = 100;
constexpr int kTurn = 25;

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::Gesture:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
    }
}

// Eats the operator's input to every object while a wait runs, and takes a window
// system's request to close a window for after it.
class Refusal : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A dialog that a timer opened during the wait runs a loop of its own: the
        // operator answers it.
        if (QThread::currentThread()->loopLevel() > levels.last()) return false;
        // Input reaches a window first and its widgets through it: refused at the widget,
        // where a closing button is known.
        if (isInput(event->type()) && !watched->isWindowType()) {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                escaped = true;
            if (event->type() == QEvent::MouseButtonRelease &&
                watched->property(ListWait::kClosingButton).toBool())
                ask(watched, nullptr);
            return true;
        }
        if (event->type() == QEvent::Close && watched->isWindowType() && event->spontaneous()) {
            ask(watched, event);
            return true;
        }
        return false;
    }
    // A close request, made again once the wait is over: the window's close event
    // sent to it again, or the button clicked.
    struct Request {
        QPointer<QObject> target;
        std::shared_ptr<QEvent> close;
    };
    QList<Request> closing;
    bool escaped = false;
    // The event loops running at the start of each wait, the innermost last.
    QList<int> levels;

  private:
    void ask(QObject* target, const QEvent* close) {
        for (const Request& request : std::as_const(closing))
            if (request.target == target) return;
        closing.append({target, close ? std::shared_ptr<QEvent>(close->clone()) : nullptr});
    }
};

int depth = 0;
Refusal* refusal = nullptr;
std::function<bool()> turnHook;

// A close request, or Esc, came during a wait that gives way to them.
bool givenUp(ListWait::OnClose onClose) {
    return onClose == ListWait::OnClose::GivesUp &&
           (!refusal->closing.isEmpty() || std::exchange(refusal->escaped, false));
}

// The filter stands from the outermost wait's start to its end; the windows asked to
// close are closed once it ends.
class Refusing {
  public:
    Refusing() {
        if (depth++ == 0) {
            refusal = new Refusal;
            QCoreApplication::instance()->installEventFilter(refusal);
        }
        refusal->levels.append(QThread::currentThread()->loopLevel());
    }
    ~Refusing() {
        refusal->levels.removeLast();
        if (--depth > 0) return;
        const QList<Refusal::Request> closing = std::exchange(refusal->closing, {});
        QCoreApplication::instance()->removeEventFilter(refusal);
        delete refusal;
        refusal = nullptr;
        for (const Refusal::Request& request : closing) {
            if (!request.target) continue;
            if (request.close)
                QCoreApplication::postEvent(request.target, request.close->clone());
            else
                QMetaObject::invokeMethod(request.target, "click", Qt::QueuedConnection);
        }
    }
    Refusing(const Refusing&) = delete;
    Refusing& operator=(const Refusing&) = delete;
};

}  // namespace

const char* ListWait::GivenUp::what() const noexcept { return "a list's wait was given up"; }

bool ListWait::until(const std::function<bool(int milliseconds)>& ready, OnClose onClose) {
    if (ready(0) && !turnHook) return true;
    const Refusing refusing;
    // Most reads end within a moment, the window and its events left as they are; a
    // longer wait takes the window's events every turn, the input given since eaten.
    bool done = ready(kMoment);
    if (done && !turnHook) return true;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (givenUp(onClose)) return false;
        const bool held = turnHook && turnHook();
        if (done && !held) return true;
        done = ready(kTurn);
    }
}

bool ListWait::untilDone(const std::function<bool()>& done, OnClose onClose) {
    if (done()) return true;
    const Refusing refusing;
    // Wakes the loop at each turn, whatever else comes.
    QTimer turn;
    turn.start(kTurn);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (givenUp(onClose)) return false;
        if (done()) return true;
    }
}

bool ListWait::running() { return depth > 0; }

void ListWait::setTurnHook(std::function<bool()> hook) { turnHook = std::move(hook); }
