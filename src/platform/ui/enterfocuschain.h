#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

// Makes Enter in a field move on to the next one (or run an action, such as
// pressing a form's save button), as the counter's forms are used from the keyboard.
class EnterFocusChain : public QObject {
    Q_OBJECT
  public:
    explicit EnterFocusChain(QObject* parent) : QObject(parent) {}

    // Enter in `from` gives `to` the focus, its text selected (enterField); a push
    // button reached so ends the chain.
    void link(QWidget* from, QWidget* to);
    // Enter in `from` runs `action`.
    void onEnter(QWidget* from, std::function<void()> action);
    // Enter in each widget gives the one after it the focus.
    void chain(const QList<QWidget*>& widgets);
    // Enter in `from` clicks `button`.
    void press(QWidget* from, QAbstractButton* button);
    // The chain ends on `button`: Enter on it, once the focus is there, presses it.
    // It never becomes a dialog's default, so Enter elsewhere does not.
    void endOn(QAbstractButton* button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Step {
        QPointer<QWidget> from;
        std::function<void()> action;
        bool end;  // added by endOn: gives way to a step of the button's own
    };
    QList<Step> steps_;
};
