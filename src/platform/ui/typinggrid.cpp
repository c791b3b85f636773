/*
 * Opens a cell's editor as soon as a click on the current cell is over, hands the focus back to
 * the grid when an editor that held it closes, and turns off row search by typed keys. edit() only
 * notes the cell of a SelectedClicked trigger; mouseReleaseEvent opens it after the base class has
 * handled the release.
 */
#include "platform/ui/typinggrid.h"

#include <QMouseEvent>
#include <utility>

TypingGrid::TypingGrid(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

bool TypingGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Opened when the view has done with the click, not after its wait for a second.
    if (trigger == SelectedClicked && editTriggers().testFlag(SelectedClicked)) {
        clickedCell_ = index;
        return true;
    }
    return QTableView::edit(index, trigger, event);
}

void TypingGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Cleared at every release, so a noted click opens at most once. The index is persistent, so a
    // model change in between invalidates it, and the editor opens only if the cell is still
    // current.
    const QPersistentModelIndex cell = std::exchange(clickedCell_, QPersistentModelIndex());
    if (cell.isValid() && cell == currentIndex()) edit(cell, AllEditTriggers, nullptr);
}

void TypingGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Read before the base closes the editor; the state test keeps the grid from taking the focus
    // from an editor the hint has just opened on the next cell.
    const bool heldFocus = editor && window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (heldFocus && state() != EditingState) setFocus();
}

// Empty: typed keys never move the cursor to a row that starts with them.
void TypingGrid::keyboardSearch(const QString&) {}
