#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Enter in one field of a dialog moves the focus on to the next widget, or presses a
// button, as each dialog's key handling asks.
class EnterNext : public QObject {
    Q_OBJECT
  public:
    explicit EnterNext(QObject* parent = nullptr) : QObject(parent) {}

    // Enter in each widget moves the focus to the one after it.
    void chain(const QList<QWidget*>& widgets);
    // Enter in `from` presses `button`.
    void press(QWidget* from, QWidget* button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Link {
        QPointer<QWidget> from;
        QPointer<QWidget> to;
        bool press = false;
    };
    void add(QWidget* from, QWidget* to, bool pressButton);

    QList<Link> links_;
};
