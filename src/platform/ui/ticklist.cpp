/*
 * Turns the operator's clicks and Space presses on a list into ticks of the first column's check
 * state, and announces only those. The constructor hooks the view's clicked signal and filters
 * both the view, for keys, and its viewport, for presses. Each press records the row and its tick,
 * so that in Click::Box the later clicked signal can tell whether the list itself flipped the box.
 * The program's calls, setTicked and setAllTicked, write the model directly and emit nothing.
 * Every row lookup goes through the view's current model and root index, so a replaced model is
 * picked up on the next call.
 */
#include "platform/ui/ticklist.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>

TickList::TickList(QAbstractItemView* view, Click click)
    : QObject(view), view_(view), click_(click) {
    connect(view, &QAbstractItemView::clicked, this, &TickList::clicked);
    view->installEventFilter(this);
    // Mouse presses arrive at the viewport, not at the view, so it is filtered too; keys go to the
    // view.
    view->viewport()->installEventFilter(this);
}

void TickList::setSelectAllBox(QCheckBox* box) {
    selectAll_ = box;
    // Only the box's clicked signal, which the operator's click sends, announces; the setChecked
    // in setAllTicked sends no clicked, so the program's change stays silent.
    connect(box, &QCheckBox::clicked, this, [this](bool ticked) {
        setEveryRow(ticked);
        emit allToggled(ticked);
    });
}

QModelIndex TickList::tickIndex(int row) const {
    const QAbstractItemModel* model = view_->model();
    // Row in column 0 under the root; with no model, or a row out of range, the index is invalid,
    // and such a row reads as unticked.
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

void TickList::setEveryRow(bool ticked) {
    // Silent, since it goes through setTicked; the select-all box is left as it is, and
    // setAllTicked adds that step.
    for (int row = 0; row < rowCount(); ++row) setTicked(row, ticked);
}

void TickList::setAllTicked(bool ticked) {
    setEveryRow(ticked);
    if (selectAll_) selectAll_->setChecked(ticked);
}

int TickList::tickedCount() const { return int(tickedRows().size()); }

QList<int> TickList::tickedRows() const {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isTicked(row)) rows << row;
    return rows;
}

void TickList::toggle(int row) {
    // A row with no index (no model, or out of range) is neither changed nor announced.
    if (!tickIndex(row).isValid()) return;
    const bool ticked = !isTicked(row);
    setTicked(row, ticked);
    emit toggled(row, ticked);
}

void TickList::clicked(const QModelIndex& index) {
    if (click_ == Click::Row) {
        toggle(index.row());
        return;
    }
    // The list has already toggled the box under the pointer, if there was one.
    const int row = index.row();
    // Example: row 3 was pressed while unticked and the list toggled it to ticked, so the row
    // matches, the tick differs and toggled(3, true) goes out. A click on the text leaves the tick
    // as pressed and sends nothing; so does a release on a row other than the pressed one.
    if (row != pressedRow_ || isTicked(row) == pressedTicked_) return;
    // Stored, so that a second clicked signal with no new press in between finds no change and
    // stays silent.
    pressedTicked_ = isTicked(row);
    emit toggled(row, pressedTicked_);
}

bool TickList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space with no modifier toggles the current row; the key is consumed so the view's own
        // handling never sees it.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            view_->currentIndex().isValid()) {
            toggle(view_->currentIndex().row());
            return true;
        }
    } else if (watched == view_->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                                event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        // A press on empty space records -1, which no clicked row matches.
        pressedRow_ = index.isValid() ? index.row() : -1;
        pressedTicked_ = pressedRow_ >= 0 && isTicked(pressedRow_);
    }
    return QObject::eventFilter(watched, event);
}
