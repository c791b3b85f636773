#include "shell/catalogues/xiangmufrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/catalogues/attributecatalogue.h"
#include "shell/catalogues/xinfujianfrm.h"
#include "shell/catalogues/xinjpinpaifrm.h"
#include "shell/catalogues/xinxiacifrm.h"
#include "shell/catalogues/xinyansefrm.h"
#include "shell/common/context.h"

// Shows each list of AttributeList::all() on its own tab, with a grid and add, delete-one and
// delete-all buttons. The tab index is the only link between the parts: it indexes grids_,
// AttributeList::all() and the add dialog switch in openAdd, so all three must keep the same
// order. The grids get their statements only on the first show. After that, adds and deletes
// reload just the grid of their tab.
Txiangmu::Txiangmu(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("xiangmu"));
    setWindowTitle(caption());
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // buildTab appends to grids_ in the order of lists, so grids_.at(i) is list i's grid.
    const auto lists = AttributeList::all();
    for (int i = 0; i < lists.size(); ++i)
        tabs_->addTab(buildTab(i, *lists.at(i)), lists.at(i)->tabCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(420, 480);
}

QWidget* Txiangmu::buildTab(int tab, const AttributeList& list) {
    auto* page = new QWidget(tabs_);
    // Object names count from 1: tab 0 gives TabSheet1 and DBGrid1.
    page->setObjectName(QStringLiteral("TabSheet%1").arg(tab + 1));
    auto* grid = new FooterGrid(
        context_.db, context_.prompt,
        {{list.table, list.gridTitle, GridColumn::Kind::Text, GridColumn::Footer::None, {}}}, page);
    grid->setObjectName(QStringLiteral("DBGrid%1").arg(tab + 1));
    grids_ << grid;

    auto* add = new QPushButton(list.addButton, page);
    auto* one = new QPushButton(list.deleteOneButton, page);
    auto* all = new QPushButton(list.deleteAllButton, page);
    // Each tab takes three button numbers: tab 1 gives BitBtn4, BitBtn5 and BitBtn6.
    add->setObjectName(QStringLiteral("BitBtn%1").arg(tab * 3 + 1));
    one->setObjectName(QStringLiteral("BitBtn%1").arg(tab * 3 + 2));
    all->setObjectName(QStringLiteral("BitBtn%1").arg(tab * 3 + 3));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(one);
    buttons->addWidget(all);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // The tab is captured by value, so each button acts on the grid and list of its own tab.
    connect(add, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this, tab] { openAdd(tab); }));
    connect(one, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this, tab] { deleteOne(tab); }));
    connect(all, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this, tab] { deleteAll(tab); }));
    return page;
}

void Txiangmu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The program opens the window once, when it makes it; the area shows it again as
    // it brings it back from minimised, which keeps the tab and the lists the operator
    // had.
    if (opened_) return;
    opened_ = true;
    // At the top of the frame, 320 pixels from the left.
    MdiChildren::place(this, QPoint(320, 0));
    // grids_.at(i) needs buildTab to have made grid i in the constructor; the grids stay without a
    // statement until this first show.
    guarded(context_.prompt, [this] {
        const auto lists = AttributeList::all();
        for (int i = 0; i < lists.size(); ++i)
            grids_.at(i)->setStatement(AttributeCatalogue(context_, *lists.at(i)).listStatement(),
                                       {}, QStringLiteral("id"));
        tabs_->setCurrentIndex(0);
    });
}

void Txiangmu::reload(int tab) { grids_.at(tab)->reload(); }

void Txiangmu::openAdd(int tab) {
    // The dialog gets a refresh that reloads only this tab's grid after each add.
    auto refresh = [this, tab] { reload(tab); };
    std::unique_ptr<AttributeAddDialog> dialog;
    // Tab 0 must be the colours list, 1 the defects list and 2 the brands list; any other index, 3
    // included, gets the accessories dialog.
    switch (tab) {
        case 0:
            dialog = std::make_unique<Txinyanse>(context_, refresh, this);
            break;
        case 1:
            dialog = std::make_unique<Txinxiaci>(context_, refresh, this);
            break;
        case 2:
            dialog = std::make_unique<Txinjpinpai>(context_, refresh, this);
            break;
        default:
            dialog = std::make_unique<Txinfujian>(context_, refresh, this);
            break;
    }
    // exec blocks until the dialog closes; the unique_ptr then deletes it.
    dialog->exec();
}

void Txiangmu::deleteOne(int tab) {
    const QVariant id = grids_.at(tab)->currentValue(QStringLiteral("id"));
    // An invalid or null id, as with no current row, becomes nullopt rather than 0.
    const std::optional<qint64> row =
        id.isValid() && !id.isNull() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    // Only a done outcome reloads the grid; a refusal or cancel leaves it as it was.
    if (AttributeCatalogue(context_, *AttributeList::all().at(tab)).deleteOne(row).done())
        grids_.at(tab)->reloadAfterDelete();
}

void Txiangmu::deleteAll(int tab) {
    // After a done delete-all the whole grid is reloaded with reload rather than
    // reloadAfterDelete.
    if (AttributeCatalogue(context_, *AttributeList::all().at(tab)).deleteAll().done()) reload(tab);
}
