/*
 * An MDI child window, the business overview, showing five tabs of rows built by OverviewRows. The
 * two item tabs each use an ItemList, which brings its own grid, export and photo view. The other
 * three tabs each use a FooterGrid with its own GridExporter. grids_ holds the grid of every tab
 * by tab index, so search() and showAll() can hand each tab its statement in tab order. Context
 * menus and buttons go to exportTab, showPhoto, search, showAll and editItem, each guarded by the
 * prompt. Every export first asks administrator().
 */
#include "reports/overview/yewuyilanfrm.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/radiogroup.h"
#include "reports/records/iteminfoeditor.h"
#include "reports/records/itemlist.h"
#include "reports/records/itemrows.h"
#include "shell/common/context.h"

namespace {

using Tab = OverviewRows::Tab;

// This hint is shown on both item tabs.
const QString kItemHint = QStringLiteral("鼠标双击查看照片！字体为红色表明是未付款！");
// The refusal text that requireAdministrator shows when someone other than an administrator asks
// for an export.
const QString kRefusal =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

QAction* menuItem(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* popupMenu(const char* name, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The menu pops up at the clicked point, mapped to screen coordinates. The menu is the
// connection's context object, so the connection ends when the menu is destroyed.
void popUpOn(QWidget* widget, QMenu* menu) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

}  // namespace

Tyewuyilan::Tyewuyilan(Context& context, ItemInfoEditor* editor, QWidget* parent)
    : QWidget(parent), context_(context), editor_(editor) {
    setObjectName(QStringLiteral("yewuyilan"));
    setWindowTitle(caption());
    MdiChildren::withoutMaximise(this);
    resize(1000, 620);

    dates_ = new DateRangeFields(DateRangeFields::Setup::startAndEnd(), this);

    // The indexes 0, 1 and 2 go unchanged into Filter::payment, which inRange reads as all, unpaid
    // and paid.
    payment_ = new RadioGroup(
        QStringLiteral("是否付款"),
        {QStringLiteral("显示全部"), QStringLiteral("未付款"), QStringLiteral("已付款")}, this, 3);
    payment_->setObjectName(QStringLiteral("RadioGroup1"));

    auto* itemBox = new QGroupBox(QStringLiteral("物品名称条件"), this);
    itemNames_ = new QComboBox(itemBox);
    itemNames_->setObjectName(QStringLiteral("ComboBox1"));
    // The combo is editable so a name can be typed. inRange trims the text and treats the
    // allItemNames entry as no condition.
    makeEditable(itemNames_);
    itemNames_->setMinimumWidth(140);
    (new QVBoxLayout(itemBox))->addWidget(itemNames_);

    auto* searchButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"), this);
    auto* allButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("显示全部"), this);
    auto* quit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);
    auto* edit =
        formButton(QStringLiteral("BitBtn4"), QStringLiteral("完善收件物品(顾客)信息"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(dates_);
    top->addWidget(payment_);
    top->addWidget(itemBox);
    top->addWidget(searchButton);
    top->addWidget(allButton);
    top->addWidget(edit);
    top->addWidget(quit);
    top->addStretch();

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The sheet names are indexed by Tab, so TabSheet5 belongs to OldCards (index 3) and TabSheet4
    // to GoodsSales (index 4).
    static const char* const sheets[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet5",
                                         "TabSheet4"};
    // The check runs each time an export is asked for, not once at construction, so the
    // administrator prompt comes per export.
    const auto permitted = [this] { return administrator(); };
    for (Tab tab : OverviewRows::tabs()) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QString::fromLatin1(sheets[index(tab)]));
        auto* pageLayout = new QVBoxLayout(page);
        if (tab == Tab::Received || tab == Tab::Returned) {
            ItemList::Options options;
            options.columns = OverviewRows::columns(tab);
            options.gridName = OverviewRows::gridName(tab);
            options.hint = kItemHint;
            options.exportName = OverviewRows::exportName(tab);
            options.exportPermitted = permitted;
            auto* list = new ItemList(context_, options, page);
            // Only the two item tabs fill itemLists_. exportTab and the context-menu wiring use it
            // only for those tabs.
            itemLists_.at(index(tab)) = list;
            grids_.at(index(tab)) = list->grid();
            pageLayout->addWidget(list);
        } else {
            auto* grid =
                new FooterGrid(context_.db, context_.prompt, OverviewRows::columns(tab), page);
            grid->setObjectName(OverviewRows::gridName(tab));
            grid->setFooterYellow(true);
            if (tab == Tab::GoodsSales) {
                grid->setHint(QStringLiteral("双击表格可导出到EXCEL"));
                // On the goods-sales tab, activating a row exports the tab instead of opening
                // anything.
                connect(grid, &FooterGrid::rowActivated, this,
                        guardedSlot(context_.prompt, [this] { exportTab(Tab::GoodsSales); }));
            } else {
                // Only the two card tabs stretch their columns across the view.
                grid->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            }
            exporters_.at(index(tab)) = std::make_unique<GridExporter>(
                context_.prompt, context_.desktop,
                GridExporter::Options{OverviewRows::exportName(tab), permitted});
            grids_.at(index(tab)) = grid;
            pageLayout->addWidget(grid);
        }
        pages_->addTab(page, OverviewRows::title(tab));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);

    // The context menus; the old cards' one is also the tab strip's.
    QMenu* received = popupMenu("PopupMenu1", this);
    QAction* exportReceived = menuItem(received, "EXCEL1", QStringLiteral("导出到EXCEL"));
    received->addSeparator();
    QAction* photoReceived = menuItem(received, "N8", QStringLiteral("查看照片"));
    received->addSeparator();
    QAction* editAction = menuItem(received, "N10", QStringLiteral("完善/修改收件物品(顾客)信息"));
    QMenu* returned = popupMenu("PopupMenu2", this);
    QAction* exportReturned = menuItem(returned, "MenuItem1", QStringLiteral("导出到EXCEL"));
    returned->addSeparator();
    QAction* photoReturned = menuItem(returned, "N7", QStringLiteral("查看照片"));
    QMenu* newCards = popupMenu("PopupMenu3", this);
    QAction* exportNewCards = menuItem(newCards, "EXCEL2", QStringLiteral("导出到EXCEL"));
    QMenu* sales = popupMenu("PopupMenu4", this);
    QAction* exportSales = menuItem(sales, "EXCEL3", QStringLiteral("导出到EXCEL"));
    QMenu* oldCards = popupMenu("PopupMenu5", this);
    QAction* exportOldCards = menuItem(oldCards, "MenuItem2", QStringLiteral("导出到EXCEL"));
    // The item lists take their menus through setContextMenu. The other three grids get theirs
    // through popUpOn.
    itemLists_.at(index(Tab::Received))->setContextMenu(received);
    itemLists_.at(index(Tab::Returned))->setContextMenu(returned);
    popUpOn(grid(Tab::NewCards)->view(), newCards);
    popUpOn(grid(Tab::OldCards)->view(), oldCards);
    popUpOn(grid(Tab::GoodsSales)->view(), sales);
    // Right-clicking the tab strip always offers the old-cards menu, so its export exports
    // OldCards whichever tab is current.
    popUpOn(pages_->tabBar(), oldCards);

    const auto exportOn = [this](QAction* action, Tab tab) {
        connect(action, &QAction::triggered, this,
                guardedSlot(context_.prompt, [this, tab] { exportTab(tab); }));
    };
    exportOn(exportReceived, Tab::Received);
    exportOn(exportReturned, Tab::Returned);
    exportOn(exportNewCards, Tab::NewCards);
    exportOn(exportOldCards, Tab::OldCards);
    exportOn(exportSales, Tab::GoodsSales);
    connect(photoReceived, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { showPhoto(Tab::Received); }));
    connect(photoReturned, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { showPhoto(Tab::Returned); }));

    connect(searchButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { search(); }));
    connect(allButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { showAll(); }));
    connect(edit, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { editItem(); }));
    // The menu entry clicks the button, so both run the same guarded editItem().
    connect(editAction, &QAction::triggered, edit, &QPushButton::click);
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

Tyewuyilan::~Tyewuyilan() = default;

void Tyewuyilan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts over: a restore from minimised keeps the tabs.
    if (shown_) return;
    // shown_ is set before the guarded steps, so a failure on the first show is not retried on
    // later shows.
    shown_ = true;
    MdiChildren::place(this, QPoint(0, 0));
    // The list is cleared and the all-names entry added before the database read. If the read
    // fails, the list still holds that entry, and the show goes on to reset the dates and search.
    guarded(context_.prompt, [this] {
        itemNames_->clear();
        itemNames_->addItem(OverviewRows::allItemNames());
        itemNames_->addItems(ItemRows::distinctValues(context_.db, ItemRows::PickList::ItemNames));
        itemNames_->setCurrentIndex(0);
    });
    dates_->reset(context_.clock.today(), false);
    pages_->setCurrentIndex(0);
    payment_->setItemIndex(0);
    guarded(context_.prompt, [this] { search(); });
}

void Tyewuyilan::list(Tab tab, const OverviewRows::Statement& statement) {
    // grid(tab) is the tab's grid in grids_, whether it belongs to an ItemList or stands alone.
    // The statement's order becomes the grid's sort.
    grid(tab)->setStatement(statement.sql, statement.values, statement.order);
}

void Tyewuyilan::search() {
    OverviewRows::Filter filter;
    // Only 1 and 2 add a payment condition; 0, or any other index, lists both paid and unpaid
    // items.
    filter.payment = payment_->itemIndex();
    // The text is used as typed: "全部物品名称" with blanks around it still means every name, while an
    // empty text lists the items that have no name.
    filter.itemName = itemNames_->currentText();
    // In tab order: a failing tab stops the rest, which keep their rows.
    for (Tab tab : OverviewRows::tabs())
        list(tab, OverviewRows::inRange(tab, dates_->from(), dates_->to(), filter));
}

void Tyewuyilan::showAll() {
    // The dates, payment state and item name are ignored here. The item tabs still keep their own
    // state and not-cancelled conditions, and GoodsSales lists every row.
    for (Tab tab : OverviewRows::tabs()) list(tab, OverviewRows::all(tab));
}

void Tyewuyilan::editItem() {
    // Editing always acts on the Received tab's current row, so the tab is brought to the front
    // even when another tab was showing.
    pages_->setCurrentIndex(index(Tab::Received));
    FooterGrid* items = grid(Tab::Received);
    // Without a current row or an editor, nothing happens.
    if (!items->hasCurrentRow() || !editor_) return;
    const QVariant id = items->currentValue(QStringLiteral("id"));
    // The row as stored now, not as listed: another window may have corrected it,
    // handed it back or cancelled it since the query.
    const std::optional<ItemInfoEditor::Item> item = editor_->load(id.toLongLong());
    if (!item) return;
    const std::optional<ItemInfo> edited = editor_->edit(*item);
    // The texts are trimmed before saving. A cancelled dialog or a false return from save leaves
    // the grid unreloaded.
    if (!edited || !editor_->save(id.toLongLong(), edited->trimmed())) return;
    // The same rows read again, the edited one current where it stood.
    items->reload();
    // After the reload, the edited row is found again by its id.
    items->locate(QStringLiteral("id"), id);
}

void Tyewuyilan::exportTab(Tab tab) {
    // The item tabs export through their ItemList. The other tabs snapshot their own grid through
    // their own exporter.
    if (ItemList* list =
            (tab == Tab::Received || tab == Tab::Returned) ? itemLists_.at(index(tab)) : nullptr) {
        list->exportGrid();
        return;
    }
    FooterGrid* shown = grid(tab);
    exporters_.at(index(tab))->run([shown] { return shown->snapshot(); });
}

// itemLists_ is filled only for Received and Returned, the only tabs whose menus call this.
void Tyewuyilan::showPhoto(Tab tab) { itemLists_.at(index(tab))->showPhoto(); }

bool Tyewuyilan::administrator() {
    // The prompt titled 提示 refuses with kRefusal. The result decides whether an export goes ahead.
    return context_.session.requireAdministrator(context_.prompt, QStringLiteral("提示"), kRefusal);
}
