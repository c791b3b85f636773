/*
 * Manages operators: a three-column grid of code, name and password for each stored operator, a
 * panel with the selected operator's rights, and add, modify, delete and quit buttons. refresh
 * reloads the grid from OperatorStore and, when there are operators, selects row 0 and shows its
 * rights. It runs on every showing, each time the sub-window becomes active again, after the add
 * form reports an addition, and after an accepted modify or a completed delete. Modify uses the
 * dialog supplied by the constructor's factory, or else one dialog of this window's own.
 */
#include "shell/operators/caozuorenyuan.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/operators/operatoredit.h"
#include "shell/operators/operatorstore.h"
#include "shell/operators/rightsboxes.h"
#include "shell/operators/xinzengcaozuorenyuan.h"
#include "shell/operators/xiugaicaozuoyuan.h"

namespace {

// The same caption goes to ActivateChildByCaption and to openChild, so the lookup can find the add
// form this window opened.
const QString kAddCaption = QStringLiteral("新增操作人员");

QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Items are enabled and selectable but not editable, so rows can be picked for modify and delete
// but cells are never typed into.
QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

Tcaozuorenyuan::Tcaozuorenyuan(Context& context, std::function<Txiugaicaozuoyuan*()> modifyDialog,
                               QWidget* parent)
    : QWidget(parent),
      context_(context),
      modifyDialog_(std::move(modifyDialog)),
      grid_(new QTableWidget(0, 3, this)),
      rights_(new RightsBoxes(RightsBoxes::Captions::List, this)) {
    setObjectName(QStringLiteral("caozuorenyuan"));
    setWindowTitle(QStringLiteral("操作人员管理"));

    grid_->setObjectName(QStringLiteral("AdvStringGrid1"));
    grid_->setToolTip(QStringLiteral("双击编号即在右边显示该操作人员的权限！"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("密码")});
    grid_->setColumnWidth(0, 88);
    grid_->setColumnWidth(1, 105);
    grid_->setColumnWidth(2, 105);
    // Wide enough for all three columns: the password column must be visible.
    grid_->setMinimumWidth(88 + 105 + 105 + 2 * grid_->frameWidth() +
                           grid_->verticalScrollBar()->sizeHint().width());
    grid_->horizontalHeader()->setFixedHeight(20);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* listGroup = new QGroupBox(QStringLiteral("操作人员列表"), this);
    (new QVBoxLayout(listGroup))->addWidget(grid_);
    auto* rightsGroup = new QGroupBox(QStringLiteral("权限列表"), this);
    (new QVBoxLayout(rightsGroup))->addWidget(rights_);

    auto* add = namedButton(QStringLiteral("BitBtn1"), QStringLiteral("新增操作人员"), this);
    auto* change = namedButton(QStringLiteral("BitBtn2"), QStringLiteral("修改操作人员"), this);
    auto* erase = namedButton(QStringLiteral("BitBtn3"), QStringLiteral("删除操作人员"), this);
    auto* quit = namedButton(QStringLiteral("BitBtn4"), QStringLiteral("退出"), this);

    auto* groups = new QHBoxLayout;
    groups->addWidget(listGroup);
    groups->addWidget(rightsGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {add, change, erase, quit}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // A double click on any cell shows that row's rights. The column is ignored.
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            guardedSlot(context_.prompt, [this](int row, int) { showRights(row); }));
    connect(add, &QPushButton::clicked, this, &Tcaozuorenyuan::openAddForm);
    connect(change, &QPushButton::clicked, this, &Tcaozuorenyuan::modify);
    connect(erase, &QPushButton::clicked, this, &Tcaozuorenyuan::remove);
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Tcaozuorenyuan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // framed_ means the placing and the connection to the sub-window happen once. Later showings
    // only refresh.
    if (!framed_) {
        framed_ = true;
        MdiChildren::place(this, QPoint(150, 0));
        // Coming back to the list (after the add form, say) shows the table as stored.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        // Only a change from inactive to active counts, so other state changes
                        // while the window is already active do not reload the table.
                        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                            guarded(context_.prompt, [this] { refresh(); });
                    });
        }
    }
    guarded(context_.prompt, [this] { refresh(); });
}

void Tcaozuorenyuan::refresh() {
    const QList<OperatorRecord> operators = OperatorStore(context_.db).all();
    // clearContents drops the old items but keeps the row count. setRowCount then shrinks or grows
    // the grid to the new list, so no stale rows remain past its end.
    grid_->clearContents();
    grid_->setRowCount(operators.size());
    for (int row = 0; row < operators.size(); ++row) {
        const OperatorRecord& op = operators.at(row);
        grid_->setItem(row, 0, centred(op.code));
        grid_->setItem(row, 1, centred(op.name));
        grid_->setItem(row, 2, centred(op.password));
    }
    // With no operators there is nothing to select, so every rights box is cleared and no longer
    // shows the previous operator's rights.
    if (operators.isEmpty()) {
        rights_->setAll(false);
        return;
    }
    // Making row 0 current means modify and delete act on the first operator until another row is
    // picked.
    grid_->setCurrentCell(0, 0);
    grid_->selectRow(0);
    showRights(0);
}

void Tcaozuorenyuan::showRights(int row) {
    const QTableWidgetItem* code = grid_->item(row, 0);
    // Rights come from the store by code, not from the grid. A row without a code item, or a code
    // no longer stored, gets an empty rights set.
    const auto record =
        code ? OperatorStore(context_.db).find(code->text()) : std::optional<OperatorRecord>{};
    rights_->setRights(record ? record->rights : QSet<int>{});
}

QString Tcaozuorenyuan::selectedCell(int column) const {
    const int row = grid_->currentRow();
    // currentRow is -1 when no row is current. An empty string comes back then, and also when the
    // cell has no item.
    const QTableWidgetItem* item = row >= 0 ? grid_->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void Tcaozuorenyuan::openAddForm() {
    guarded(context_.prompt, [this] {
        // Nothing opens when there is no main frame or when ActivateChildByCaption returns true
        // for the add caption.
        if (!context_.frame || context_.frame->ActivateChildByCaption(kAddCaption)) return;
        auto* form = new Txinzengcaozuorenyuan(context_);
        // The list reloads after each addition, even when this window is not the active one.
        connect(form, &Txinzengcaozuorenyuan::operatorAdded, this, &Tcaozuorenyuan::refresh);
        context_.frame->openChild(form, kAddCaption);
    });
}

Txiugaicaozuoyuan* Tcaozuorenyuan::dialog() {
    // The factory's dialog comes first. Only when there is no factory, or it returns null, is this
    // window's own dialog made. It is made once and reused, and made again only if the QPointer
    // has gone null.
    if (Txiugaicaozuoyuan* shared = modifyDialog_ ? modifyDialog_() : nullptr) return shared;
    if (!ownDialog_) ownDialog_ = new Txiugaicaozuoyuan(context_, this);
    return ownDialog_;
}

void Tcaozuorenyuan::modify() {
    guarded(context_.prompt, [this] {
        if (grid_->currentRow() < 0) return;
        const QString code = selectedCell(0);
        // mayModify refuses the administrator's code and shows its own message, so no dialog opens
        // for it.
        if (!OperatorEdit(context_).mayModify(code)) return;
        Txiugaicaozuoyuan* editor = dialog();
        // The code is set before every exec because the dialog may be shared and reused for a
        // different operator.
        editor->EditedOperatorCode = code;
        if (execOver(*editor, this) == QDialog::Accepted) refresh();
    });
}

void Tcaozuorenyuan::remove() {
    guarded(context_.prompt, [this] {
        if (grid_->currentRow() < 0) return;
        // Both code and name are passed, since the administrator is refused only when both match.
        // The grid reloads only when the removal reports done.
        if (OperatorEdit(context_).remove(selectedCell(0), selectedCell(1)).done()) refresh();
    });
}
