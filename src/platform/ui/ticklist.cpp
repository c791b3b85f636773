#include "platform/ui/ticklist.h"

#include <QAbstractItemView>
#include <QKeyEvent>

TickList::TickList(QAbstractItemView* view) : QObject(view), view_(view) {
    connect(view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { toggle(index.row()); });
    view->installEventFilter(this);
}

QModelIndex TickList::tickIndex(int row) const {
    const QAbstractItemModel* model = view_->model();
    return model ? model->index(row, 0, view_->rootIndex()) : QModelIndex();
}

int TickList::rowCount() const {
    const QAbstractItemModel* model = view_->model();
    return model ? model->rowCount(view_->rootIndex()) : 0;
}

bool TickList::isTicked(int row) const {
    return tickIndex(row).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TickList::setTicked(int row, bool ticked) {
    const QModelIndex index = tickIndex(row);
    if (index.isValid())
        view_->model()->setData(index, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void TickList::setAllTicked(bool ticked) {
    for (int row = 0; row < rowCount(); ++row) setTicked(row, ticked);
}

QList<int> TickList::tickedRows() const {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isTicked(row)) rows << row;
    return rows;
}

void TickList::toggle(int row) {
    if (!tickIndex(row).isValid()) return;
    const bool ticked = !isTicked(row);
    setTicked(row, ticked);
    emit toggled(row, ticked);
}

bool TickList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            view_->currentIndex().isValid()) {
            toggle(view_->currentIndex().row());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
