/*
 * Ties the counter's lines to a table view. SaleLinesModel reads and writes the counter's Line
 * fields through the kCells member pointers, with column c mapping to kCells[c-1]. Column 0 is the
 * generated line number and cannot be edited. SaleGrid fixes the layout, gives column 8 a
 * combo-box delegate fed by the salespeople callback, and routes Enter from the grid or its open
 * editor to enter(). enter() commits the editor before emitting enterPressed. currentChanged
 * re-emits each move as currentCellChanged in plain row and column numbers.
 */
#include "goods/sale/salegrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

#include "goods/centreddelegate.h"

namespace {

struct Heading {
    const char* text;
    int width;
};

// Indexed by grid column, so the order must match the model's columns; reopen applies these
// widths.
const Heading kHeadings[SaleGrid::kColumns] = {{"序号", 35},
                                               {"商品编号(条形码):回车", 175},
                                               {"商品名称(鼠标单击)", 175},
                                               {"单位", 60},
                                               {"库存数量", 70},
                                               {"售价", 70},
                                               {"销售数量", 70},
                                               {"金额", 70},
                                               {"业务员", 70}};

// Columns 1 to 8: the cells of a line, in their order.
constexpr QString SaleCounter::Line::*kCells[SaleGrid::kColumns - 1] = {
    &SaleCounter::Line::code,   &SaleCounter::Line::name,       &SaleCounter::Line::unit,
    &SaleCounter::Line::stock,  &SaleCounter::Line::price,      &SaleCounter::Line::quantity,
    &SaleCounter::Line::amount, &SaleCounter::Line::salesperson};

// The salesperson cell: a list that takes only the names it offers; a cell left
// without a choice keeps what it held.
class SalespersonDelegate final : public CentredDelegate {
  public:
    // Holds a reference to the grid's salespeople_ member, so a source set later through
    // setSalespeopleSource reaches every editor opened afterwards; the grid, its parent, must
    // outlive it.
    SalespersonDelegate(std::function<QStringList()>& source, QObject* parent)
        : CentredDelegate(parent), source_(source) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(false);
        // With no source set, the list opens with no items.
        if (source_) box->addItems(source_());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // A cell text the list does not offer gives index -1, a box with nothing chosen.
        box->setCurrentIndex(box->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // With nothing chosen, the model is not written and the cell keeps its text.
        if (box->currentIndex() >= 0) model->setData(index, box->currentText());
    }

  private:
    std::function<QStringList()>& source_;
};

}  // namespace

SaleLinesModel::SaleLinesModel(SaleCounter& counter, QObject* parent)
    : QAbstractTableModel(parent), counter_(counter) {}

int SaleLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SaleGrid::kLines;
}

int SaleLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SaleGrid::kColumns;
}

QVariant SaleLinesModel::data(const QModelIndex& index, int role) const {
    // Roles other than display and edit return an invalid QVariant. Column 0 shows row + 1, so "1"
    // for row 0.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (index.column() == 0) return QString::number(index.row() + 1);
    // Example: column 6 reads kCells[5], the quantity.
    return counter_.lines.at(index.row()).*kCells[index.column() - 1];
}

QVariant SaleLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < SaleGrid::kColumns)
        return QString::fromUtf8(kHeadings[section].text);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SaleLinesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The line number is enabled but neither selectable nor editable.
    if (index.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool SaleLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() == 0) return false;
    QString& cell = counter_.lines[index.row()].*kCells[index.column() - 1];
    const QString text = value.toString();
    // An unchanged text succeeds without emitting dataChanged, so views do no needless repaint.
    if (cell == text) return true;
    cell = text;
    emit dataChanged(index, index);
    return true;
}

void SaleLinesModel::refresh() {
    // Starts at column 1 because line numbers never change.
    emit dataChanged(index(0, 1), index(SaleGrid::kLines - 1, SaleGrid::kColumns - 1));
}

void SaleLinesModel::refreshLine(int row) {
    emit dataChanged(index(row, 1), index(row, SaleGrid::kColumns - 1));
}

void SaleLinesModel::clearLines() {
    counter_.clearLines();
    refresh();
}

SaleGrid::SaleGrid(SaleCounter& counter, QWidget* parent)
    : TypingGrid(parent), model_(new SaleLinesModel(counter, this)) {
    setObjectName(QStringLiteral("AdvStringGrid1"));
    setModel(model_);
    setItemDelegate(new CentredDelegate(this));
    setItemDelegateForColumn(kSalespersonColumn, new SalespersonDelegate(salespeople_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    // Constructing a grid empties the counter's lines through reopen.
    reopen();
}

void SaleGrid::setSalespeopleSource(std::function<QStringList()> source) {
    salespeople_ = std::move(source);
}

void SaleGrid::reopen() {
    for (int column = 0; column < kColumns; ++column)
        setColumnWidth(column, kHeadings[column].width);
    for (int row = 0; row < kLines; ++row) setRowHeight(row, 20);
    model_->clearLines();
}

QString SaleGrid::cell(int row, int column) const {
    return model_->index(row, column).data().toString();
}

void SaleGrid::setCell(int row, int column, const QString& text) {
    model_->setData(model_->index(row, column), text, Qt::EditRole);
}

void SaleGrid::setCurrentCell(int row, int column) { setCurrentIndex(model_->index(row, column)); }

void SaleGrid::commitEditor() {
    // Only an editor at the current cell is committed; without one this does nothing.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    commitData(editor);
    // NoHint, so closing the editor does not move the current cell; the counter decides that on
    // enterPressed.
    TypingGrid::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SaleGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    TypingGrid::currentChanged(current, previous);
    emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
}

bool SaleGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = TypingGrid::edit(index, trigger, event);
    // Enter in the editor is the grid's, ahead of the delegate, which would commit
    // only later and then close the editor as an Enter of its own.
    if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
    return editing;
}

bool SaleGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only keystrokes of the editor at the current cell are taken. Returning true keeps Enter from
    // the editor and its delegate.
    if (event->type() == QEvent::KeyPress && watched == indexWidget(currentIndex())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter();
            return true;
        }
    }
    return TypingGrid::eventFilter(watched, event);
}

void SaleGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted, so the key does not pass on to the parent widget.
        event->accept();
        enter();
        return;
    }
    TypingGrid::keyPressEvent(event);
}

void SaleGrid::enter() {
    // Committed first, so a slot on enterPressed reading cell() sees the typed text.
    commitEditor();
    emit enterPressed();
}
