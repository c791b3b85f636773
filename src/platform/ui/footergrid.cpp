/*
 * Shows the rows of a SELECT in a read-only table view, through a display proxy over a query model
 * that fetches rows as needed, with a strip of labels under the columns holding footer text,
 * counts or sums. setStatement and reload run the statement with an ORDER BY built from
 * header-click sort keys or the default order; reload records the current row's key, the top row
 * and the horizontal scroll, and puts them back. Key presses and the scroll bar reaching its
 * bottom fetch more rows before the view moves. Counts and sums are filled in when the model emits
 * totalsReady, after which footerReady is emitted. The flags keepingPlace_, resetting_ and
 * bottomPending_ tie the model's reset to scrolling and selection.
 */
#include "platform/ui/footergrid.h"

#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QSqlRecord>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/columnwidths.h"
#include "platform/ui/griddisplaymodel.h"
#include "platform/ui/guard.h"
#include "platform/ui/rowsearch.h"

// Builds model, display proxy and view in that order; footerLabels_ gets one label per entry of
// columns_, so label i always belongs to grid column i.
FooterGrid::FooterGrid(Connection& connection, Prompt& prompt, QList<GridColumn> columns,
                       QWidget* parent)
    : QWidget(parent), prompt_(prompt), columns_(std::move(columns)) {
    model_ = new BoundQueryModel(connection, this);
    // Only this pass shows counts and sums; updateFooter shows the text footers alone while they
    // are being read.
    connect(model_, &BoundQueryModel::totalsReady, this,
            [this](const BoundQueryModel::Totals& totals) {
                showTotals(columns_, totals);
                emit footerReady();
            });
    display_ = new GridDisplayModel(this);
    display_->setSourceModel(model_);
    search_ = new RowSearch(*model_, this);
    connect(search_, &RowSearch::ended, this, &FooterGrid::findEndedAt);

    view_ = new QTableView(this);
    view_->setModel(display_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setSortIndicatorShown(true);
    view_->horizontalHeader()->setStretchLastSection(true);
    // rowsPerPage reads this height to work out how many rows a page holds.
    view_->verticalHeader()->setDefaultSectionSize(22);

    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setFixedHeight(22);
    for (int i = 0; i < columns_.size(); ++i) {
        const GridColumn& c = columns_.at(i);
        auto* label = new QLabel(footer_);
        label->setObjectName(QStringLiteral("footer%1").arg(i));
        // Footers of number columns sit right, others left; a centred column overrides both.
        Qt::Alignment align = c.kind == GridColumn::Kind::Number ? Qt::AlignRight : Qt::AlignLeft;
        if (c.centred) align = Qt::AlignHCenter;
        label->setAlignment(align | Qt::AlignVCenter);
        footerLabels_ << label;
    }
    updateFooterVisibility();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);

    // Tests and windows find the grid and its view by the component's name.
    connect(this, &QObject::objectNameChanged, view_,
            [this](const QString& name) { view_->setObjectName(name); });

    QHeaderView* header = view_->horizontalHeader();
    // The clicked logical section is turned back into a field name and matched, ignoring case,
    // against the shown grid columns; Ctrl held adds the column to the sort instead of replacing
    // it.
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (!sortable_) return;
        guarded(prompt_, [this, logical] {
            const QString field = model_->record().fieldName(logical);
            for (int i = 0; i < columns_.size(); ++i) {
                const GridColumn& c = columns_.at(i);
                if (!c.hidden && c.field.compare(field, Qt::CaseInsensitive) == 0) {
                    sortByColumn(i, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
                    return;
                }
            }
        });
    });
    // The footer labels follow every change of section size, order or position, and the horizontal
    // scroll.
    connect(header, &QHeaderView::sectionResized, this, &FooterGrid::layoutFooter);
    connect(header, &QHeaderView::sectionMoved, this, &FooterGrid::layoutFooter);
    connect(header, &QHeaderView::geometriesChanged, this, &FooterGrid::layoutFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FooterGrid::layoutFooter);
    connect(view_, &QTableView::doubleClicked, this, [this] { emit rowActivated(); });
    // The operator moving to another row (a click, a key) takes over from a running find:
    // its row would otherwise be taken from under the operator when it is found.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FooterGrid::stopFind);

    // After the view's own reset handling, which clears the current row.
    connect(display_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // A search's places are those of the rows it started on.
        stopFind();
        // While set, scrolled ignores the scroll bar, whose value moves as the old rows go; a
        // pending fetch of the last rows is dropped.
        resetting_ = true;
        bottomPending_ = false;
    });
    connect(display_, &QAbstractItemModel::modelReset, this, [this] {
        // A reload puts the operator's place back itself.
        if (!keepingPlace_) view_->scrollToTop();
        resetting_ = false;
        if (!keepingPlace_) selectFirstRowIfNone();
    });
    QScrollBar* rows = view_->verticalScrollBar();
    connect(rows, &QScrollBar::valueChanged, this, &FooterGrid::scrolled);
    // A drag that ended at the bottom with rows still unfetched fetches them now.
    connect(rows, &QScrollBar::sliderReleased, this, [this] {
        if (!bottomPending_) return;
        bottomPending_ = false;
        showLastRows();
    });

    // The footer's resizes, the viewport's resizes and tool tips, and the view's key presses come
    // through eventFilter.
    footer_->installEventFilter(this);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
}

FooterGrid::~FooterGrid() {
    stopFind();
    // The view's header and scroll bars call back into this grid while a closing
    // top-level window hides them, which must not outlive the grid's members.
    delete view_;
}

void FooterGrid::setStatement(const QString& select, const QVariantList& values,
                              const QString& defaultOrder) {
    // An empty default order becomes no default order at all, rather than one empty column.
    setStatement(select, values,
                 defaultOrder.isEmpty() ? QStringList() : QStringList{defaultOrder});
}

void FooterGrid::setStatement(const QString& select, const QVariantList& values,
                              const QStringList& defaultOrder) {
    select_ = select;
    values_ = values;
    defaultOrder_ = defaultOrder;
    // A new statement drops the operator's sort; with an empty select the model keeps its old rows
    // and only the sort markers are redrawn.
    sort_.clear();
    if (!select_.isEmpty()) {
        requery();
        showFirstRow();
    }
    updateSortMarkers();
}

QString FooterGrid::orderClause() const {
    // The column comes from the grid's own list, never from typed text.
    QStringList keys;
    // Sort keys carry an explicit direction, default columns none: sorting by name ascending, then
    // qty descending, gives name ASC, qty DESC, each name quoted by quoteIdentifier. With neither,
    // the clause is empty and runningStatement adds no ORDER BY.
    if (!sort_.isEmpty()) {
        for (const SortKey& key : sort_)
            keys << quoteIdentifier(key.field) +
                        (key.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    } else {
        for (const QString& column : defaultOrder_) keys << quoteIdentifier(column);
    }
    return keys.join(QStringLiteral(", "));
}

QString FooterGrid::runningStatement() const {
    const QString order = orderClause();
    return order.isEmpty() ? select_ : select_ + QStringLiteral(" ORDER BY ") + order;
}

void FooterGrid::reload() {
    if (select_.isEmpty()) return;
    const Place before = place();
    {
        // keepingPlace_ stops the reset handler from scrolling to the top and selecting the first
        // row; the rollback clears it even if requery throws.
        const QScopedValueRollback<bool> keeping(keepingPlace_, true);
        requery();
    }
    restorePlace(before);
}

void FooterGrid::reloadAfterDelete() {
    const int deleted = currentRow();
    reload();
    // Acts only when a row was current and none is after the reload: the same index now holds the
    // row after the deleted one, or the new last row is taken. With 5 rows left after deleting row
    // 5 of 6, setCurrentRow(5) fails and row 4 becomes current.
    if (deleted < 0 || hasCurrentRow() || model_->rowCount() == 0) return;
    if (!setCurrentRow(deleted)) setCurrentRow(model_->rowCount() - 1);
}

void FooterGrid::requery() {
    stopFind();
    const BusyCursor busy;
    model_->setStatement(select_, values_, orderClause());
    // Columns are applied again because the new statement's record may place its fields at other
    // indexes.
    applyColumns();
    if (fitColumns_) fitColumns();
    updateFooter();
}

void FooterGrid::fitColumnsToContent() {
    // The flag makes later requeries, viewport resizes and wider footer figures refit too; with no
    // record yet, the fit waits for the first statement.
    fitColumns_ = true;
    if (model_->record().count() > 0) fitColumns();
}

void FooterGrid::fitColumns() {
    const QSqlRecord record = model_->record();
    QSet<int> freeText;
    QHash<int, int> footerWidths;
    for (int i = 0; i < columns_.size(); ++i) {
        // Grid columns whose field the record lacks are skipped; the rest are passed by logical
        // index, free-text ones marked and each with the width its footer text needs.
        const int logical = record.indexOf(columns_.at(i).field);
        if (logical < 0) continue;
        if (columns_.at(i).freeText) freeText.insert(logical);
        if (const int needs = footerNeeds(i); needs > 0) footerWidths.insert(logical, needs);
    }
    // Recorded so that eventFilter refits only when the viewport's width really changes.
    fittedWidth_ = view_->viewport()->width();
    ColumnWidths::fit(*view_, freeText, footerWidths);
}

// An empty footer asks for nothing; footer text 50 pixels wide asks for a column of 60.
int FooterGrid::footerNeeds(int gridColumn) const {
    const QLabel* label = footerLabels_.at(gridColumn);
    if (label->text().isEmpty()) return 0;
    // The label leaves 2 pixels of the column on each side; a little more keeps the
    // text off the column's edges.
    return label->fontMetrics().horizontalAdvance(label->text()) + 4 + 6;
}

// True when any shown column is narrower than its footer text needs; showTotals uses it to decide
// whether to refit.
bool FooterGrid::footerCutOff() const {
    const QSqlRecord record = model_->record();
    const QHeaderView* header = view_->horizontalHeader();
    for (int i = 0; i < columns_.size(); ++i) {
        const int logical = record.indexOf(columns_.at(i).field);
        if (logical < 0 || header->isSectionHidden(logical)) continue;
        if (footerNeeds(i) > header->sectionSize(logical)) return true;
    }
    return false;
}

void FooterGrid::showFirstRow() {
    selectFirstRowIfNone();
    // The first row was made current before the columns took their places; show it
    // where it now stands, at the left.
    if (currentRow() == 0) view_->scrollTo(view_->currentIndex());
}

// rowAt(0) is -1 when no row sits at the top of the viewport, hence the clamp to 0. The key is
// taken only with a current row, and stays empty when a key field is missing from the record.
FooterGrid::Place FooterGrid::place() const {
    Place where;
    where.topRow = std::max(0, view_->rowAt(0));
    where.left = view_->horizontalScrollBar()->value();
    if (hasCurrentRow()) {
        where.row = currentRow();
        where.key = keyAt(where.row, keyColumns());
    }
    return where;
}

void FooterGrid::restorePlace(const Place& before) {
    // The row is looked up by the key it had; with no key it is -1 and the old top row is kept.
    // Current row 30 under top row 25 sits 5 below the top; found at row 40, the top becomes 35.
    const int row = before.key ? rowOfKey(*before.key) : -1;
    // The current row keeps its distance from the top of the view; without one, the
    // view keeps its top row.
    const int top = row >= 0 ? std::max(0, row - (before.row - before.topRow)) : before.topRow;
    // Rows past the view, so that going there does not count as reaching the end.
    fetchUpTo(top + rowsPerPage() + 1);
    // Lays out the rows just fetched so that the selection and scrollTo below can reach them.
    view_->doItemsLayout();
    if (row >= 0)
        view_->selectionModel()->setCurrentIndex(
            display_->index(row, firstShownColumn()),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The top is clamped to the last row when the set has shrunk.
    if (model_->rowCount() > 0)
        view_->scrollTo(display_->index(std::min(top, model_->rowCount() - 1), firstShownColumn()),
                        QAbstractItemView::PositionAtTop);
    view_->horizontalScrollBar()->setValue(before.left);
}

// All key fields or none: one field missing from the record gives an empty list, and place then
// records no key.
QList<int> FooterGrid::keyColumns() const {
    const QSqlRecord record = model_->record();
    QList<int> columns;
    for (const QString& field : keyFields_) {
        const int column = record.indexOf(field);
        if (column < 0) return {};
        columns << column;
    }
    return columns;
}

std::optional<QVariantList> FooterGrid::keyAt(int row, const QList<int>& columns) const {
    if (columns.isEmpty()) return std::nullopt;
    QVariantList key;
    // Read from the source model, not the display proxy.
    for (int column : columns) key << model_->index(row, column).data(Qt::EditRole);
    return key;
}

void FooterGrid::sortByColumn(int gridColumn, bool addToSort) {
    if (gridColumn < 0 || gridColumn >= columns_.size()) return;
    const QString field = columns_.at(gridColumn).field;
    const QList<SortKey> previous = sort_;
    auto known = std::find_if(sort_.begin(), sort_.end(),
                              [&field](const SortKey& key) { return key.field == field; });
    // Ctrl-click flips a known key's direction or appends the column ascending. A plain click
    // makes the column the only key, descending only if it already was the sole key, ascending:
    // clicking qty on [qty ASC] gives [qty DESC], again [qty ASC], and on [name, qty] gives [qty
    // ASC].
    if (addToSort) {
        if (known != sort_.end())
            known->descending = !known->descending;
        else
            sort_.append({field, false});
    } else {
        const bool descending = sort_.size() == 1 && known != sort_.end() && !known->descending;
        sort_ = {{field, descending}};
    }
    stopFind();
    try {
        if (!select_.isEmpty()) {
            // The same set in the new order: its footer stands.
            const BusyCursor busy;
            model_->setOrder(orderClause());
            applyColumns();
            showFirstRow();
        }
    } catch (...) {
        // The rows of the previous order are still shown; keep reading them so.
        sort_ = previous;
        throw;
    }
    // Reached only on success; a failure rethrows before the markers change, so they still match
    // the restored keys.
    updateSortMarkers();
}

// One sort column shows the header's own arrow; several show their place and
// direction after each title.
void FooterGrid::updateSortMarkers() {
    // With name ascending, then qty descending, name is marked ▲1 and qty ▼2; with no sort keys
    // the header arrow is cleared and no title is marked.
    const QSqlRecord record = model_->record();
    QHeaderView* header = view_->horizontalHeader();
    QHash<int, QString> markers;
    if (sort_.size() == 1) {
        header->setSortIndicator(record.indexOf(sort_.first().field), sort_.first().descending
                                                                          ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder);
    } else {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        for (int i = 0; i < sort_.size(); ++i)
            markers.insert(record.indexOf(sort_.at(i).field),
                           (sort_.at(i).descending ? QStringLiteral("▼") : QStringLiteral("▲")) +
                               QString::number(i + 1));
    }
    display_->setSortMarkers(markers);
}

void FooterGrid::setSortable(bool sortable) {
    sortable_ = sortable;
    // Clicks and the arrow follow the flag; sort keys already set stay in force.
    view_->horizontalHeader()->setSectionsClickable(sortable);
    view_->horizontalHeader()->setSortIndicatorShown(sortable);
}

// Fields of columns_ missing from the record are skipped; every record column not listed as shown
// is hidden, and shown ones move into grid order: shown sections [3, 1] put section 3 at visual 0,
// then 1 at visual 1.
void FooterGrid::applyColumns() {
    const QSqlRecord record = model_->record();
    QHash<int, GridColumn::Kind> kinds;
    QSet<int> centred;
    QList<int> shown;
    for (const GridColumn& c : columns_) {
        const int logical = record.indexOf(c.field);
        if (logical < 0) continue;
        kinds.insert(logical, c.kind);
        if (c.centred) centred.insert(logical);
        model_->setHeaderData(logical, Qt::Horizontal, c.title);
        if (!c.hidden) shown << logical;
    }
    display_->setKinds(kinds);
    display_->setCentred(centred);
    QHeaderView* header = view_->horizontalHeader();
    for (int logical = 0; logical < record.count(); ++logical)
        view_->setColumnHidden(logical, !shown.contains(logical));
    for (int visual = 0; visual < shown.size(); ++visual) {
        const int from = header->visualIndex(shown.at(visual));
        if (from != visual) header->moveSection(from, visual);
    }
    // A new statement's columns come back at the view's widths; the window's stand.
    for (const GridColumn& c : columns_) {
        const int logical = record.indexOf(c.field);
        if (logical >= 0 && c.width > 0) view_->setColumnWidth(logical, c.width);
    }
    layoutFooter();
}

void FooterGrid::updateFooter() {
    QStringList sumFields;
    // Sum fields are listed in grid order; showTotals hands out totals.sums in that same order.
    for (const GridColumn& c : columns_)
        if (c.footer == GridColumn::Footer::Sum) sumFields << c.field;
    bool needsTotals = !sumFields.isEmpty();
    for (const GridColumn& c : columns_) needsTotals |= c.footer == GridColumn::Footer::Count;
    // With no count or sum the footer is complete now, and footerReady is emitted at once.
    if (!needsTotals) {
        showTotals(columns_, {});
        emit footerReady();
        return;
    }
    // The texts now, the figures when the set's totals are read.
    QList<GridColumn> texts = columns_;
    for (GridColumn& c : texts)
        if (c.footer != GridColumn::Footer::Text) c.footer = GridColumn::Footer::None;
    showTotals(texts, {});
    model_->readTotals(sumFields);
}

void FooterGrid::setFooterFromListedRows(bool fromListed) {
    model_->setTotalsFromListedRows(fromListed);
}

void FooterGrid::setSteppedFooter(const QString& sliceSelect, const QString& table) {
    model_->setSteppedTotals(sliceSelect, table);
}

void FooterGrid::finishFooter() { model_->finishTotals(); }

bool FooterGrid::footerPending() const { return model_->totalsPending(); }

void FooterGrid::showTotals(const QList<GridColumn>& columns,
                            const BoundQueryModel::Totals& totals) {
    int sumIndex = 0;
    // sumIndex advances only on Sum columns, so the n-th Sum column reads totals.sums[n].
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        QString text;
        switch (c.footer) {
            case GridColumn::Footer::None:
                break;
            case GridColumn::Footer::Text:
                text = c.footerText;
                break;
            case GridColumn::Footer::Count:
                text = QString::number(totals.count);
                break;
            case GridColumn::Footer::Sum:
                text = DecimalText::format(totals.sums.value(sumIndex++));
                break;
        }
        footerLabels_.at(i)->setText(text);
    }
    // A sum wider than its column widens it, so the figure reads whole.
    if (fitColumns_ && model_->record().count() > 0 && footerCutOff()) fitColumns();
}

void FooterGrid::layoutFooter() {
    const QSqlRecord record = model_->record();
    QHeaderView* header = view_->horizontalHeader();
    // Labels are placed in footer coordinates, so they are shifted by the view's frame and any
    // vertical header left of the viewport.
    const int offset =
        view_->frameWidth() +
        (view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0);
    for (int i = 0; i < columns_.size(); ++i) {
        QLabel* label = footerLabels_.at(i);
        const int logical = record.indexOf(columns_.at(i).field);
        if (logical < 0 || header->isSectionHidden(logical)) {
            label->hide();
            continue;
        }
        // Inset 2 pixels on each side: a section at viewport x 100, 80 wide, with frame 1 and
        // header 30, gives a label at x 133, 76 wide.
        label->setGeometry(offset + header->sectionViewportPosition(logical) + 2, 0,
                           std::max(0, header->sectionSize(logical) - 4), footer_->height());
        label->show();
    }
}

// Only tool tips are swallowed; key presses fetch rows first and then go on to the view, which
// moves over them.
bool FooterGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == footer_ && event->type() == QEvent::Resize) layoutFooter();
    // Refits only with fitting on, a record present and a width other than the last fitted one.
    if (watched == view_->viewport() && event->type() == QEvent::Resize && fitColumns_ &&
        view_->viewport()->width() != fittedWidth_ && model_->record().count() > 0)
        fitColumns();
    if (watched == view_->viewport() && event->type() == QEvent::ToolTip) return showCellTip(event);
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        keyPressed(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

// The view then moves over the rows now there as it always does.
void FooterGrid::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_End:
            // Ctrl+End loads every row, so the view's move to the end reaches the real last row.
            if (modifiers & Qt::ControlModifier) fetchAll();
            break;
        case Qt::Key_F:
            if (modifiers & Qt::ControlModifier) openFindDialog();
            break;
        case Qt::Key_PageDown:
            // With current row 10 and 20 rows a page, rows are fetched up to row 31; with no
            // current row the page counts from row 0.
            fetchUpTo(std::max(currentRow(), 0) + rowsPerPage() + 1);
            break;
        case Qt::Key_Down:
            fetchUpTo(currentRow() + 1);
            break;
        default:
            break;
    }
}

void FooterGrid::scrolled(int value) {
    if (resetting_) return;
    const QScrollBar* bar = view_->verticalScrollBar();
    // Below the bottom, a drag moving up again cancels a pending fetch.
    if (value < bar->maximum()) {
        if (bar->isSliderDown()) bottomPending_ = false;
        return;
    }
    if (!model_->canFetchMore()) return;
    // A dragged slider keeps its place under the mouse; the rest comes when it is let go.
    if (bar->isSliderDown())
        bottomPending_ = true;
    else
        showLastRows();
}

void FooterGrid::showLastRows() {
    fetchAll();
    view_->scrollToBottom();
}

bool FooterGrid::fetchUpTo(int row) {
    // Takes a row index: with 50 rows loaded, fetchUpTo(49) does nothing and fetchUpTo(50)
    // fetches. Returns whether a fetch was asked for.
    if (model_->rowCount() > row || !model_->canFetchMore()) return false;
    model_->fetchUpTo(row);
    // Lays the new rows out now, so that a move or scroll right after reaches them.
    view_->doItemsLayout();
    return true;
}

int FooterGrid::rowsPerPage() const {
    // A 440-pixel viewport with 22-pixel rows holds 20; both are kept at least 1.
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    return std::max(1, view_->viewport()->height() / rowHeight);
}

void FooterGrid::fetchAll() {
    if (!model_->canFetchMore()) return;
    model_->fetchAll();
    view_->doItemsLayout();
}

// The first listed, unhidden column the record has, so selections land on a shown cell; 0 when
// there is none.
int FooterGrid::firstShownColumn() const {
    const QSqlRecord record = model_->record();
    for (const GridColumn& c : columns_) {
        const int logical = record.indexOf(c.field);
        if (!c.hidden && logical >= 0) return logical;
    }
    return 0;
}

void FooterGrid::selectFirstRowIfNone() {
    // Selects all of row 0 and makes it current, only when nothing is current and the set has
    // rows.
    if (hasCurrentRow() || model_->rowCount() == 0) return;
    view_->selectionModel()->setCurrentIndex(
        display_->index(0, firstShownColumn()),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FooterGrid::currentRow() const { return hasCurrentRow() ? view_->currentIndex().row() : -1; }

// Fetches up to the row first, so a row not yet loaded can still be reached; false for a negative
// row or one past the set.
bool FooterGrid::setCurrentRow(int row) {
    if (row < 0) return false;
    fetchUpTo(row);
    if (row >= model_->rowCount()) return false;
    const QModelIndex index = display_->index(row, firstShownColumn());
    view_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
    return true;
}

int FooterGrid::rowCount() const {
    // Loads every row of the set before counting, not just those fetched so far.
    model_->fetchAll();
    return model_->rowCount();
}

bool FooterGrid::hasCurrentRow() const {
    // A view that takes the focus with no current cell makes its first one current,
    // unselected: that is no row the operator picked.
    const QModelIndex current = view_->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() &&
           view_->selectionModel()->isSelected(current);
}

QVariant FooterGrid::currentValue(const QString& field) const {
    // An invalid QVariant without a current row; the value comes from the source model's record of
    // that row.
    if (!hasCurrentRow()) return {};
    return model_->record(view_->currentIndex().row()).value(field);
}

QString FooterGrid::footerText(int gridColumn) const {
    return gridColumn >= 0 && gridColumn < footerLabels_.size()
               ? footerLabels_.at(gridColumn)->text()
               : QString();
}

GridSnapshot FooterGrid::snapshot() const {
    GridSnapshot grid{visibleTitles(), {}};
    if (select_.isEmpty()) return grid;
    // readAllIds comes first, then rows 0 up to setSize are read and each turned into shown cells.
    model_->readAllIds();
    const QSqlRecord record = model_->record();
    model_->readRows(0, model_->setSize(), [&](int, const QVariantList& values) {
        grid.rows << cells(record, values);
        return true;
    });
    return grid;
}

QStringList FooterGrid::visibleTitles() const {
    QStringList titles;
    for (const GridColumn& c : columns_)
        if (!c.hidden) titles << c.title;
    return titles;
}

QVariantList FooterGrid::cells(const QSqlRecord& record, const QVariantList& values) const {
    QVariantList row;
    // Cells follow shown-column order, matching visibleTitles.
    for (const GridColumn& c : columns_) {
        if (c.hidden) continue;
        const QVariant v = values.value(record.indexOf(c.field));
        switch (c.kind) {
            case GridColumn::Kind::Text:
                row << v.toString();
                break;
            case GridColumn::Kind::Number:
                // A null number becomes an empty string rather than 0; a YesNo cell is the text
                // for its value being nonzero.
                row << (v.isNull() ? QVariant(QString()) : QVariant(v.toDouble()));
                break;
            case GridColumn::Kind::YesNo:
                row << GridDisplayModel::yesNoText(v.toInt() != 0);
                break;
        }
    }
    return row;
}

void FooterGrid::setRowForeground(RowForeground rule) {
    // An empty rule clears the colouring; otherwise the rule is called with this grid and the
    // display row.
    if (!rule) {
        display_->setRowForeground({});
        return;
    }
    display_->setRowForeground(
        [this, rule = std::move(rule)](int row) { return rule(*this, row); });
}

QVariant FooterGrid::value(int row, const QString& field) const {
    // Only rows already fetched; an invalid QVariant for any other row or an unknown field.
    if (row < 0 || row >= model_->rowCount()) return {};
    const int column = model_->record().indexOf(field);
    if (column < 0) return {};
    return model_->index(row, column).data(Qt::EditRole);
}

void FooterGrid::setColumnVisible(const QString& field, bool visible) {
    // Every column with that exact field name changes; columns are laid out again only once a
    // statement has given the model a record.
    for (GridColumn& c : columns_)
        if (c.field == field) c.hidden = !visible;
    updateFooterVisibility();
    if (model_->record().count() > 0) applyColumns();
}

void FooterGrid::setColumnWidth(const QString& field, int width) {
    // Takes effect through applyColumns once there is a record; a width of 0 or less leaves the
    // view's own width.
    for (GridColumn& c : columns_)
        if (c.field == field) c.width = width;
    if (model_->record().count() > 0) applyColumns();
}

bool FooterGrid::isColumnVisible(const QString& field) const {
    for (const GridColumn& c : columns_)
        if (c.field == field) return !c.hidden;
    return false;
}

void FooterGrid::updateFooterVisibility() {
    bool anyFooter = false;
    for (const GridColumn& c : columns_)
        anyFooter |= !c.hidden && c.footer != GridColumn::Footer::None;
    footer_->setVisible(anyFooter);
}

void FooterGrid::setFooterYellow(bool yellow) {
    footer_->setAutoFillBackground(yellow);
    QPalette palette = footer_->palette();
    // When off, the background is no longer filled and takes the view's window colour.
    palette.setColor(QPalette::Window,
                     yellow ? QColor(Qt::yellow) : view_->palette().color(QPalette::Window));
    footer_->setPalette(palette);
}

bool FooterGrid::showCellTip(QEvent* event) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_->indexAt(help->pos());
    QString tip;
    if (index.isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int room = view_->visualRect(index).width() - 6;
        // A cell gets its full text as a tip only when the text is wider than the cell less 6
        // pixels; otherwise hint_ is shown, or any tip is hidden.
        if (view_->fontMetrics().horizontalAdvance(text) > room) tip = text;
    }
    if (tip.isEmpty()) tip = hint_;
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, view_->viewport());
    // The event is always taken, so the view shows no tip of its own.
    return true;
}
