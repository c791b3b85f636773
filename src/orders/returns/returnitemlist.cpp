/*
 * Runs the return desk's list on a QTreeWidget. Columns, captions and widths come from
 * ReturnDeskSearch::columns(), so the column indices kId, kPayment and kTotal address cells
 * directly. Ticks live in a TickList that handles the boxes. Every method here that fills, clears
 * or ticks emits ticksChanged, so listeners can re-read tickedCount, unpaidTotal and tickedItems.
 * Rows are addressed by top-level index. An index out of range reads as empty text and is ignored
 * on write.
 */
#include "orders/returns/returnitemlist.h"

#include <QHeaderView>

#include "orders/returns/returndesksearch.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/listtextorder.h"
#include "platform/ui/ticklist.h"
#include "platform/ui/unpaidhighlight.h"

namespace {

// Handed to UnpaidHighlight as the row height.
constexpr int kRowHeight = 20;

// Rows compare by the sorted column's text in the desks' one text order.
class ListRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        // Outside a tree the comparison falls back to column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return ListTextOrder::less(text(column), other.text(column));
    }
};

}  // namespace

ReturnItemList::ReturnItemList(QWidget* parent)
    : QTreeWidget(parent), ticks_(new TickList(this, TickList::Click::Box)) {
    setObjectName(QStringLiteral("ListView1"));
    setToolTip(QStringLiteral(
        "请按自己的要求调整每列的宽度，下次打开付件自动按您调整后的宽度显示！表格中字体为红色说明是未付款的。"));
    const QList<ReturnDeskSearch::Column>& columns = ReturnDeskSearch::columns();
    QStringList captions;
    for (const ReturnDeskSearch::Column& c : columns) captions << c.caption;
    setColumnCount(int(columns.size()));
    setHeaderLabels(captions);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The sort indicator stays hidden because a click always sorts ascending, so an arrow would
    // carry no information.
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns.at(i).width);
        // Columns without a key are hidden, not removed, so each column keeps the index
        // ReturnDeskSearch gives it.
        if (columns.at(i).key.isEmpty()) header()->setSectionHidden(i, true);
    }
    UnpaidHighlight::installOnList(this, ReturnDeskSearch::kPayment, kRowHeight);

    // Sorting is not enabled on the widget, so rows are re-sorted only on a header click, and
    // appended rows stay at the end until then.
    connect(header(), &QHeaderView::sectionClicked, this, &ReturnItemList::sortAscending);
    connect(ticks_, &TickList::toggled, this, &ReturnItemList::ticksChanged);
    // ticksChanged goes first, so counts are current when selectAllClicked arrives.
    connect(ticks_, &TickList::allToggled, this, [this](bool ticked) {
        emit ticksChanged();
        emit selectAllClicked(ticked);
    });
}

void ReturnItemList::setSelectAllBox(QCheckBox* box) { ticks_->setSelectAllBox(box); }

void ReturnItemList::appendRows(const QList<QStringList>& rows, bool ticked) {
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& cells : rows) {
        // ListRow gives sortItems the desks' text order instead of QTreeWidgetItem's default.
        auto* item = new ListRow(cells);
        // The flags leave out ItemIsEditable, so cells change only through setCell.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       Qt::ItemNeverHasChildren);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        items << item;
    }
    addTopLevelItems(items);
    // One signal per batch, sent even when `rows` is empty.
    emit ticksChanged();
}

void ReturnItemList::clearRows() {
    clear();
    emit ticksChanged();
}

QString ReturnItemList::cell(int index, int column) const {
    // topLevelItem returns null for an index out of range, so such a call yields an empty string.
    const QTreeWidgetItem* item = row(index);
    return item ? item->text(column) : QString();
}

QStringList ReturnItemList::rowCells(int index) const {
    QStringList cells;
    if (const QTreeWidgetItem* item = row(index))
        for (int c = 0; c < columnCount(); ++c) cells << item->text(c);
    return cells;
}

void ReturnItemList::setCell(int index, int column, const QString& text) {
    if (QTreeWidgetItem* item = row(index)) item->setText(column, text);
}

bool ReturnItemList::isTicked(int index) const { return ticks_->isTicked(index); }

void ReturnItemList::setTicked(int index, bool ticked) {
    ticks_->setTicked(index, ticked);
    emit ticksChanged();
}

int ReturnItemList::currentRowIndex() const {
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

void ReturnItemList::setCurrentRowIndex(int index) {
    if (QTreeWidgetItem* item = row(index)) setCurrentItem(item);
}

int ReturnItemList::rowOfId(const QString& id) const {
    // Both sides are trimmed. With duplicate ids, the first row wins.
    for (int i = 0; i < rowCount(); ++i)
        if (row(i)->text(ReturnDeskSearch::kId).trimmed() == id.trimmed()) return i;
    return -1;
}

int ReturnItemList::tickedCount() const { return ticks_->tickedCount(); }

QString ReturnItemList::unpaidTotal() const {
    double total = 0;
    for (const ReturnHandBack::Item& item : tickedItems())
        if (item.unpaid) total += item.total;
    return DecimalText::format(total);
}

QList<ReturnHandBack::Item> ReturnItemList::tickedItems() const {
    QList<ReturnHandBack::Item> items;
    for (int i : ticks_->tickedRows()) {
        const QTreeWidgetItem* item = row(i);
        // A row is unpaid only when its payment cell is exactly that text. A total that does not
        // parse counts as 0, so a cell such as "abc" adds nothing to unpaidTotal.
        items.append({item->text(ReturnDeskSearch::kId).trimmed(),
                      item->text(ReturnDeskSearch::kPayment) == QStringLiteral("未付款"),
                      DecimalText::parse(item->text(ReturnDeskSearch::kTotal)).value_or(0)});
    }
    return items;
}

void ReturnItemList::sortAscending(int column) { sortItems(column, Qt::AscendingOrder); }
