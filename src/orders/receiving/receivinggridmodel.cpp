/*
 * Presents ReceivingLines as a fixed 1000 × 16 Qt table and sends edits to the CellEdit callback
 * instead of writing cells itself. data reads straight from the referenced lines, so after the
 * callback changes them the model only has to emit dataChanged, never a reset. setData serves a
 * committed edit and refreshes the whole row. editLive serves each text change from the delegate
 * and refreshes the row without the edited cell. lines_ is a reference, so the ReceivingLines
 * object must outlive the model.
 */
#include "orders/receiving/receivinggridmodel.h"

#include <QBrush>
#include <QColor>

#include "orders/receiving/receivinglines.h"

namespace {
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);  // the fixed cells' colour
}

ReceivingGridModel::ReceivingGridModel(const ReceivingLines& lines, CellEdit edit, QObject* parent)
    : QAbstractTableModel(parent), lines_(lines), edit_(std::move(edit)) {}

int ReceivingGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no rows or columns beneath it.
    return parent.isValid() ? 0 : ReceivingLines::kRows;
}

int ReceivingGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ReceivingLines::kColumns;
}

QVariant ReceivingGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return lines_.cell(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // Only column 0 gets the sky-blue background; other cells use the view's default.
            if (isFixedColumn(index.column())) return QBrush(kSkyBlue);
            return {};
        default:
            return {};
    }
}

QVariant ReceivingGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // titles() has 16 entries; value() gives an empty string for any section outside them.
    if (role == Qt::DisplayRole) return ReceivingLines::titles().value(section);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ReceivingGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Column 0 is enabled but neither selectable nor editable, while column 9 stays selectable but
    // is not editable.
    if (isFixedColumn(index.column())) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isReadOnlyColumn(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool ReceivingGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || isReadOnlyColumn(index.column())) return false;
    const QString text = value.toString();
    // A commit whose text the cell already holds is accepted without running the rule again, for
    // example after editLive has applied the same text.
    if (text == lines_.cell(index.row(), index.column())) return true;
    edit_(index.row(), index.column(), text);
    refreshRow(index.row());
    return true;
}

void ReceivingGridModel::refresh() {
    // Not a reset: the view keeps its current cell.
    emit dataChanged(index(0, 0), index(ReceivingLines::kRows - 1, ReceivingLines::kColumns - 1));
}

void ReceivingGridModel::editLive(int row, int column, const QString& text) {
    // Read-only columns are ignored here as they are in setData, and an unchanged text does
    // nothing.
    if (isReadOnlyColumn(column) || text == lines_.cell(row, column)) return;
    edit_(row, column, text);
    // The edited cell is left out of the dataChanged signals, so its open editor is not reloaded
    // from the model while the operator types.
    refreshRow(row, column);
}

void ReceivingGridModel::refreshRow(int row, int exceptColumn) {
    const int last = ReceivingLines::kColumns - 1;
    // The default of -1 refreshes the whole row in one signal.
    if (exceptColumn < 0) {
        emit dataChanged(index(row, 0), index(row, last));
        return;
    }
    // Two ranges around the skipped column: for column 5 they are 0–4 and 6–15. At column 0 or 15
    // only one range is left.
    if (exceptColumn > 0) emit dataChanged(index(row, 0), index(row, exceptColumn - 1));
    if (exceptColumn < last) emit dataChanged(index(row, exceptColumn + 1), index(row, last));
}

bool ReceivingGridModel::isNumberColumn(int column) {
    // Columns 5 to 9 (list price, discount, unit price, quantity, total) and column 15 (points).
    return (column >= 5 && column <= 9) || column == 15;
}
