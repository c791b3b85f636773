#pragma once

#include "platform/ui/typinggrid.h"

class QKeyEvent;
class QMenu;
class ReceivingGridModel;

// The receiving desk's line grid (AdvStringGrid1): the fixed number column and title
// row in sky blue, centred cells, number columns that take only a number's
// characters, and a right click that makes the cell under the mouse current before
// its pop-up menu opens.
class ReceivingGrid : public TypingGrid {
    Q_OBJECT
  public:
    ReceivingGrid(ReceivingGridModel* model, QMenu* popup, QWidget* parent = nullptr);

    ReceivingGridModel* gridModel() const { return model_; }
    // Whether a typed character may go into a cell of `column`.
    static bool acceptsCharacter(int column, const QString& text);
    // Whether a key press reaches a cell of `column` or its editor: a number column
    // drops Enter and the characters a number does not take.
    static bool acceptsKey(int column, const QKeyEvent& key);

  signals:
    // A cell became current (AdvStringGrid1SelectCell).
    void cellSelected(int row, int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    ReceivingGridModel* model_;
    QMenu* popup_;
};
