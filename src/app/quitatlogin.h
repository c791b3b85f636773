#pragma once

#include <QObject>

// For start-up measurements: when LAUNDRYSHOP_QUIT_AT_LOGIN is set, the program
// ends as soon as the login dialog is first shown, by cancelling it, which takes
// the program's own way out (no close question, no backup).
class QuitAtLogin : public QObject {
    Q_OBJECT
  public:
    // Watches the application when the variable is set; otherwise does nothing.
    static void installIfAsked(QObject* application);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
    bool done_ = false;
};
