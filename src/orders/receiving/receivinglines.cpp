/*
 * Holds the desk's 1000 line rows as a vector of fixed 16-cell rows, each with a reserved tag.
 * Column 0 is kept numbered 1 to 1000 after construction, clear and removeRow. A row counts as
 * empty when columns 1 to 9 are blank. firstEmptyRow scans for such a row from the top and
 * usedRows scans from the bottom. cell, setCell and the tag accessors index with at(), so an
 * out-of-range row or column throws std::out_of_range.
 */
#include "orders/receiving/receivinglines.h"

QStringList ReceivingLines::titles() {
    return {QStringLiteral("序号"), QStringLiteral("服务项目"),   QStringLiteral("物品名称"),
            QStringLiteral("颜色"), QStringLiteral("品牌"),       QStringLiteral("折前价"),
            QStringLiteral("折扣"), QStringLiteral("折后价"),     QStringLiteral("数量"),
            QStringLiteral("总价"), QStringLiteral("备注(瑕疵)"), QStringLiteral("附件"),
            QStringLiteral("牌号"), QStringLiteral("业务员"),     QStringLiteral("照片"),
            QStringLiteral("积分")};
}

// The vector starts with 1000 default rows, all cells empty, and is then numbered.
ReceivingLines::ReceivingLines() : rows_(kRows) { renumber(); }

QString ReceivingLines::cell(int row, int column) const {
    return rows_.at(static_cast<size_t>(row)).cells.at(static_cast<size_t>(column));
}

void ReceivingLines::setCell(int row, int column, const QString& text) {
    rows_.at(static_cast<size_t>(row)).cells.at(static_cast<size_t>(column)) = text;
}

void ReceivingLines::clear() {
    // Resetting each Row also empties its reserved tag.
    for (Row& row : rows_) row = Row{};
    renumber();
}

bool ReceivingLines::isEmpty(int row) const {
    // Read in place: usedRows() asks this of every one of the thousand rows.
    const std::array<QString, kColumns>& cells = rows_.at(static_cast<size_t>(row)).cells;
    for (int column = Service; column <= Total; ++column) {
        const QString& text = cells[static_cast<size_t>(column)];
        // A cell of spaces counts as blank; the isEmpty test first skips the trim for cells that
        // are already empty.
        if (!text.isEmpty() && !text.trimmed().isEmpty()) return false;
    }
    return true;
}

int ReceivingLines::firstEmptyRow() const {
    for (int row = 0; row < kRows; ++row)
        if (isEmpty(row)) return row;
    return -1;
}

// Empty rows between lines are counted too: lines in rows 0 and 4 give 5.
int ReceivingLines::usedRows() const {
    for (int row = kRows - 1; row >= 0; --row)
        if (!isEmpty(row)) return row + 1;
    return 0;
}

void ReceivingLines::removeRow(int row) {
    // Erasing one row and appending one keeps the vector at 1000 rows, and the moved rows carry
    // their reserved tags with them.
    rows_.erase(rows_.begin() + row);
    rows_.emplace_back();
    renumber();
}

QString ReceivingLines::reservedTag(int row) const {
    return rows_.at(static_cast<size_t>(row)).reservedTag;
}

void ReceivingLines::setReservedTag(int row, const QString& tag) {
    rows_.at(static_cast<size_t>(row)).reservedTag = tag;
}

void ReceivingLines::renumber() {
    // Row i gets i + 1, so after row 2 is removed the row that moved up into index 2 reads 3.
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i].cells[Number] = QString::number(i + 1);
}
