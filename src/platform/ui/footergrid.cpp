#include "platform/ui/footergrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/griddisplaymodel.h"
#include "platform/ui/guard.h"

FooterGrid::FooterGrid(Connection& connection, Prompt& prompt, QList<GridColumn> columns,
                       QWidget* parent)
    : QWidget(parent), connection_(connection), prompt_(prompt), columns_(std::move(columns)) {
    model_ = new BoundQueryModel(connection_, this);
    display_ = new GridDisplayModel(this);
    display_->setSourceModel(model_);

    view_ = new QTableView(this);
    view_->setModel(display_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setSortIndicatorShown(true);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->verticalHeader()->setDefaultSectionSize(22);

    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setFixedHeight(22);
    bool anyFooter = false;
    for (int i = 0; i < columns_.size(); ++i) {
        const GridColumn& c = columns_.at(i);
        auto* label = new QLabel(footer_);
        label->setObjectName(QStringLiteral("footer%1").arg(i));
        label->setAlignment(c.kind == GridColumn::Kind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter);
        footerLabels_ << label;
        anyFooter |= !c.hidden && c.footer != GridColumn::Footer::None;
    }
    footer_->setVisible(anyFooter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);

    // Tests and windows find the grid and its view by the component's name.
    connect(this, &QObject::objectNameChanged, view_,
            [this](const QString& name) { view_->setObjectName(name); });

    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (!sortable_) return;
        guarded(prompt_, [this, logical] {
            const QString field = model_->record().fieldName(logical);
            for (int i = 0; i < columns_.size(); ++i) {
                const GridColumn& c = columns_.at(i);
                if (!c.hidden && c.field.compare(field, Qt::CaseInsensitive) == 0) {
                    sortByColumn(i);
                    return;
                }
            }
        });
    });
    connect(header, &QHeaderView::sectionResized, this, &FooterGrid::layoutFooter);
    connect(header, &QHeaderView::sectionMoved, this, &FooterGrid::layoutFooter);
    connect(header, &QHeaderView::geometriesChanged, this, &FooterGrid::layoutFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FooterGrid::layoutFooter);
    connect(view_, &QTableView::doubleClicked, this, [this] { emit rowActivated(); });

    // After the view's own reset handling, which clears the current row.
    connect(display_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        resetting_ = true;
        bottomPending_ = false;
    });
    connect(display_, &QAbstractItemModel::modelReset, this, [this] {
        view_->scrollToTop();
        resetting_ = false;
        selectFirstRowIfNone();
    });
    QScrollBar* rows = view_->verticalScrollBar();
    connect(rows, &QScrollBar::valueChanged, this, &FooterGrid::scrolled);
    connect(rows, &QScrollBar::sliderReleased, this, [this] {
        if (!bottomPending_) return;
        bottomPending_ = false;
        showLastRows();
    });

    footer_->installEventFilter(this);
    view_->installEventFilter(this);
}

FooterGrid::~FooterGrid() {
    // The view's header and scroll bars call back into this grid while a closing
    // top-level window hides them, which must not outlive the grid's members.
    delete view_;
}

void FooterGrid::setStatement(const QString& select, const QVariantList& values,
                              const QString& defaultOrder) {
    setStatement(select, values,
                 defaultOrder.isEmpty() ? QStringList() : QStringList{defaultOrder});
}

void FooterGrid::setStatement(const QString& select, const QVariantList& values,
                              const QStringList& defaultOrder) {
    select_ = select;
    values_ = values;
    defaultOrder_ = defaultOrder;
    sortField_.clear();
    descending_ = false;
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    reload();
}

QString FooterGrid::runningStatement() const {
    // The column comes from the grid's own list, never from typed text.
    if (!sortField_.isEmpty())
        return select_ + QStringLiteral(" ORDER BY ") + quoteIdentifier(sortField_) +
               (descending_ ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (!defaultOrder_.isEmpty()) {
        QStringList columns;
        for (const QString& column : defaultOrder_) columns << quoteIdentifier(column);
        return select_ + QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
    }
    return select_;
}

void FooterGrid::reload() {
    if (select_.isEmpty()) return;
    model_->setStatement(runningStatement(), values_);
    applyColumns();
    updateFooter();
    selectFirstRowIfNone();
}

void FooterGrid::sortByColumn(int gridColumn) {
    if (gridColumn < 0 || gridColumn >= columns_.size()) return;
    const QString field = columns_.at(gridColumn).field;
    const QString previousField = sortField_;
    const bool previousDescending = descending_;
    descending_ = sortField_ == field && !descending_;
    sortField_ = field;
    try {
        reload();
    } catch (...) {
        // The rows of the previous order are still shown; keep reading them so.
        sortField_ = previousField;
        descending_ = previousDescending;
        throw;
    }
    const int logical = model_->record().indexOf(field);
    view_->horizontalHeader()->setSortIndicator(
        logical, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void FooterGrid::setSortable(bool sortable) {
    sortable_ = sortable;
    view_->horizontalHeader()->setSectionsClickable(sortable);
    view_->horizontalHeader()->setSortIndicatorShown(sortable);
}

void FooterGrid::applyColumns() {
    const QSqlRecord record = model_->record();
    QHash<int, GridColumn::Kind> kinds;
    QList<int> shown;
    for (const GridColumn& c : columns_) {
        const int logical = record.indexOf(c.field);
        if (logical < 0) continue;
        kinds.insert(logical, c.kind);
        model_->setHeaderData(logical, Qt::Horizontal, c.title);
        if (!c.hidden) shown << logical;
    }
    display_->setKinds(kinds);
    QHeaderView* header = view_->horizontalHeader();
    for (int logical = 0; logical < record.count(); ++logical)
        view_->setColumnHidden(logical, !shown.contains(logical));
    for (int visual = 0; visual < shown.size(); ++visual) {
        const int from = header->visualIndex(shown.at(visual));
        if (from != visual) header->moveSection(from, visual);
    }
    layoutFooter();
}

void FooterGrid::updateFooter() {
    QStringList sumFields;
    for (const GridColumn& c : columns_)
        if (c.footer == GridColumn::Footer::Sum) sumFields << c.field;
    bool needsTotals = !sumFields.isEmpty();
    for (const GridColumn& c : columns_) needsTotals |= c.footer == GridColumn::Footer::Count;
    BoundQueryModel::Totals totals;
    if (needsTotals) totals = model_->footerTotals(sumFields);
    int sumIndex = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        const GridColumn& c = columns_.at(i);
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
}

void FooterGrid::layoutFooter() {
    const QSqlRecord record = model_->record();
    QHeaderView* header = view_->horizontalHeader();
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
        label->setGeometry(offset + header->sectionViewportPosition(logical) + 2, 0,
                           std::max(0, header->sectionSize(logical) - 4), footer_->height());
        label->show();
    }
}

bool FooterGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == footer_ && event->type() == QEvent::Resize) layoutFooter();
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
            if (modifiers & Qt::ControlModifier) fetchAll();
            break;
        case Qt::Key_PageDown: {
            const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
            const int page = std::max(1, view_->viewport()->height() / rowHeight);
            fetchUpTo(std::max(currentRow(), 0) + page + 1);
            break;
        }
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
    bool fetched = false;
    while (model_->rowCount() <= row && model_->canFetchMore()) {
        model_->fetchMore();
        fetched = true;
    }
    // Lays the new rows out now, so that a move or scroll right after reaches them.
    if (fetched) view_->doItemsLayout();
    return fetched;
}

void FooterGrid::fetchAll() { fetchUpTo(std::numeric_limits<int>::max() - 1); }

int FooterGrid::firstShownColumn() const {
    const QSqlRecord record = model_->record();
    for (const GridColumn& c : columns_) {
        const int logical = record.indexOf(c.field);
        if (!c.hidden && logical >= 0) return logical;
    }
    return 0;
}

void FooterGrid::selectFirstRowIfNone() {
    if (hasCurrentRow() || model_->rowCount() == 0) return;
    view_->selectionModel()->setCurrentIndex(
        display_->index(0, firstShownColumn()),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FooterGrid::currentRow() const { return hasCurrentRow() ? view_->currentIndex().row() : -1; }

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

bool FooterGrid::locate(const QString& field, const QVariant& value) {
    const int column = model_->record().indexOf(field);
    if (column < 0) return false;
    for (int row = 0;; ++row) {
        if (row >= model_->rowCount()) {
            if (!model_->canFetchMore()) return false;
            model_->fetchMore();
            if (row >= model_->rowCount()) return false;
        }
        if (model_->index(row, column).data(Qt::EditRole) == value) return setCurrentRow(row);
    }
}

int FooterGrid::rowCount() const {
    while (model_->canFetchMore()) model_->fetchMore();
    return model_->rowCount();
}

bool FooterGrid::hasCurrentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() && current.row() < model_->rowCount();
}

QVariant FooterGrid::currentValue(const QString& field) const {
    if (!hasCurrentRow()) return {};
    return model_->record(view_->currentIndex().row()).value(field);
}

QString FooterGrid::footerText(int gridColumn) const {
    return gridColumn >= 0 && gridColumn < footerLabels_.size()
               ? footerLabels_.at(gridColumn)->text()
               : QString();
}

GridSnapshot FooterGrid::snapshot() const {
    GridSnapshot grid;
    for (const GridColumn& c : columns_)
        if (!c.hidden) grid.titles << c.title;
    if (select_.isEmpty()) return grid;
    QSqlQuery query = connection_.exec(runningStatement(), values_);
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantList row;
        for (const GridColumn& c : columns_) {
            if (c.hidden) continue;
            const QVariant v = record.value(c.field);
            switch (c.kind) {
                case GridColumn::Kind::Text:
                    row << v.toString();
                    break;
                case GridColumn::Kind::Number:
                    row << (v.isNull() ? QVariant(QString()) : QVariant(v.toDouble()));
                    break;
                case GridColumn::Kind::YesNo:
                    row << GridDisplayModel::yesNoText(v.toInt() != 0);
                    break;
            }
        }
        grid.rows << row;
    }
    return grid;
}
