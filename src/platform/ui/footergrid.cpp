#include "platform/ui/footergrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/boundquerymodel.h"
#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/griddisplaymodel.h"

FooterGrid::FooterGrid(Connection& connection, QList<GridColumn> columns, QWidget* parent)
    : QWidget(parent), connection_(connection), columns_(std::move(columns)) {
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
    for (int i = 0; i < columns_.size(); ++i) {
        auto* label = new QLabel(footer_);
        label->setObjectName(QStringLiteral("footer%1").arg(i));
        label->setAlignment(columns_.at(i).kind == GridColumn::Kind::Number
                                ? Qt::AlignRight | Qt::AlignVCenter
                                : Qt::AlignLeft | Qt::AlignVCenter);
        footerLabels_ << label;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);

    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        const QString field = model_->record().fieldName(logical);
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_.at(i).field.compare(field, Qt::CaseInsensitive) == 0) sortByColumn(i);
    });
    connect(header, &QHeaderView::sectionResized, this, &FooterGrid::layoutFooter);
    connect(header, &QHeaderView::sectionMoved, this, &FooterGrid::layoutFooter);
    connect(header, &QHeaderView::geometriesChanged, this, &FooterGrid::layoutFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FooterGrid::layoutFooter);
    connect(view_, &QTableView::doubleClicked, this, [this] { emit rowActivated(); });
    footer_->installEventFilter(this);
}

void FooterGrid::setStatement(const QString& select, const QVariantList& values,
                              const QString& defaultOrder) {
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
    if (!defaultOrder_.isEmpty())
        return select_ + QStringLiteral(" ORDER BY ") + quoteIdentifier(defaultOrder_);
    return select_;
}

void FooterGrid::reload() {
    if (select_.isEmpty()) return;
    model_->setStatement(runningStatement(), values_);
    applyColumns();
    updateFooter();
}

void FooterGrid::sortByColumn(int gridColumn) {
    if (gridColumn < 0 || gridColumn >= columns_.size()) return;
    const QString field = columns_.at(gridColumn).field;
    descending_ = sortField_ == field && !descending_;
    sortField_ = field;
    reload();
    const int logical = model_->record().indexOf(field);
    view_->horizontalHeader()->setSortIndicator(
        logical, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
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
        shown << logical;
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
    return QWidget::eventFilter(watched, event);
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
    for (const GridColumn& c : columns_) grid.titles << c.title;
    if (select_.isEmpty()) return grid;
    QSqlQuery query = connection_.exec(runningStatement(), values_);
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantList row;
        for (const GridColumn& c : columns_) {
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
