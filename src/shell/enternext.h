#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Enter in one edit of a dialog moves the focus to the next widget of a chain; when
// the next one is a button, Enter presses it instead.
class EnterNext : public QObject {
    Q_OBJECT
public:
    explicit EnterNext(QObject* parent = nullptr) : QObject(parent) {}

    // Enter in `from` goes on to `to`.
    void link(QWidget* from, QWidget* to);
    // Links every widget to the one after it.
    void chain(const QList<QWidget*>& widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPair<QPointer<QWidget>, QPointer<QWidget>>> links_;
};
