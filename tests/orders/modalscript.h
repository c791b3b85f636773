#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class QDialog;
class QTimer;

// Drives the modal dialogs a test's action opens: each step waits for the dialog of its
// object name to be the active modal window and then acts on it (a click, a close).
// Steps run in order; a step never waited for fails the test when the script goes away,
// and a script stuck on a dialog it does not expect closes that dialog and fails.
class ModalScript : public QObject {
    Q_OBJECT
  public:
    using Step = std::function<void(QDialog&)>;

    ModalScript();
    ~ModalScript() override;

    ModalScript& then(const QString& objectName, Step step);
    // The object names of the dialogs the script acted on, in order.
    QStringList seen;

  private:
    void tick();

    struct Entry {
        QString name;
        Step step;
    };
    std::deque<Entry> steps_;
    QTimer* timer_;
    int idleTicks_ = 0;
    bool pending_ = false;
};
