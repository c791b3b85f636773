#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The form a widget belongs to: its window, or the MDI child it sits in.
QWidget* formOf(QWidget* widget);

// Runs `action` when the operator leaves `field` for another control of the same form
// (Tab, a click, Enter, the form moving the focus on). Leaving it for another window,
// an MDI child beside it, a message box, a pop-up or a button that takes no focus is
// no leave: the field stays as it was and the action does not run.
class FieldLeave : public QObject {
    Q_OBJECT
  public:
    enum class When {
        AtOnce,       // while the focus moves, before anything else can happen
        FocusSettled  // once the focus has settled on the next control: an action
                      // that may show a box must not leave the focus half moved
    };

    // Owned by `field`.
    FieldLeave(QWidget* field, When when, std::function<void()> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> field_;
    When when_;
    std::function<void()> action_;
};
