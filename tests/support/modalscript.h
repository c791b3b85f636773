#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>

class QDialog;
class QTimer;

// Acts on the modal dialogs a test's action opens, in order: each step waits for the
// modal dialog of its object name (or, for a box without one, its class name) to be in
// front, then runs. Steps run outside the poll, so a step that opens a further modal
// dialog blocks only itself, and the dialog a step is still at work on is left to it.
// A step that returns with its dialog still open fails the test at once, naming it,
// unless the next step is for that dialog by its object name (a step that opened a
// further dialog over it, as a picker's 上一步 does, hands it on).
// A step never reached fails the test when the script goes away; a modal dialog no
// step is for fails the test after a while and is closed, so that a test cannot hang.
class ModalScript : public QObject {
    Q_OBJECT
  public:
    using Step = std::function<void(QDialog&)>;

    // Offscreen, every turn of the event loop; under a window manager, which takes its
    // time to bring a dialog to the front, every few milliseconds.
    explicit ModalScript(std::chrono::milliseconds poll = std::chrono::milliseconds(0),
                         int giveUpPolls = 2000);
    ~ModalScript() override;

    ModalScript& then(const QString& name, Step step);
    bool finished() const { return steps_.empty(); }
    // The names of the dialogs the script acted on, in order.
    QStringList seen;

  private:
    void poll();
    // The next step is for `dialog`, by its object name.
    bool handedOn(const QDialog& dialog) const;

    struct Entry {
        QString name;
        Step step;
    };
    std::deque<Entry> steps_;
    QTimer* timer_;
    QList<QPointer<QDialog>> busy_;
    int giveUpPolls_;
    int waited_ = 0;
};
