#include "platform/ui/editablecombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// Qt closes the opened list on a key's shortcut check, before the key itself is sent;
// the key then goes to whatever has the focus after it, which on some platforms is the
// box: Enter that picked an item would also run the field's Enter step, Alt+Down that
// closed the list would open it again. A key that closed the list does nothing more.
class KeyClosingList : public QObject {
  public:
    explicit KeyClosingList(QAbstractItemView* list) : QObject(list), list_(list) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::ShortcutOverride && list_->isVisible()) {
            watchKeyAfterCheck(static_cast<QKeyEvent*>(event)->key());
        } else if (watched != list_ && event->type() == QEvent::KeyPress) {
            const bool closedByIt =
                static_cast<QKeyEvent*>(event)->key() == checkedKey_ && !list_->isVisible();
            stopWatching();
            return closedByIt;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The key's press follows its shortcut check at once, within the same delivery.
    void watchKeyAfterCheck(int key) {
        if (checkedKey_ == 0) {
            qApp->installEventFilter(this);
            QTimer::singleShot(0, this, [this] { stopWatching(); });
        }
        checkedKey_ = key;
    }
    void stopWatching() {
        if (checkedKey_ == 0) return;
        checkedKey_ = 0;
        qApp->removeEventFilter(this);
    }

    QAbstractItemView* list_;
    int checkedKey_ = 0;
};

}  // namespace

void makeEditable(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer nothing drops down or is filled in while typing, and the
    // box matches its items by case.
    box->setCompleter(nullptr);
    // Qt's own handling of the field's end (Enter, or the focus leaving, also to the
    // opening list) selects the item equal to the text and reports it as activated;
    // the same selection is made here without the report.
    QLineEdit* field = box->lineEdit();
    QObject::disconnect(field, &QLineEdit::editingFinished, box, nullptr);
    QObject::connect(field, &QLineEdit::editingFinished, box, [box] {
        const int item =
            box->findText(box->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (item >= 0 && item != box->currentIndex()) box->setCurrentIndex(item);
    });
    new KeyClosingList(box->view());
}
