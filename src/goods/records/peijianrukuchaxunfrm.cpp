/*
 * A dialog that lists stock intake rows from IntakeRecords in a FooterGrid, filtered by a date
 * range and an editable goods box. Each time the window opens, reset sets the dates to today with
 * every date ticked, refills the goods box from the intake records and queries. The 查询 button
 * queries again with whatever the boxes hold. The shared RecordWindowParts build the date group,
 * the filter box, the line menu whose one item clicks the delete button, and the export that both
 * the export button and a double click on the grid run. Deleting hands the current row's id to
 * IntakeDeletion and reloads the grid only when that deletion reports done.
 */
#include "goods/records/peijianrukuchaxunfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/records/intakedeletion.h"
#include "goods/records/intakerecords.h"
#include "platform/db/boundquerymodel.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

namespace {

// The exporter shows this text when the session is not the administrator's.
const QString kExportRefusal =
    QStringLiteral("只有系统管理员有导出数据的权限！请用系统管理员身份登陆后进行操作！");

}  // namespace

Tpeijianrukuchaxun::Tpeijianrukuchaxun(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      grid_(new FooterGrid(context.db, context.prompt, IntakeRecords::columns(), this)),
      dates_(RecordWindowParts::dateCondition(this)),
      goods_(RecordWindowParts::filterCombo("ComboBox1", this)) {
    setObjectName(QStringLiteral("peijianrukuchaxun"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("商品入库记录查询"));
    GoodsFormParts::setCloseBoxOnly(this);

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->model()->setObjectName(QStringLiteral("ADOQuery41"));
    grid_->setFooterYellow(true);
    QTableView* view = grid_->view();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->fitColumnsToContent();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);

    QGroupBox* dates = RecordWindowParts::dateGroup(dates_, this);

    auto* goodsGroup = new QGroupBox(QStringLiteral("商品名称(或条形码)条件"), this);
    auto* goodsLayout = new QVBoxLayout(goodsGroup);
    goodsLayout->addWidget(goods_);
    goodsLayout->addStretch();

    auto* queryButton = formButton(QStringLiteral("BitBtn4"), QStringLiteral("查询"), this);
    auto* exportButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("导出到EXCEL"), this);
    auto* deleteButton =
        formButton(QStringLiteral("BitBtn2"), QStringLiteral("删除入库记录"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("退出"), this);
    auto* buttons = new QGridLayout;
    buttons->addWidget(queryButton, 0, 0);
    buttons->addWidget(exportButton, 0, 1);
    buttons->addWidget(deleteButton, 1, 0);
    buttons->addWidget(exitButton, 1, 1);

    auto* filters = new QHBoxLayout;
    filters->addWidget(dates);
    filters->addWidget(goodsGroup, 1);
    filters->addLayout(buttons);

    auto* list = new QGroupBox(QStringLiteral("商品入库明细"), this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(grid_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list, 1);

    // The menu is parented to this dialog, so Qt deletes it with the window; its one item clicks
    // deleteButton and so goes through the same guarded slot as the button.
    popup_ =
        RecordWindowParts::lineMenu(this, grid_, QStringLiteral("删除商品入库记录"), deleteButton);
    // exporter_ owns the exporter, while the button's slot holds only a raw pointer to it, so
    // exporter_ must live as long as the dialog and its button.
    exporter_ = RecordWindowParts::exportOnClick(
        context_, grid_, exportButton, QStringLiteral("商品入库历史记录"), kExportRefusal);

    // Both action slots run through guardedSlot with the window's prompt; the exit button rejects
    // the dialog directly.
    connect(queryButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { query(); }));
    connect(deleteButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { deleteIntake(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 600);
}

Tpeijianrukuchaxun::~Tpeijianrukuchaxun() = default;

void Tpeijianrukuchaxun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // reset runs again only when opensWindow accepts this show event; otherwise the filters and
    // rows stay as they were left.
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    guarded(context_.prompt, [this] { reset(); });
}

void Tpeijianrukuchaxun::reset() {
    // The dates and the goods box must be reset before query reads them. The goods names are read
    // afresh on each opening, so goods taken in since the last opening appear.
    dates_->reset(context_.clock.today(), true);
    RecordWindowParts::fill(goods_, IntakeRecords::kAllGoods,
                            IntakeRecords::goodsNames(context_.db));
    query();
}

void Tpeijianrukuchaxun::query() {
    // from and to are copied even while allDates is ticked; the filter carries all three, and a
    // goods criterion of none adds no goods condition.
    IntakeRecords::Filter filter;
    filter.allDates = dates_->allDates();
    filter.from = dates_->from();
    filter.to = dates_->to();
    filter.goods = RecordWindowParts::criterion(goods_);
    const SqlStatement s = IntakeRecords::list(filter);
    // The statement has no ORDER BY, so the grid is given 日期 as the order to apply.
    grid_->setStatement(s.sql, s.values, IntakeRecords::defaultOrder());
}

void Tpeijianrukuchaxun::deleteIntake() {
    // id stays empty when the grid has no current row; IntakeDeletion::run receives that empty
    // value and decides the outcome.
    std::optional<qint64> id;
    if (grid_->hasCurrentRow()) id = grid_->currentValue(QStringLiteral("id")).toLongLong();
    // The list keeps its filter, its order and its other rows; the next row takes the
    // deleted one's place as current.
    if (IntakeDeletion(context_).run(id).done()) grid_->reloadAfterDelete();
}
