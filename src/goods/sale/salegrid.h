#pragma once

#include <QStringList>
#include <QTableWidget>
#include <functional>

// The goods sale counter's entry grid: 200 lines of nine text columns under fixed
// headings, the line numbers fixed in column 0, every cell centred. Column 8 edits
// through a drop-down of the salespeople that offers only their names, read again
// each time it opens. Enter, in a cell or in its open editor, is reported rather
// than moving the cursor, once and after the editor's text is in its cell: the
// counter decides where it goes. Leaving an editor for another cell is no Enter.
class SaleGrid : public QTableWidget {
    Q_OBJECT
  public:
    static constexpr int kLines = 200;
    static constexpr int kColumns = 9;
    static constexpr int kSalespersonColumn = 8;

    explicit SaleGrid(QWidget* parent = nullptr);

    void setSalespeopleSource(std::function<QStringList()> source);

    // Headings, widths, row heights and line numbers put back; every line emptied.
    void reset();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Writes an open cell editor's text into its cell and closes the editor.
    void commitEditor();

  signals:
    void enterPressed();

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void enter();

    std::function<QStringList()> salespeople_;
};
