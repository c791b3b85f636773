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

const Heading kHeadings[SaleGrid::kColumns] = {{"序号", 35},
                                               {"商品编号(条形码):回车", 175},
                                               {"商品名称(鼠标单击)", 175},
                                               {"单位", 60},
                                               {"库存数量", 70},
                                               {"售价", 70},
                                               {"销售数量", 70},
                                               {"金额", 70},
                                               {"业务员", 70}};

// The salesperson cell: a list that takes only the names it offers; a cell left
// without a choice keeps what it held.
class SalespersonDelegate final : public CentredDelegate {
  public:
    SalespersonDelegate(std::function<QStringList()>& source, QObject* parent)
        : CentredDelegate(parent), source_(source) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(false);
        if (source_) box->addItems(source_());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        if (box->currentIndex() >= 0) model->setData(index, box->currentText());
    }

  private:
    std::function<QStringList()>& source_;
};

}  // namespace

SaleGrid::SaleGrid(QWidget* parent) : QTableWidget(kLines, kColumns, parent) {
    setObjectName(QStringLiteral("AdvStringGrid1"));
    setItemDelegate(new CentredDelegate(this));
    setItemDelegateForColumn(kSalespersonColumn, new SalespersonDelegate(salespeople_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    reset();
}

void SaleGrid::setSalespeopleSource(std::function<QStringList()> source) {
    salespeople_ = std::move(source);
}

void SaleGrid::reset() {
    QStringList headings;
    for (int column = 0; column < kColumns; ++column) {
        headings << QString::fromUtf8(kHeadings[column].text);
        setColumnWidth(column, kHeadings[column].width);
    }
    setHorizontalHeaderLabels(headings);
    for (int row = 0; row < kLines; ++row) {
        setRowHeight(row, 20);
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        number->setFlags(Qt::ItemIsEnabled);
        setItem(row, 0, number);
        for (int column = 1; column < kColumns; ++column)
            setItem(row, column, new QTableWidgetItem);
    }
}

QString SaleGrid::cell(int row, int column) const {
    const QTableWidgetItem* at = item(row, column);
    return at ? at->text() : QString();
}

void SaleGrid::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* at = item(row, column))
        at->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void SaleGrid::commitEditor() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool SaleGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableWidget::edit(index, trigger, event);
    // Enter in the editor is the grid's, ahead of the delegate, which would commit
    // only later and then close the editor as an Enter of its own.
    if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
    return editing;
}

bool SaleGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == indexWidget(currentIndex())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter();
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void SaleGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        enter();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void SaleGrid::enter() {
    commitEditor();
    emit enterPressed();
}
