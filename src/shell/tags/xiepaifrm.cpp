/*
 * Builds the tag pool dialog: a grid of tag numbers with a count footer, a right-click rename, and
 * buttons for batch add, deleting one tag or all tags, manual reset and exit. Each command runs
 * through guarded with the context's prompt. It takes the current row as a TagRow, hands it to a
 * fresh TagPoolCommands, and re-reads the list only when the command reports done. The list is
 * first loaded by the show event, so the grid stays empty until the window is shown.
 */
#include "shell/tags/xiepaifrm.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/tags/piliangfakafrm.h"
#include "shell/tags/tagpoolcommands.h"

namespace {

// The tag number with the count below it; the two state columns are there but hidden.
QList<GridColumn> columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The first column's field name "鞋牌" is also the name selectedTag reads the tag text from, so
    // the two must be renamed together.
    return {{QStringLiteral("鞋牌"), QStringLiteral("牌号"), K::Text, F::Count, {}},
            {QStringLiteral("状态1"), QStringLiteral("占用1"), K::YesNo, F::None, {}, true},
            {QStringLiteral("状态2"), QStringLiteral("占用2"), K::YesNo, F::None, {}, true}};
}

}  // namespace

Txiepai::Txiepai(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      grid_(new FooterGrid(context.db, context.prompt, columns(), this)) {
    setObjectName(QStringLiteral("xiepai"));
    setWindowTitle(QStringLiteral("牌号管理"));

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    // Sorting is switched off on the grid, so rows keep the order of the list statement.
    grid_->setSortable(false);
    grid_->footerLabel(0)->setObjectName(QStringLiteral("tagCount"));
    QTableView* view = grid_->view();
    view->verticalHeader()->hide();
    // With ActionsContextMenu, the actions added to the view become its right-click menu; here the
    // rename is the only one.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* rename = new QAction(QStringLiteral("修改牌号"), view);
    rename->setObjectName(QStringLiteral("renameTagAction"));
    view->addAction(rename);
    connect(rename, &QAction::triggered, this, &Txiepai::renameTag);

    auto* listGroup = new QGroupBox(QStringLiteral("牌号列表"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(grid_);

    auto* add = new QPushButton(QStringLiteral("新增牌号"), this);
    add->setObjectName(QStringLiteral("addTagsButton"));
    connect(add, &QPushButton::clicked, this, &Txiepai::addTags);

    auto* remove = new QPushButton(QStringLiteral("删除牌号"), this);
    remove->setObjectName(QStringLiteral("deleteTagsButton"));
    auto* removeMenu = new QMenu(remove);
    QAction* deleteOne = removeMenu->addAction(QStringLiteral("删除选中牌号"));
    deleteOne->setObjectName(QStringLiteral("deleteSelectedTagAction"));
    QAction* deleteEvery = removeMenu->addAction(QStringLiteral("删除全部牌号"));
    deleteEvery->setObjectName(QStringLiteral("deleteAllTagsAction"));
    // The delete button opens a menu instead of acting on a click, so choosing between the
    // selected tag and all tags is always an explicit step.
    remove->setMenu(removeMenu);
    connect(deleteOne, &QAction::triggered, this, &Txiepai::deleteSelected);
    connect(deleteEvery, &QAction::triggered, this, &Txiepai::deleteAll);

    auto* reset = new QPushButton(QStringLiteral("手动复位牌号"), this);
    reset->setObjectName(QStringLiteral("resetTagButton"));
    connect(reset, &QPushButton::clicked, this, &Txiepai::resetTag);

    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    // Auto-default is off on every button, so Enter in the dialog presses none of them.
    for (QPushButton* b : {add, remove, reset, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addLayout(buttons);
    resize(420, 520);
}

// The base handler runs first. A show that opensWindow rejects leaves the list as it was;
// otherwise the reload runs under guarded with the prompt.
void Txiepai::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] { reloadList(); });
}

void Txiepai::reloadList() {
    // The statement has no bound values and names "id" as the key column, which is the same field
    // selectedTag reads.
    grid_->setStatement(TagPoolCommands::listStatement(), {}, QStringLiteral("id"));
}

// With no current row it returns nothing, and every command below then does nothing. With a row it
// pairs the id, read as a 64-bit integer, with the tag text.
std::optional<TagRow> Txiepai::selectedTag() const {
    if (!grid_->hasCurrentRow()) return std::nullopt;
    return TagRow{grid_->currentValue(QStringLiteral("id")).toLongLong(),
                  grid_->currentValue(QStringLiteral("鞋牌")).toString()};
}

void Txiepai::addTags() {
    guarded(context_.prompt, [this] {
        // The batch dialog is handed reloadList as its callback, so tags it creates show up in
        // this list; exec blocks until that dialog closes.
        Tpiliangfaka batch(
            context_, [this] { reloadList(); }, this);
        batch.exec();
    });
}

void Txiepai::renameTag() {
    guarded(context_.prompt, [this] {
        const auto tag = selectedTag();
        // The list is re-read only when the rename reports done; otherwise the grid is left
        // untouched.
        if (tag && TagPoolCommands(context_).rename(*tag).done()) reloadList();
    });
}

void Txiepai::resetTag() {
    guarded(context_.prompt, [this] {
        const auto tag = selectedTag();
        if (tag && TagPoolCommands(context_).reset(*tag).done()) reloadList();
    });
}

void Txiepai::deleteSelected() {
    guarded(context_.prompt, [this] {
        const auto tag = selectedTag();
        // A single delete refreshes through reloadAfterDelete rather than reloadList.
        if (tag && TagPoolCommands(context_).deleteOne(*tag).done()) grid_->reloadAfterDelete();
    });
}

void Txiepai::deleteAll() {
    guarded(context_.prompt, [this] {
        // Deleting every tag needs no selected row.
        if (TagPoolCommands(context_).deleteAll().done()) reloadList();
    });
}
