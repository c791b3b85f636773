#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include "goods/sale/salecounter.h"
#include "platform/ui/typinggrid.h"

// The sale counter's lines as a table: model row r is line r, column 0 its fixed
// line number and columns 1 to 8 the line's cells, read from and written to the
// counter's own lines. Changes the counter makes itself are shown by a refresh.
class SaleLinesModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit SaleLinesModel(SaleCounter& counter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Every line, or one line, changed in the counter. Not a reset: the view keeps
    // its current cell.
    void refresh();
    void refreshLine(int row);
    // Empties every line of the counter.
    void clearLines();

  private:
    SaleCounter& counter_;
};

// The goods sale counter's entry grid: the counter's 200 lines in nine text columns
// under fixed headings, the line numbers fixed in column 0, every cell centred.
// Column 8 edits through a drop-down of the salespeople that offers only their
// names, read again each time it opens. Enter, in a cell or in its open editor, is
// reported rather than moving the cursor, once and after the editor's text is in its
// cell: the counter decides where it goes. Leaving an editor for another cell is no
// Enter.
class SaleGrid : public TypingGrid {
    Q_OBJECT
  public:
    static constexpr int kLines = SaleCounter::kRows;
    static constexpr int kColumns = 9;
    static constexpr int kSalespersonColumn = 8;

    explicit SaleGrid(SaleCounter& counter, QWidget* parent = nullptr);

    void setSalespeopleSource(std::function<QStringList()> source);

    // The grid as the counter opens: widths and row heights put back, every line
    // emptied.
    void reopen();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void setCurrentCell(int row, int column);
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    // The counter changed its lines itself: all of them, or the one line.
    void showLines() { model_->refresh(); }
    void showLine(int row) { model_->refreshLine(row); }
    // Writes an open cell editor's text into its cell and closes the editor.
    void commitEditor();

  signals:
    void enterPressed();
    // The current cell moved, after the editor it left wrote its text.
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void enter();

    SaleLinesModel* model_;
    std::function<QStringList()> salespeople_;
};
