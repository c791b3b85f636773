/*
 * A dialog that lists goods sale lines from SalesRecords in a FooterGrid, filtered by a date
 * range, editable goods and customer boxes and a three-way payment choice. It also shows the
 * profit of the listed lines in a read-only box. Each opening runs reset, which sets every filter
 * back, refills both boxes from the sales records and queries. query stores the filter it used in
 * listed_, and showProfit always computes from listed_, so the profit matches the rows on screen
 * even after the boxes change without a new query. Taking a line back goes through GoodsReturn; on
 * success the grid reloads and the profit is recomputed.
 */
#include "goods/records/peijianxiaoshouchaxunfrm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/records/goodsreturn.h"
#include "goods/records/salesrecords.h"
#include "platform/db/boundquerymodel.h"
#include "platform/export/gridexporter.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

namespace {

// The exporter shows this text as its refusal when the session is not the administrator's.
const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

// Wraps one widget in a titled group box with a vertical layout; used for both filter boxes and
// for the profit box.
QGroupBox* groupOf(const QString& title, QWidget* inside, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(inside);
    return group;
}

}  // namespace

// The radio items must stay in the order of SalesRecords::Payment (All, Cash, Card), because query
// casts the chosen index straight to that enum.
Tpeijianxiaoshouchaxun::Tpeijianxiaoshouchaxun(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      grid_(new FooterGrid(context.db, context.prompt, SalesRecords::columns(), this)),
      dates_(RecordWindowParts::dateCondition(this)),
      goods_(RecordWindowParts::filterCombo("ComboBox1", this)),
      customer_(RecordWindowParts::filterCombo("ComboBox2", this)),
      payment_(new RadioGroup(
          QStringLiteral("付款方式"),
          {QStringLiteral("全部"), QStringLiteral("现金"), QStringLiteral("会员卡")}, this)),
      profit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("peijianxiaoshouchaxun"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("商品销售记录查询"));
    GoodsFormParts::setCloseBoxOnly(this);

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->model()->setObjectName(QStringLiteral("ADOQuery33"));
    grid_->fitColumnsToContent();
    grid_->setFooterYellow(true);
    grid_->view()->verticalHeader()->hide();
    grid_->view()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    payment_->setObjectName(QStringLiteral("RadioGroup1"));
    profit_->setObjectName(QStringLiteral("Edit1"));
    // The box only displays what showProfit writes; the operator cannot type a profit.
    profit_->setReadOnly(true);

    QGroupBox* dates = RecordWindowParts::dateGroup(dates_, this);

    auto* queryButton = formButton(QStringLiteral("BitBtn4"), QStringLiteral("查询"), this);
    auto* exportButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("导出到EXCEL"), this);
    auto* returnButton =
        formButton(QStringLiteral("BitBtn2"), QStringLiteral("删除商品销售记录"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("退出"), this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {queryButton, exportButton, returnButton, exitButton})
        buttons->addWidget(b);

    auto* filters = new QHBoxLayout;
    filters->addWidget(dates);
    auto* combos = new QVBoxLayout;
    combos->addWidget(groupOf(QStringLiteral("商品名称(或条形码)条件"), goods_, this));
    combos->addWidget(groupOf(QStringLiteral("顾客姓名(会员卡号)条件"), customer_, this));
    filters->addLayout(combos, 1);
    filters->addWidget(payment_);
    filters->addWidget(groupOf(QStringLiteral("利润(元)"), profit_, this));
    filters->addLayout(buttons);

    auto* list = new QGroupBox(QStringLiteral("商品销售明细"), this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(grid_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list, 1);

    // The menu's one item clicks returnButton, so a return from the menu takes the same guarded
    // path as the button.
    popup_ =
        RecordWindowParts::lineMenu(this, grid_, QStringLiteral("删除商品销售记录"), returnButton);
    // exporter_ owns the exporter, and the button's slot keeps a raw pointer to it, so it must
    // outlive the button.
    exporter_ = RecordWindowParts::exportOnClick(
        context_, grid_, exportButton, QStringLiteral("商品销售历史记录"), kAdministratorOnly);

    connect(queryButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { query(); }));
    connect(returnButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { returnLine(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 620);
}

Tpeijianxiaoshouchaxun::~Tpeijianxiaoshouchaxun() = default;

void Tpeijianxiaoshouchaxun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    guarded(context_.prompt, [this] { reset(); });
}

void Tpeijianxiaoshouchaxun::reset() {
    // The payment choice goes back to 全部 and the profit box is emptied before query fills it
    // again.
    payment_->setItemIndex(0);
    dates_->reset(context_.clock.today(), true);
    profit_->clear();
    RecordWindowParts::fill(goods_, SalesRecords::kAllGoods, SalesRecords::goodsNames(context_.db));
    RecordWindowParts::fill(customer_, SalesRecords::kAllCustomers,
                            SalesRecords::customerNames(context_.db));
    query();
}

void Tpeijianxiaoshouchaxun::query() {
    SalesRecords::Filter filter;
    filter.allDates = dates_->allDates();
    filter.from = dates_->from();
    filter.to = dates_->to();
    filter.goods = RecordWindowParts::criterion(goods_);
    filter.customer = RecordWindowParts::criterion(customer_);
    // itemIndex is clamped at 0, so no choice (-1) lists every payment way; indices 0, 1 and 2
    // cast to All, Cash and Card.
    filter.payment = static_cast<SalesRecords::Payment>(std::max(0, payment_->itemIndex()));
    // Saved before the query runs so that a later showProfit, such as the one after a return, sums
    // exactly the rows listed and not the boxes as edited since.
    listed_ = filter;
    const SqlStatement s = SalesRecords::list(filter);
    grid_->setStatement(s.sql, s.values, SalesRecords::defaultOrder());
    showProfit();
}

void Tpeijianxiaoshouchaxun::showProfit() {
    // The profit is read from the database on each call, not taken from the grid's footer sums.
    profit_->setText(DecimalText::format(SalesRecords::profit(context_.db, listed_)));
}

void Tpeijianxiaoshouchaxun::returnLine() {
    // The line chosen now is the one returned, whatever the list does meanwhile.
    std::optional<qint64> id;
    if (grid_->hasCurrentRow()) id = grid_->currentValue(QStringLiteral("id")).toLongLong();
    // A return that is not done leaves the grid, its current row and the profit untouched.
    if (!GoodsReturn(context_).run(id).done()) return;
    // The list read again as it was queried, its sums and profit with it; the line
    // that took the returned one's place is current, so a next return acts on a line
    // the operator sees marked.
    grid_->reloadAfterDelete();
    showProfit();
}
