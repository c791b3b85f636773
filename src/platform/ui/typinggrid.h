#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

// A grid whose cells are typed into, by a keyboard or by a scanner that sends a code's
// keys a few milliseconds apart. A cell's editor opens on a double click, on a click
// on the current cell, on F2 and on any typed key, and every typed key goes into the
// current cell: the key that opens the editor is its first character, and no key makes
// the grid look for a row starting with it and move the cursor there.
//
// Qt's view opens the editor of a click on the current cell only after the double-click
// interval and, until then, takes every key for such a search: a code scanned right
// after a click on its cell lost its first characters or landed on another line. Here
// that click opens the editor as soon as the click is over; a second click of a double
// click goes to the editor. And a closing editor that held its window's focus hands it to the grid
// even while the window is not active (a message box over it): Qt's view does so only for an active
// window, which left the window with no focus widget, and every key typed after the box closed went
// nowhere.
class TypingGrid : public QTableView {
    Q_OBJECT
  public:
    explicit TypingGrid(QWidget* parent = nullptr);

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyboardSearch(const QString& search) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPersistentModelIndex clickedCell_;  // a click on it is to open its editor
};
