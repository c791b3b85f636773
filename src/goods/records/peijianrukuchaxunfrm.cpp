#include "goods/records/peijianrukuchaxunfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/records/intakedeletion.h"
#include "goods/records/intakerecords.h"
#include "goods/records/recordcriteria.h"
#include "platform/db/boundquerymodel.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"

namespace {

const QString kCaption = QStringLiteral("提示");
const QString kExportRefusal =
    QStringLiteral("只有系统管理员有导出数据的权限！请用系统管理员身份登陆后进行操作！");

QDateEdit* datePicker(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

}  // namespace

Tpeijianrukuchaxun::Tpeijianrukuchaxun(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      grid_(new FooterGrid(context.db, context.prompt, IntakeRecords::columns(), this)),
      from_(datePicker("DateTimePicker1", this)),
      to_(datePicker("DateTimePicker2", this)),
      allDates_(new QCheckBox(QStringLiteral("查询全部日期"), this)),
      goods_(new QComboBox(this)),
      popup_(new QMenu(this)) {
    setObjectName(QStringLiteral("peijianrukuchaxun"));
    setWindowTitle(QStringLiteral("商品入库记录查询"));
    GoodsFormParts::setCloseBoxOnly(this);

    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->model()->setObjectName(QStringLiteral("ADOQuery41"));
    grid_->setFooterYellow(true);
    grid_->setHint(QStringLiteral("双击表格可导出到EXCEL"));
    QTableView* view = grid_->view();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);

    allDates_->setObjectName(QStringLiteral("CheckBox1"));
    goods_->setObjectName(QStringLiteral("ComboBox1"));
    goods_->setEditable(true);
    goods_->setInsertPolicy(QComboBox::NoInsert);
    goods_->setMinimumContentsLength(12);

    auto* dates = new QGroupBox(QStringLiteral("日期条件"), this);
    auto* datesLayout = new QGridLayout(dates);
    datesLayout->addWidget(new QLabel(QStringLiteral("从"), dates), 0, 0);
    datesLayout->addWidget(from_, 0, 1);
    datesLayout->addWidget(new QLabel(QStringLiteral("到"), dates), 1, 0);
    datesLayout->addWidget(to_, 1, 1);
    datesLayout->addWidget(allDates_, 2, 0, 1, 2);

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

    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* n1 = popup_->addAction(QStringLiteral("删除商品入库记录"));
    n1->setObjectName(QStringLiteral("N1"));
    connect(n1, &QAction::triggered, deleteButton, &QPushButton::click);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { popup_->popup(view->viewport()->mapToGlobal(at)); });

    exporter_ = std::make_unique<GridExporter>(
        context.prompt, context.desktop,
        GridExporter::Options{QStringLiteral("商品入库历史记录"), [this] {
                                  return context_.session.requireAdministrator(
                                      context_.prompt, kCaption, kExportRefusal);
                              }});

    connect(queryButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { query(); }));
    connect(exportButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exportGrid(); }));
    // The hint promises an export on a double click; it keeps its word.
    connect(grid_, &FooterGrid::rowActivated, exportButton, &QPushButton::click);
    connect(deleteButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { deleteIntake(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 600);
}

Tpeijianrukuchaxun::~Tpeijianrukuchaxun() = default;

void Tpeijianrukuchaxun::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // restored, not opened
    GoodsFormParts::centreOnScreen(this);
    guarded(context_.prompt, [this] { reset(); });
}

void Tpeijianrukuchaxun::reset() {
    from_->setDate(context_.clock.today());
    to_->setDate(context_.clock.today());
    allDates_->setChecked(true);
    goods_->clear();
    goods_->addItem(IntakeRecords::kAllGoods);
    goods_->addItems(IntakeRecords::goodsNames(context_.db));
    goods_->setCurrentIndex(0);
    query();
}

void Tpeijianrukuchaxun::query() {
    IntakeRecords::Filter filter;
    filter.allDates = allDates_->isChecked();
    filter.from = from_->date();
    filter.to = to_->date();
    filter.goods = RecordCriteria::comboCriterion(goods_->currentIndex(), goods_->currentText(),
                                                  goods_->itemText(0));
    const IntakeRecords::Statement s = IntakeRecords::list(filter);
    grid_->setStatement(s.select, s.values, IntakeRecords::defaultOrder());
}

void Tpeijianrukuchaxun::exportGrid() {
    exporter_->run([this] { return grid_->snapshot(); });
}

void Tpeijianrukuchaxun::deleteIntake() {
    std::optional<qint64> id;
    if (grid_->hasCurrentRow()) id = grid_->currentValue(QStringLiteral("id")).toLongLong();
    // The list keeps its filter, its order and its other rows.
    if (IntakeDeletion(context_).run(id)) grid_->reload();
}
