#pragma once

#include <QAbstractTableModel>
#include <functional>

class ReceivingLines;

// The receiving desk's 1000 line rows as a table: model row r is line r (grid row
// r + 2 of the desk's numbering), 16 text columns. Column 0 (the line number) and
// column 9 (the line total) are not edited; a cell edit goes to the desk's own rule,
// which may change other cells of the row.
class ReceivingGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Runs a cell edit; the model then shows the row again.
    using CellEdit = std::function<void(int row, int column, const QString& text)>;

    ReceivingGridModel(const ReceivingLines& lines, CellEdit edit, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The text of a cell being edited changed: the rule runs at every change, and the
    // rest of the row shows its result while the editor keeps the typed text.
    void editLive(int row, int column, const QString& text);
    // The lines changed as a whole (a reset, an addition, a deletion).
    void refresh();
    // A row changed, except the cell being edited, whose editor holds the text.
    void refreshRow(int row, int exceptColumn = -1);

    static bool isFixedColumn(int column) { return column == 0; }
    static bool isReadOnlyColumn(int column) { return column == 0 || column == 9; }
    // Columns whose typed characters are limited to a number's.
    static bool isNumberColumn(int column);

  private:
    const ReceivingLines& lines_;
    CellEdit edit_;
};
