#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "platform/ui/prompt.h"

class QLabel;
class QProgressBar;

// A small window in the middle of the screen that says what a long action is doing
// and how far it has come. The action runs on the GUI thread and calls step() between
// pieces of its work; step() paints the window and lets the window system's events
// through, user input excepted, so nothing else starts while the work goes on and no
// window looks frozen. It has no buttons and shows no outcome: it goes when the
// object is destroyed.
class ProgressWindow final : public QWidget, public Prompt::Progress {
    Q_OBJECT
  public:
    explicit ProgressWindow(const QString& doing, QWidget* parent = nullptr);

    void step(qint64 done, qint64 total) override;

    QString doing() const;

  private:
    void letEventsThrough();

    QLabel* doing_;
    QProgressBar* bar_;
    QElapsedTimer sinceEvents_;
};
