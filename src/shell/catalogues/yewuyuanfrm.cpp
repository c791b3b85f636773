#include "shell/catalogues/yewuyuanfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/boundquerymodel.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "shell/catalogues/salespeople.h"
#include "shell/catalogues/xinyewufrm.h"
#include "shell/common/context.h"

namespace {
constexpr int kIdColumn = 0;
constexpr int kNameColumn = 1;
}  // namespace

Tyewuyuan::Tyewuyuan(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      model_(new BoundQueryModel(context.db, this)),
      grid_(new QTableView(this)) {
    setObjectName(QStringLiteral("yewuyuan"));
    setWindowTitle(QStringLiteral("业务员档案管理"));
    model_->setObjectName(QStringLiteral("ADOQuery34"));

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setToolTip(QStringLiteral("单击列头可实现排序"));
    grid_->setToolTip(QStringLiteral("单击列头可实现排序"));
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tyewuyuan::sortByTitle);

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
    guarded(context_.prompt, [this] {
        ascending_ = false;
        model_->setStatement(Salespeople::listStatement());
        decorate();
    });
}

void Tyewuyuan::reloadList() {
    if (model_->statement().isEmpty())
        model_->setStatement(Salespeople::listStatement());
    else
        model_->reload();
    decorate();
}

void Tyewuyuan::decorate() {
    model_->setHeaderData(kNameColumn, Qt::Horizontal, QStringLiteral("业务员"));
    grid_->setColumnHidden(kIdColumn, true);
}

void Tyewuyuan::sortByTitle() {
    guarded(context_.prompt, [this] {
        ascending_ = !ascending_;
        model_->setStatement(Salespeople::sortedStatement(ascending_));
        decorate();
    });
}

void Tyewuyuan::addSalesperson() {
    guarded(context_.prompt, [this] {
        Txinyewu editor(
            context_, [this] { reloadList(); }, this);
        editor.exec();
    });
}

void Tyewuyuan::deleteSalesperson() {
    guarded(context_.prompt, [this] {
        std::optional<qint64> id;
        const QModelIndex current = grid_->currentIndex();
        if (model_->rowCount() > 0) {
            const int row = current.isValid() ? current.row() : 0;
            id = model_->index(row, kIdColumn).data().toLongLong();
        }
        if (Salespeople(context_).remove(id)) reloadList();
    });
}
