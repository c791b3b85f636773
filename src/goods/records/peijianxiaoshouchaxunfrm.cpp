#include "goods/records/peijianxiaoshouchaxunfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/records/goodsreturn.h"
#include "goods/records/recordcriteria.h"
#include "goods/records/salesrecords.h"
#include "platform/db/boundquerymodel.h"
#include "platform/export/gridexporter.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/context.h"

namespace {

const QString kCaption = QStringLiteral("提示");
const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

QDateEdit* datePicker(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

QComboBox* filterCombo(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(12);
    return combo;
}

QGroupBox* groupOf(const QString& title, QWidget* inside, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(inside);
    return group;
}

// The "全部" item first, then the names.
void fill(QComboBox* combo, const QString& all, const QStringList& names) {
    combo->clear();
    combo->addItem(all);
    combo->addItems(names);
    combo->setCurrentIndex(0);
}

}  // namespace

Tpeijianxiaoshouchaxun::Tpeijianxiaoshouchaxun(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      grid_(new FooterGrid(context.db, context.prompt, SalesRecords::columns(), this)),
      from_(datePicker("DateTimePicker1", this)),
      to_(datePicker("DateTimePicker2", this)),
      allDates_(new QCheckBox(QStringLiteral("查询全部日期"), this)),
      goods_(filterCombo("ComboBox1", this)),
      customer_(filterCombo("ComboBox2", this)),
      payment_(new RadioGroup(
          QStringLiteral("付款方式"),
          {QStringLiteral("全部"), QStringLiteral("现金"), QStringLiteral("会员卡")}, this)),
      profit_(new QLineEdit(this)),
      popup_(new QMenu(this)) {
    setObjectName(QStringLiteral("peijianxiaoshouchaxun"));
    setWindowTitle(QStringLiteral("商品销售记录查询"));
    GoodsFormParts::setCloseBoxOnly(this);

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->model()->setObjectName(QStringLiteral("ADOQuery33"));
    grid_->setFooterYellow(true);
    grid_->setHint(QStringLiteral("双击表格可导出到EXCEL"));
    grid_->view()->verticalHeader()->hide();
    grid_->view()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    allDates_->setObjectName(QStringLiteral("CheckBox1"));
    payment_->setObjectName(QStringLiteral("RadioGroup1"));
    profit_->setObjectName(QStringLiteral("Edit1"));
    profit_->setReadOnly(true);

    auto* dates = new QGroupBox(QStringLiteral("日期条件"), this);
    auto* datesLayout = new QGridLayout(dates);
    datesLayout->addWidget(new QLabel(QStringLiteral("从"), dates), 0, 0);
    datesLayout->addWidget(from_, 0, 1);
    datesLayout->addWidget(new QLabel(QStringLiteral("到"), dates), 1, 0);
    datesLayout->addWidget(to_, 1, 1);
    datesLayout->addWidget(allDates_, 2, 0, 1, 2);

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

    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* n1 = popup_->addAction(QStringLiteral("删除商品销售记录"));
    n1->setObjectName(QStringLiteral("N1"));
    connect(n1, &QAction::triggered, returnButton, &QPushButton::click);
    QTableView* view = grid_->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { popup_->popup(view->viewport()->mapToGlobal(at)); });

    exporter_ = std::make_unique<GridExporter>(
        context.prompt, context.desktop,
        GridExporter::Options{QStringLiteral("商品销售历史记录"), [this] {
                                  return context_.session.requireAdministrator(
                                      context_.prompt, kCaption, kAdministratorOnly);
                              }});

    connect(queryButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { query(); }));
    connect(exportButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exportGrid(); }));
    connect(grid_, &FooterGrid::rowActivated, exportButton, &QPushButton::click);
    connect(returnButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { returnLine(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 620);
}

Tpeijianxiaoshouchaxun::~Tpeijianxiaoshouchaxun() = default;

void Tpeijianxiaoshouchaxun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // restored, not opened
    GoodsFormParts::centreOnScreen(this);
    guarded(context_.prompt, [this] { reset(); });
}

void Tpeijianxiaoshouchaxun::reset() {
    payment_->setItemIndex(0);
    from_->setDate(context_.clock.today());
    to_->setDate(context_.clock.today());
    profit_->clear();
    allDates_->setChecked(true);
    fill(goods_, SalesRecords::kAllGoods, SalesRecords::goodsNames(context_.db));
    fill(customer_, SalesRecords::kAllCustomers, SalesRecords::customerNames(context_.db));
    query();
}

void Tpeijianxiaoshouchaxun::query() {
    SalesRecords::Filter filter;
    filter.allDates = allDates_->isChecked();
    filter.from = from_->date();
    filter.to = to_->date();
    filter.goods = RecordCriteria::comboCriterion(goods_->currentIndex(), goods_->currentText(),
                                                  goods_->itemText(0));
    filter.customer = RecordCriteria::comboCriterion(
        customer_->currentIndex(), customer_->currentText(), customer_->itemText(0));
    filter.payment = static_cast<SalesRecords::Payment>(std::max(0, payment_->itemIndex()));
    const SalesRecords::Statement s = SalesRecords::list(filter);
    grid_->setStatement(s.select, s.values, SalesRecords::defaultOrder());
    profit_->setText(DecimalText::format(SalesRecords::profit(context_.db, filter)));
}

void Tpeijianxiaoshouchaxun::exportGrid() {
    exporter_->run([this] { return grid_->snapshot(); });
}

void Tpeijianxiaoshouchaxun::returnLine() {
    // The line chosen now is the one returned, whatever the list does meanwhile.
    std::optional<qint64> id;
    if (grid_->hasCurrentRow()) id = grid_->currentValue(QStringLiteral("id")).toLongLong();
    if (GoodsReturn(context_).run(id)) query();
}
