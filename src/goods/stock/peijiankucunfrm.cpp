/*
 * Builds the stock list dialog: a footer grid over the goods search, the search box, buttons for
 * the goods dialogs, edit, delete, export and sale, and the cost and sale totals. Every search and
 * refresh ends in listed(), so the totals and the current row follow each reload. Slots run
 * through guardedSlot or guarded with the context's prompt. The goodsChanged event refreshes the
 * list while it is visible.
 */
#include "goods/stock/peijiankucunfrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/centreddelegate.h"
#include "goods/goodsformparts.h"
#include "goods/stock/goodsedit.h"
#include "goods/stock/xinshangpinfrm.h"
#include "goods/stock/xiugaikucunfrm.h"
#include "goods/stock/zengjiashuliangfrm.h"
#include "platform/db/boundquerymodel.h"
#include "platform/export/gridexporter.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/common/refusal.h"
#include "shell/common/shopevents.h"

namespace {

// Both the edit button and the export's check show this text to a session that is not an
// administrator.
const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

// These are six columns in grid order, which matches the six footer labels aligned in the
// constructor. The unit footer shows 合计 as text, and the quantity footer sums.
QList<GridColumn> columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    GridColumn name{QStringLiteral("商品名称"), QStringLiteral("商品名称"), K::Text, F::None, {}};
    name.freeText = true;
    return {
        {QStringLiteral("商品编号"), QStringLiteral("商品编号(条形码)"), K::Text, F::None, {}},
        name,
        {QStringLiteral("单位"), QStringLiteral("单位"), K::Text, F::Text, QStringLiteral("合计")},
        {QStringLiteral("进价"), QStringLiteral("进价"), K::Number, F::None, {}},
        {QStringLiteral("售价"), QStringLiteral("售价"), K::Number, F::None, {}},
        {QStringLiteral("数量"), QStringLiteral("数量"), K::Number, F::Sum, {}}};
}

// A null price shows as empty text rather than 0. The edit save then turns that empty text into
// "0".
QString priceText(const QVariant& value) {
    return value.isNull() ? QString() : DecimalText::format(value.toDouble());
}

// A group holding one read-only total.
QGroupBox* totalGroup(const QString& title, QLineEdit* total, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    total->setReadOnly(true);
    layout->addWidget(total);
    return group;
}

}  // namespace

// The three goods dialogs come as factories, called only when a button needs one. Each factory may
// return null.
Tpeijiankucun::Tpeijiankucun(Context& context, GoodsDialogs dialogs, QWidget* parent)
    : QDialog(parent),
      context_(context),
      dialogs_(std::move(dialogs)),
      grid_(new FooterGrid(context.db, context.prompt, columns(), this)),
      searchEdit_(new QLineEdit(this)),
      costTotal_(new QLineEdit(this)),
      saleTotal_(new QLineEdit(this)),
      popup_(new QMenu(this)) {
    setObjectName(QStringLiteral("peijiankucun"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("商品库存管理"));
    GoodsFormParts::setCloseBoxOnly(this);

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->model()->setObjectName(QStringLiteral("ADOQuery30"));
    grid_->fitColumnsToContent();
    QTableView* view = grid_->view();
    view->verticalHeader()->hide();
    view->setItemDelegate(new CentredDelegate(view));
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->setToolTip(QStringLiteral("双击表格导出到EXCEL"));
    for (int i = 0; i < 6; ++i) grid_->footerLabel(i)->setAlignment(Qt::AlignCenter);
    if (auto* footer = grid_->findChild<QWidget*>(QStringLiteral("footer")))
        footer->setStyleSheet(QStringLiteral("background-color: yellow;"));

    auto* listGroup = new QGroupBox(QStringLiteral("库存商品列表"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(grid_);

    searchEdit_->setObjectName(QStringLiteral("Edit3"));
    auto* label =
        new QLabel(QStringLiteral("输入部分商品编号(条形码)\n或商品名称或单位检索"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    auto* searchGroup = new QGroupBox(QStringLiteral("快速检索"), this);
    auto* searchLayout = new QVBoxLayout(searchGroup);
    searchLayout->addWidget(label);
    searchLayout->addWidget(searchEdit_);

    auto* newGoodsButton =
        formButton(QStringLiteral("BitBtn4"), QStringLiteral("增加新商品"), this);
    auto* addStockButton =
        formButton(QStringLiteral("BitBtn5"), QStringLiteral("已有商品增加库存数量"), this);
    auto* goodsGroup = new QGroupBox(QStringLiteral("商品操作"), this);
    goodsGroup->setStyleSheet(QStringLiteral("QGroupBox { color: red; font-weight: bold; }"));
    auto* goodsLayout = new QVBoxLayout(goodsGroup);
    goodsLayout->addWidget(newGoodsButton);
    goodsLayout->addWidget(addStockButton);

    auto* editButton = formButton(QStringLiteral("BitBtn8"), QStringLiteral("修改商品信息"), this);
    auto* deleteButton =
        formButton(QStringLiteral("BitBtn1"), QStringLiteral("删除库存商品"), this);
    auto* exportButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("导出到EXCEL"), this);
    auto* stockGroup = new QGroupBox(QStringLiteral("库存操作"), this);
    auto* stockLayout = new QVBoxLayout(stockGroup);
    for (QPushButton* b : {editButton, deleteButton, exportButton}) stockLayout->addWidget(b);

    auto* saleButton = formButton(QStringLiteral("BitBtn6"), QStringLiteral("进入商品销售"), this);

    costTotal_->setObjectName(QStringLiteral("Edit1"));
    saleTotal_->setObjectName(QStringLiteral("Edit2"));
    auto* totalsGroup = new QGroupBox(QStringLiteral("合计进/售价"), this);
    auto* totalsLayout = new QVBoxLayout(totalsGroup);
    totalsLayout->addWidget(totalGroup(QStringLiteral("合计进价(元)"), costTotal_, totalsGroup));
    totalsLayout->addWidget(totalGroup(QStringLiteral("合计售价(元)"), saleTotal_, totalsGroup));

    auto* refreshButton = formButton(QStringLiteral("BitBtn7"), QStringLiteral("刷新"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // The popup repeats four side buttons. Each action clicks its button, so it runs the same
    // guarded slot with the same checks.
    const std::pair<const char*, QPushButton*> items[] = {
        {"N1", addStockButton}, {"N3", editButton}, {"N2", deleteButton}, {"EXCEL1", exportButton}};
    for (const auto& [name, button] : items) {
        QAction* action = popup_->addAction(button->text());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, button, &QPushButton::click);
    }
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport point is mapped to screen coordinates so the menu opens where it was requested.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { popup_->popup(view->viewport()->mapToGlobal(at)); });

    // Every change of the text reruns search(), rebuilding the statement, the totals and the
    // current row.
    connect(searchEdit_, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this] { search(); }));
    connect(newGoodsButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { newGoods(); }));
    connect(addStockButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { addStock(); }));
    // An activated row presses the add-stock button, so it takes the same guarded path as a click.
    connect(grid_, &FooterGrid::rowActivated, addStockButton, &QPushButton::click);
    connect(editButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { editGoods(); }));
    connect(deleteButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { deleteGoods(); }));
    connect(exportButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exportGrid(); }));
    connect(saleButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { enterSale(); }));
    connect(refreshButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { refresh(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // The intake dialogs stay open over the list and save again and again.
    connect(&context_.events, &ShopEvents::goodsChanged, this, [this] {
        // The refresh runs only while the list is shown. A hidden list gets a fresh search from
        // showEvent when it opens again.
        if (isVisible()) guarded(context_.prompt, [this] { refresh(); });
    });

    // The exporter receives the administrator check as a callable returning whether the session
    // passed.
    exporter_ = std::make_unique<GridExporter>(
        context.prompt, context.desktop,
        GridExporter::Options{QStringLiteral("商品库存查询"), [this] {
                                  return context_.session.requireAdministrator(
                                      context_.prompt, kNoticeCaption, kAdministratorOnly);
                              }});

    auto* side = new QVBoxLayout;
    side->addWidget(searchGroup);
    side->addWidget(goodsGroup);
    side->addWidget(stockGroup);
    side->addWidget(saleButton);
    side->addWidget(totalsGroup);
    side->addStretch();
    side->addWidget(refreshButton);
    side->addWidget(exitButton);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addLayout(side);
    resize(900, 600);
}

Tpeijiankucun::~Tpeijiankucun() = default;

void Tpeijiankucun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    // The blocker keeps clear() from emitting textChanged, so only the explicit search() below
    // runs, with the empty text listing every row.
    guarded(context_.prompt, [this] {
        const QSignalBlocker block(searchEdit_);
        searchEdit_->clear();
        search();
    });
    enterField(searchEdit_);
}

void Tpeijiankucun::search() {
    // search_ keeps the statement so recalcStockTotals() totals the same rows the grid lists.
    search_ = GoodsCatalogue::search(searchEdit_->text());
    grid_->setStatement(search_.sql, search_.values, GoodsCatalogue::listOrder());
    listed();
}

void Tpeijiankucun::refresh() {
    // Before any search there is no statement to reload, so a full search from the box's text runs
    // instead.
    if (!grid_->hasStatement()) return search();
    grid_->reload();
    listed();
}

void Tpeijiankucun::listed() {
    // Totals come first, then the last row is made current. For example, 5 rows make row 4
    // current.
    recalcStockTotals();
    // The add-stock button takes the current row without a click: as in the list the
    // shop has always had, that is the last one.
    grid_->setCurrentRow(grid_->rowCount() - 1);
}

void Tpeijiankucun::recalcStockTotals() {
    // The totals come from a SUM over the whole current search, not from the grid's rows.
    const GoodsCatalogue::Totals totals = GoodsCatalogue::totals(context_.db, search_);
    costTotal_->setText(DecimalText::format(totals.cost));
    saleTotal_->setText(DecimalText::format(totals.sale));
}

void Tpeijiankucun::newGoods() {
    // The list refreshes after execOver returns, and also when the factory gives no dialog.
    if (Txinshangpin* dialog = dialogs_.newGoods()) execOver(*dialog, this);
    refresh();
}

void Tpeijiankucun::addStock() {
    Tzengjiashuliang* dialog = dialogs_.addStock();
    if (!dialog) return;
    // The current row's trimmed code is handed over before the dialog is shown.
    dialog->setEntryCode(grid_->currentValue(QStringLiteral("商品编号")).toString().trimmed());
    execOver(*dialog, this);
    refresh();
}

void Tpeijiankucun::editGoods() {
    // For anyone but an administrator, the check shows its message and nothing opens.
    if (!context_.session.requireAdministrator(context_.prompt, kNoticeCaption, kAdministratorOnly))
        return;
    Txiugaikucun* dialog = dialogs_.edit();
    if (!dialog) return;
    // Values go in GoodsEditEntry order: code, name, unit, cost price, sale price. Null prices
    // arrive as empty text through priceText.
    dialog->fill({grid_->currentValue(QStringLiteral("商品编号")).toString(),
                  grid_->currentValue(QStringLiteral("商品名称")).toString(),
                  grid_->currentValue(QStringLiteral("单位")).toString(),
                  priceText(grid_->currentValue(QStringLiteral("进价"))),
                  priceText(grid_->currentValue(QStringLiteral("售价")))});
    execOver(*dialog, this);
    refresh();
}

void Tpeijiankucun::deleteGoods() {
    // The goods chosen now are the ones deleted, whatever the list does meanwhile.
    std::optional<qint64> id;
    // The id is read now, before the guard's questions. With no current row nothing is passed,
    // which remove() refuses as an empty list.
    if (grid_->hasCurrentRow()) id = grid_->currentValue(QStringLiteral("id")).toLongLong();
    // The list refreshes only when a row was actually deleted.
    if (GoodsEdit(context_).remove(id).done()) refresh();
}

void Tpeijiankucun::exportGrid() {
    // The grid is handed over as a callable that produces its snapshot for the exporter.
    exporter_->run([this] { return grid_->snapshot(); });
}

void Tpeijiankucun::enterSale() {
    // Without a main frame nothing is pressed and the list is not refreshed. Otherwise the frame's
    // N50 item is pressed, then the list refreshes.
    if (!context_.frame) return;
    context_.frame->pressItem(QStringLiteral("N50"));
    refresh();
}
