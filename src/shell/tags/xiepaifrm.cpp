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

#include "platform/db/boundquerymodel.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"
#include "shell/tags/piliangfakafrm.h"
#include "shell/tags/tagpoolcommands.h"

namespace {
constexpr int kIdColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kState1Column = 2;
constexpr int kState2Column = 3;
}  // namespace

Txiepai::Txiepai(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      model_(new BoundQueryModel(context.db, this)),
      grid_(new QTableView(this)),
      count_(new QLabel(this)) {
    setObjectName(QStringLiteral("xiepai"));
    setWindowTitle(QStringLiteral("牌号管理"));

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    count_->setObjectName(QStringLiteral("tagCount"));

    auto* rename = new QAction(QStringLiteral("修改牌号"), grid_);
    rename->setObjectName(QStringLiteral("renameTagAction"));
    grid_->addAction(rename);
    connect(rename, &QAction::triggered, this, &Txiepai::renameTag);

    auto* listGroup = new QGroupBox(QStringLiteral("牌号列表"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(grid_);
    listLayout->addWidget(count_);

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

void Txiepai::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded(context_.prompt, [this] { reloadList(); });
}

void Txiepai::reloadList() {
    model_->setStatement(TagPoolCommands::listStatement());
    model_->setHeaderData(kNameColumn, Qt::Horizontal, QStringLiteral("牌号"));
    model_->setHeaderData(kState1Column, Qt::Horizontal, QStringLiteral("占用1"));
    model_->setHeaderData(kState2Column, Qt::Horizontal, QStringLiteral("占用2"));
    grid_->setColumnHidden(kIdColumn, true);
    grid_->setColumnHidden(kState1Column, true);
    grid_->setColumnHidden(kState2Column, true);
    count_->setText(QString::number(model_->footerTotals({}).count));
}

std::optional<TagRow> Txiepai::selectedTag() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    const int row = current.row();
    return TagRow{model_->index(row, kIdColumn).data().toLongLong(),
                  model_->index(row, kNameColumn).data().toString()};
}

void Txiepai::addTags() {
    guarded(context_.prompt, [this] {
        Tpiliangfaka batch(
            context_, [this] { reloadList(); }, this);
        batch.exec();
    });
}

void Txiepai::renameTag() {
    guarded(context_.prompt, [this] {
        const auto tag = selectedTag();
        if (tag && TagPoolCommands(context_).rename(*tag)) reloadList();
    });
}

void Txiepai::resetTag() {
    guarded(context_.prompt, [this] {
        const auto tag = selectedTag();
        if (tag && TagPoolCommands(context_).reset(*tag)) reloadList();
    });
}

void Txiepai::deleteSelected() {
    guarded(context_.prompt, [this] {
        const auto tag = selectedTag();
        if (tag && TagPoolCommands(context_).deleteOne(*tag)) reloadList();
    });
}

void Txiepai::deleteAll() {
    guarded(context_.prompt, [this] {
        if (TagPoolCommands(context_).deleteAll()) reloadList();
    });
}
