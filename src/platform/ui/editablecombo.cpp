#include "platform/ui/editablecombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The completer's list takes the keys while it is open and hands them to the box
// directly, past the box's event filters, so that Enter would only close the list and
// the field's Enter chain would not see it. With nothing picked, Enter is sent on to
// the box as if the list had not been open.
class EnterPastList : public QObject {
  public:
    EnterPastList(QComboBox* box, QAbstractItemView* list) : QObject(list), box_(box), list_(list) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::KeyPress && box_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                !list_->currentIndex().isValid()) {
                list_->hide();
                QCoreApplication::sendEvent(box_, event);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QComboBox> box_;
    QAbstractItemView* list_;
};

}  // namespace

void makeEditable(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QCompleter* completer = box->completer();
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // On Enter the box takes the item its completer matches; matched by case, that
    // item's text is the typed text itself.
    completer->setCaseSensitivity(Qt::CaseSensitive);
    // The list is made now so that this filter comes after the completer's own and so
    // sees the keys first.
    new EnterPastList(box, completer->popup());
}
