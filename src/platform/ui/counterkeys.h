#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QCoreApplication;
class QDialog;
class QKeyEvent;

// How the counter's windows take Esc and Enter, for every window at once:
// - Esc cancels a dialog, as in Qt's own boxes, except in the forms marked with
//   keepFromEscape: there the first Esc only ends a cell editor or a drop-down, and a
//   stray one must not throw away the lines or values entered. The close box and the
//   window's own exit button still close them.
// - Enter on a focused push button presses it, whether or not a field's Enter chain
//   led there, unless something on the way (the button itself, a chain step of its
//   own) already took the key.
class CounterKeys : public QObject {
    Q_OBJECT
  public:
    // Installs the rules on the application; once is enough, a second call does nothing.
    static void install(QCoreApplication* application);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit CounterKeys(QObject* parent) : QObject(parent) {}

    QPointer<QWidget> typedIn_;
};

// A form that holds entered lines or typed values: Esc does not close it.
void keepFromEscape(QDialog* dialog);

// Enter, from the main keys or the keypad.
bool isEnterKey(const QKeyEvent* key);

// The keys on which a single-choice list takes its current entry, as a click on it
// does: Enter, or Space alone.
bool isPickKey(const QKeyEvent* key);
