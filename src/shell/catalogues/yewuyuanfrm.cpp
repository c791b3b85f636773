#include "shell/catalogues/yewuyuanfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/boundquerymodel.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/catalogues/salespeople.h"
#include "shell/catalogues/xinyewufrm.h"
#include "shell/common/context.h"

// Manages the salespeople window: one grid over Salespeople::listStatement, with add opening
// Txinyewu and delete going through Salespeople::remove. The statement is set on the window's
// opening. The add dialog's callback reloads the grid after every stored name, and a done delete
// reloads it after the delete.
Tyewuyuan::Tyewuyuan(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      grid_(new FooterGrid(context.db, context.prompt,
                           {{QStringLiteral("业务员"),
                             QStringLiteral("业务员"),
                             GridColumn::Kind::Text,
                             GridColumn::Footer::None,
                             {}}},
                           this)) {
    setObjectName(QStringLiteral("yewuyuan"));
    setWindowTitle(QStringLiteral("业务员档案管理"));
    grid_->model()->setObjectName(QStringLiteral("ADOQuery34"));

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    QTableView* view = grid_->view();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setToolTip(QStringLiteral("单击列头可实现排序"));
    view->setToolTip(QStringLiteral("单击列头可实现排序"));

    auto* listGroup = new QGroupBox(QStringLiteral("业务员列表"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(grid_);

    auto* add = formButton(QStringLiteral("BitBtn1"), QStringLiteral("新增"), this);
    auto* remove = formButton(QStringLiteral("BitBtn2"), QStringLiteral("删除"), this);
    connect(add, &QPushButton::clicked, this, &Tyewuyuan::addSalesperson);
    connect(remove, &QPushButton::clicked, this, &Tyewuyuan::deleteSalesperson);

    auto* buttons = footButtons({add, remove});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addLayout(buttons);
    resize(360, 460);
}

void Tyewuyuan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that are not an opening keep the grid and its sort order.
    if (!opensWindow(event)) return;
    // Unsorted, as the table keeps them, until a click on the title.
    guarded(context_.prompt, [this] { grid_->setStatement(Salespeople::listStatement()); });
}

// Before the first opening the grid has no statement, so a reload sets it instead of reloading.
void Tyewuyuan::reloadList() {
    if (grid_->hasStatement())
        grid_->reload();
    else
        grid_->setStatement(Salespeople::listStatement());
}

void Tyewuyuan::addSalesperson() {
    guarded(context_.prompt, [this] {
        // The dialog lives on the stack and runs modally, and it reloads this list after each
        // stored name for as long as it is open.
        Txinyewu editor(
            context_, [this] { reloadList(); }, this);
        editor.exec();
    });
}

void Tyewuyuan::deleteSalesperson() {
    guarded(context_.prompt, [this] {
        std::optional<qint64> id;
        // With no current row the id stays empty, and Salespeople::remove then cancels without
        // asking.
        if (grid_->hasCurrentRow()) id = grid_->currentValue(QStringLiteral("id")).toLongLong();
        // Only a delete that was done reloads the grid.
        if (Salespeople(context_).remove(id).done()) grid_->reloadAfterDelete();
    });
}
