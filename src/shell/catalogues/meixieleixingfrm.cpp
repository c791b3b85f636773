/*
 * Runs the price-catalogue window: a searchable FooterGrid over ItemCatalogue's list statement,
 * with buttons and a right-click menu for adding, modifying, deleting, setting the discount flag,
 * importing and exporting. Row values are read from the grid's current row. Deletes and discount
 * changes go through a short-lived ItemCatalogue built on the shared Context; the add, import and
 * modify dialogs get a callback that reloads the grid. The modify editor is either supplied and
 * reused, or made as this window's child, and is loaded from the current row before each showing.
 */
#include "shell/catalogues/meixieleixingfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/boundquerymodel.h"
#include "platform/export/gridexporter.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"
#include "shell/catalogues/daoru1frm.h"
#include "shell/catalogues/itemcatalogue.h"
#include "shell/catalogues/xinxiangmufrm.h"
#include "shell/catalogues/xiugaileixingfrm.h"
#include "shell/common/context.h"

namespace {

// Each entry pairs a result column with its header, display kind and footer; the service column's
// footer is the fixed label given and the item column's footer counts rows.
QList<GridColumn> columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    return {{QStringLiteral("服务项目"), QStringLiteral("服务项目"), K::Text, F::Text,
             QStringLiteral("合计数量")},
            {QStringLiteral("服装类型"), QStringLiteral("物品名称"), K::Text, F::Count, {}},
            {QStringLiteral("价格"), QStringLiteral("价格（元）"), K::Number, F::None, {}},
            {QStringLiteral("编号"), QStringLiteral("快捷编号"), K::Text, F::None, {}},
            {QStringLiteral("享受折扣"), QStringLiteral("是否享受折扣"), K::YesNo, F::None, {}}};
}

}  // namespace

Tmeixieleixing::Tmeixieleixing(Context& context, Txiugaileixing* modifyForm, QWidget* parent)
    : QDialog(parent), context_(context), modify_(modifyForm) {
    setObjectName(QStringLiteral("meixieleixing"));
    setWindowTitle(QStringLiteral("设置服务项目-物品名称-价格"));
    // A created editor is a child and dies with this window; a supplied one is reused and outlives
    // it.
    if (!modify_) modify_ = new Txiugaileixing(context_, this);

    auto* searchGroup = new QGroupBox(QStringLiteral("检索快捷编号/服务项目/物品名称/拼音"), this);
    search_ = new QLineEdit(searchGroup);
    search_->setObjectName(QStringLiteral("Edit1"));
    auto* searchLayout = new QHBoxLayout(searchGroup);
    searchLayout->addWidget(search_);
    auto* note = new QLabel(QStringLiteral("注意：价格必须是纯数字，例如：1、23、34.8"), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setStyleSheet(QStringLiteral("color: red"));

    grid_ = new FooterGrid(context_.db, context_.prompt, columns(), this);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));

    auto* add = formButton(QStringLiteral("BitBtn1"), QStringLiteral("新增"), this);
    auto* edit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("修改"), this);
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("BitBtn3"));
    remove->setText(QStringLiteral("删除"));
    // InstantPopup opens the menu on press. The two delete actions are the same objects as in the
    // grid's right-click menu, so each connection below serves both menus.
    remove->setPopupMode(QToolButton::InstantPopup);
    auto* import = formButton(QStringLiteral("BitBtn4"), QStringLiteral("从EXCEL批量导入"), this);
    auto* exportButton = formButton(QStringLiteral("BitBtn5"), QStringLiteral("导出到EXCEL"), this);
    auto* all = formButton(QStringLiteral("BitBtn6"), QStringLiteral("显示全部"), this);
    auto* quit = formButton(QStringLiteral("BitBtn7"), QStringLiteral("退出"), this);

    auto* deleteOne = new QAction(QStringLiteral("删除当前选中的服务项目-物品名称-价格"), this);
    deleteOne->setObjectName(QStringLiteral("N1"));
    auto* deleteEvery = new QAction(QStringLiteral("删除全部服务项目-物品名称-价格"), this);
    deleteEvery->setObjectName(QStringLiteral("N2"));
    auto* discount = new QAction(QStringLiteral("享受折扣"), this);
    discount->setObjectName(QStringLiteral("N3"));
    auto* noDiscount = new QAction(QStringLiteral("不享受折扣"), this);
    noDiscount->setObjectName(QStringLiteral("N4"));
    auto* deleteMenu = new QMenu(remove);
    deleteMenu->addAction(deleteOne);
    deleteMenu->addAction(deleteEvery);
    remove->setMenu(deleteMenu);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(deleteOne);
    popup->addAction(deleteEvery);
    popup->addSeparator();
    popup->addAction(discount);
    popup->addAction(noDiscount);
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is relative to the viewport, so it is mapped from the viewport, not
    // the view, to open the menu at the cursor.
    connect(grid_->view(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) {
                popup->popup(grid_->view()->viewport()->mapToGlobal(at));
            });

    auto* buttons = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(add), static_cast<QWidget*>(edit), static_cast<QWidget*>(remove),
          static_cast<QWidget*>(import), static_cast<QWidget*>(exportButton),
          static_cast<QWidget*>(all), static_cast<QWidget*>(quit)})
        buttons->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchGroup);
    layout->addWidget(note);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    GridExporter::Options exportOptions;
    exportOptions.defaultFileName = QStringLiteral("服务项目-物品名称-价格列表");
    // The exporter asks this before exporting; it defers to the session's administrator check,
    // which carries the refusal text shown through the prompt.
    exportOptions.permitted = [this] {
        return context_.session.requireAdministrator(
            context_.prompt, QStringLiteral("提示"),
            QStringLiteral("只有系统管理员有导出数据的权限！请用系统管理员身份登陆后进行操作！"));
    };
    exporter_ = std::make_unique<GridExporter>(context_.prompt, context_.desktop, exportOptions);

    // Turns a member function pointer into a guardedSlot with the window's prompt, so the
    // connections below need no lambda each.
    auto slot = [this](auto body) {
        return guardedSlot(context_.prompt, [this, body] { (this->*body)(); });
    };
    // Each change of the search text replaces the grid's statement, so the grid is queried again
    // on every keystroke.
    connect(search_, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this](const QString& text) { search(text); }));
    connect(add, &QPushButton::clicked, this, slot(&Tmeixieleixing::openNew));
    connect(edit, &QPushButton::clicked, this, slot(&Tmeixieleixing::openModify));
    connect(grid_, &FooterGrid::rowActivated, this, slot(&Tmeixieleixing::openModify));
    connect(deleteOne, &QAction::triggered, this, slot(&Tmeixieleixing::deleteCurrent));
    connect(deleteEvery, &QAction::triggered, this, slot(&Tmeixieleixing::deleteAll));
    connect(discount, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { setDiscount(true); }));
    connect(noDiscount, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { setDiscount(false); }));
    connect(import, &QPushButton::clicked, this, slot(&Tmeixieleixing::openImport));
    connect(exportButton, &QPushButton::clicked, this, slot(&Tmeixieleixing::exportGrid));
    connect(all, &QPushButton::clicked, this, slot(&Tmeixieleixing::showAll));
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// prepareModify handed the editor a refresh callback that captures this window, so a supplied
// editor that lives on is told through forgetList to let go of it.
Tmeixieleixing::~Tmeixieleixing() {
    // The modify editor outlives this window when it is the run's long-lived one.
    if (modify_ && modify_->parent() != this) modify_->forgetList();
}

void Tmeixieleixing::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only an event for which opensWindow holds resets the search and the list; other show events
    // leave them as they were.
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] {
        // Blocking keeps clear() from firing textChanged and running a search that the list
        // statement would at once replace.
        const QSignalBlocker block(search_);
        search_->clear();
        const auto list = ItemCatalogue::listStatement();
        grid_->setStatement(list.sql, list.values, QStringLiteral("id"));
    });
}

void Tmeixieleixing::search(const QString& text) {
    const auto found = ItemCatalogue::searchStatement(text);
    grid_->setStatement(found.sql, found.values);
}

void Tmeixieleixing::showAll() {
    const auto list = ItemCatalogue::listStatement();
    grid_->setStatement(list.sql, list.values);
}

void Tmeixieleixing::refresh() { grid_->reload(); }

// Empty when no row is current or its id is null; callers take that as nothing selected.
std::optional<qint64> Tmeixieleixing::currentId() const {
    const QVariant id = grid_->currentValue(QStringLiteral("id"));
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

void Tmeixieleixing::openNew() {
    // The dialog lives on the stack and exec blocks until it closes, so its refresh callback
    // cannot outlive this window.
    Txinxiangmu form(
        context_, [this] { refresh(); }, this);
    form.exec();
}

// Returns false and loads nothing when no row is current.
bool Tmeixieleixing::prepareModify() {
    const auto id = currentId();
    if (!id) return false;
    auto text = [this](const char* field) {
        return grid_->currentValue(QString::fromUtf8(field)).toString();
    };
    const QVariant price = grid_->currentValue(QStringLiteral("价格"));
    // ItemKey takes item before service, unlike ItemEntry; the same row texts also seed the editor
    // fields.
    const ItemKey row{*id, text("服装类型"), text("服务项目"), text("编号")};
    const ItemEntry values{text("服务项目"),
                           text("项目拼音"),
                           text("服装类型"),
                           text("类型拼音"),
                           text("编号"),
                           price.isNull() ? QString() : DecimalText::format(price.toDouble()),
                           grid_->currentValue(QStringLiteral("享受折扣")).toInt() != 0};
    // Once loaded, the editor's saves reload this grid through the callback.
    modify_->load(row, values, [this] { refresh(); });
    return true;
}

void Tmeixieleixing::openModify() {
    // With no current row nothing opens.
    if (prepareModify()) execOver(*modify_, this);
}

void Tmeixieleixing::deleteCurrent() {
    // An empty id is still passed on, and deleteOne then reports cancelled; the grid reloads only
    // when a row was actually deleted.
    if (ItemCatalogue(context_).deleteOne(currentId()).done()) grid_->reloadAfterDelete();
}

void Tmeixieleixing::deleteAll() {
    if (ItemCatalogue(context_).deleteAll().done()) refresh();
}

// The row index is taken before the reload and set again after it, since refresh queries the grid
// anew; setDiscount's outcome is not checked, so the grid reloads either way.
void Tmeixieleixing::setDiscount(bool discount) {
    const auto id = currentId();
    if (!id) return;
    const int row = grid_->currentRow();
    ItemCatalogue(context_).setDiscount(id, discount);
    refresh();
    grid_->setCurrentRow(row);
}

void Tmeixieleixing::openImport() {
    // As with the new-item dialog, exec blocks, so the callback cannot outlive this window.
    Tdaoru1 form(
        context_, [this] { refresh(); }, this);
    form.exec();
}

void Tmeixieleixing::exportGrid() {
    // The grid's snapshot is taken only when the exporter calls for it, after its own checks.
    exporter_->run([this] { return grid_->snapshot(); });
}
