/*
 * Builds the widget that lists received items: a footer grid filling it with no margins, an
 * exporter, and, if asked, a photo on row activation. Every search goes through showRows.
 * searchOrderNumber and searchText each build an ItemRows::Statement, and showRows gives its
 * footer slice, SQL and bound values to the grid. followQuickSearches ties two line edits to those
 * searches. Export and the context menu act on the grid the constructor made.
 */
#include "reports/records/itemlist.h"

#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include "orders/photos/photoviewer.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/unpaidhighlight.h"
#include "shell/common/context.h"

ItemList::ItemList(Context& context, Options options, QWidget* parent)
    : QWidget(parent), context_(context), options_(std::move(options)) {
    grid_ = new FooterGrid(context_.db, context_.prompt, options_.columns, this);
    grid_->setObjectName(options_.gridName);
    grid_->setFooterYellow(true);
    grid_->setHint(options_.hint);
    UnpaidHighlight::apply(*grid_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);

    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{options_.exportName, options_.exportPermitted});

    if (options_.photoOnDoubleClick)
        connect(grid_, &FooterGrid::rowActivated, this,
                guardedSlot(context_.prompt, [this] { showPhoto(); }));
}

// Defined here, where GridExporter is a complete type, because the header only forward-declares it
// and the unique_ptr must delete it.
ItemList::~ItemList() = default;

void ItemList::showRows(const ItemRows::Statement& statement) {
    // The footer slice is empty for order-number, date and rare-text statements, so their footer
    // is read at once. The grid gets it before the statement it belongs to.
    grid_->setSteppedFooter(statement.footerSlice, ItemRows::table());
    grid_->setStatement(statement.sql, statement.values, ItemRows::defaultOrder());
}

void ItemList::searchOrderNumber(const QString& typed) {
    // A text that is not a whole number, such as "12a", binds a null order number and lists
    // nothing.
    showRows(ItemRows::orderNumber(options_.scope, typed));
}

void ItemList::searchText(const QString& typed) {
    // With the connection, ItemRows counts index matches first. A text with more than 2000 matches
    // gets the scanned statement. An empty text lists every item in the scope.
    showRows(ItemRows::partialText(context_.db, options_.scope, typed));
}

void ItemList::followQuickSearches(QLineEdit* orderNumber, QLineEdit* partialText) {
    connect(orderNumber, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this](const QString& text) { searchOrderNumber(text); }));
    connect(partialText, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this](const QString& text) { searchText(text); }));
}

void ItemList::showPhoto() {
    if (!grid_->hasCurrentRow()) return;
    // 照片 is in the catalogue as a hidden column, so its value can be read here even though it is
    // not shown.
    PhotoViewer::openQuietly(context_, grid_->currentValue(QStringLiteral("照片")).toString());
}

void ItemList::exportGrid() {
    // The exporter receives a callable that produces the snapshot, not a snapshot taken now.
    exporter_->run([this] { return grid_->snapshot(); });
}

void ItemList::setContextMenu(QMenu* menu) {
    QTableView* view = grid_->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, menu](const QPoint& at) { menu->popup(view->mapToGlobal(at)); });
}
