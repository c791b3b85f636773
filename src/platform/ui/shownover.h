#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

class QDialog;

// A dialog shown over the window it was opened from. While a ShownOver lives, the
// dialog's window is transient for the opener's window, whoever owns the dialog: the
// window manager keeps the opener directly under the dialog, raises no other window of
// the program with it, and gives the opener the focus back when the dialog closes. A
// long-lived dialog owned by the main window is so owned by the desk that shows it,
// for as long as it shows. Afterwards the dialog goes back to its own owner.
class ShownOver {
  public:
    // `opener` is any widget of the opening window; null, or the dialog itself,
    // leaves the dialog as it is.
    ShownOver(QWidget& dialog, QWidget* opener);
    ~ShownOver();
    ShownOver(const ShownOver&) = delete;
    ShownOver& operator=(const ShownOver&) = delete;

    // The window the operator works in now, for a dialog about to open: the modal
    // dialog in front, else the active window. A dialog that has just closed stays the
    // active window until the window manager's word of the next one arrives; the
    // operator is then back in the window it was shown over.
    static QWidget* windowInFront();

  private:
    QPointer<QWidget> dialog_;
    QPointer<QWidget> opener_;
    QPointer<QWindow> ownOwner_;
    bool changed_ = false;
};

// Runs `dialog` modally over `opener`'s window, by default over the window in front;
// returns what exec() returns.
int execOver(QDialog& dialog, QWidget* opener = nullptr);
