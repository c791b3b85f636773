/*
 * A child window of the main area that reports collections for a period. One grid sums the amounts
 * per operator, another lists each collection, and two read-only fields show the cash and card
 * totals. query fills both grids and stores, in listed_, a CollectionReport listing read from the
 * detail grid's rows. The detail print, the summary ticket and the totals all work from that
 * listing, and the two prints do nothing until a query has run. Operators other than the
 * administrator are held to today's date, and the detail grid's context menu exports its rows.
 */
#include "reports/collection/baobiaofrm.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/exactsum.h"
#include "platform/export/gridexporter.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/shownover.h"
#include "reports/collection/collectionreport.h"
#include "reports/collection/jiezhangdanfrm.h"
#include "reports/collection/weifutongjifrm.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

namespace {

// Each report grid gets the shared database and prompt, a yellow footer and columns stretched to
// the view's width.
FooterGrid* reportGrid(Context& context, QList<GridColumn> columns, const QString& name,
                       QWidget* parent) {
    auto* grid = new FooterGrid(context.db, context.prompt, std::move(columns), parent);
    grid->setObjectName(name);
    grid->setFooterYellow(true);
    grid->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

// The totals are shown in read-only edits that only query fills.
QLineEdit* totalEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// Returns the same button so that it can wrap formButton inline.
QPushButton* redBold(QPushButton* button) {
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    button->setPalette(palette);
    return button;
}

}  // namespace

Tbaobiao::Tbaobiao(Context& context, FormCatalog& catalog, QWidget* parent)
    : QWidget(parent), context_(context), catalog_(catalog) {
    setObjectName(QStringLiteral("baobiao"));
    setWindowTitle(caption());
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;

    auto* filterBox = new QGroupBox(QStringLiteral("查询条件"), this);
    DateRangeFields::Setup dates;
    dates.fromLabel = QStringLiteral("日期从");
    dates_ = new DateRangeFields(dates, filterBox);
    // The dates are set from today before the first show; showEvent resets them again.
    dates_->reset(context_.clock.today(), false);
    {
        // The all-dates box is made bold and red.
        QCheckBox* allDates = dates_->allDatesBox();
        QFont font = allDates->font();
        font.setBold(true);
        allDates->setFont(font);
        QPalette palette = allDates->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        allDates->setPalette(palette);
    }
    auto* queryButton =
        formButton(QStringLiteral("BitBtn4"), QStringLiteral("开始查询"), filterBox);
    auto* filterRow = new QHBoxLayout(filterBox);
    filterRow->addWidget(dates_);
    filterRow->addWidget(queryButton);

    auto* navigation = new QGroupBox(QStringLiteral("操作导航"), this);
    auto* summaryPrint =
        formButton(QStringLiteral("BitBtn3"), QStringLiteral("打印汇总报表"), navigation);
    auto* detailPrint =
        formButton(QStringLiteral("BitBtn1"), QStringLiteral("打印明细报表"), navigation);
    auto* bill =
        redBold(formButton(QStringLiteral("BitBtn6"), QStringLiteral("打印结账单"), navigation));
    auto* unpaid = formButton(QStringLiteral("BitBtn5"), QStringLiteral("未付款统计"), navigation);
    auto* navRow = new QHBoxLayout(navigation);
    for (QPushButton* b : {summaryPrint, detailPrint, bill, unpaid}) navRow->addWidget(b);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* totalsBox = new QGroupBox(QStringLiteral("现金、充值合计"), this);
    cash_ = totalEdit(QStringLiteral("Edit3"), totalsBox);
    card_ = totalEdit(QStringLiteral("Edit4"), totalsBox);
    auto* totalsRow = new QHBoxLayout(totalsBox);
    totalsRow->addWidget(new QLabel(QStringLiteral("合计现金收款"), totalsBox));
    totalsRow->addWidget(cash_);
    totalsRow->addWidget(new QLabel(QStringLiteral("元"), totalsBox));
    totalsRow->addWidget(new QLabel(QStringLiteral("合计充值收款"), totalsBox));
    totalsRow->addWidget(card_);
    totalsRow->addWidget(new QLabel(QStringLiteral("元"), totalsBox));

    // The period texts the prints show; "Edit1" until the first query.
    periodStart_ = new QLineEdit(QStringLiteral("Edit1"), this);
    // The period edits stay hidden and serve only to carry the texts query writes into them.
    periodStart_->setObjectName(QStringLiteral("Edit1"));
    periodStart_->hide();
    periodEnd_ = new QLineEdit(QStringLiteral("Edit2"), this);
    periodEnd_->setObjectName(QStringLiteral("Edit2"));
    periodEnd_->hide();

    auto* summaryBox = new QGroupBox(QStringLiteral("操作员收款汇总报表"), this);
    // The summary has one row per operator code, with the operators' total under the amount
    // column.
    summary_ =
        reportGrid(context_,
                   {GridColumn::centredColumn("经手人", "收款员", K::Text, F::Text, "总金额"),
                    GridColumn::centredColumn("总金额", "金额", K::Number, F::Sum)},
                   QStringLiteral("DBGridEh1"), summaryBox);
    auto* summaryLayout = new QVBoxLayout(summaryBox);
    summaryLayout->addWidget(summary_);

    auto* detailBox = new QGroupBox(QStringLiteral("收款明细(鼠标右键可以导出到EXCEL)"), this);
    // In the footer, the record count sits under 类别 and the amount sum under 金额, each labelled by
    // the column before it.
    detail_ = reportGrid(
        context_,
        {GridColumn::centredColumn("经手人", "收款员", K::Text, F::Text, "合计笔数"),
         GridColumn::centredColumn("类别", "类别", K::Text, F::Count),
         GridColumn::centredColumn("日期", "日期"), GridColumn::centredColumn("时间", "时间"),
         GridColumn::centredColumn("卡号", "卡号"),
         GridColumn::centredColumn("姓名", "姓名", K::Text, F::Text, "总金额"),
         GridColumn::centredColumn("金额", "收款金额", K::Number, F::Sum)},
        QStringLiteral("DBGridEh2"), detailBox);
    auto* detailLayout = new QVBoxLayout(detailBox);
    detailLayout->addWidget(detail_);

    // The menu opens where the right click happened on the detail view; the view's local point is
    // mapped to global coordinates for popup.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* excel = popup->addAction(QStringLiteral("导出到EXCEL"));
    excel->setObjectName(QStringLiteral("EXCEL1"));
    detail_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(detail_->view(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(detail_->view()->mapToGlobal(at)); });

    auto* top = new QHBoxLayout;
    top->addWidget(filterBox);
    top->addWidget(navigation);
    top->addWidget(quit, 0, Qt::AlignBottom);
    top->addStretch();
    auto* grids = new QHBoxLayout;
    // The detail grid gets three times the summary grid's width.
    grids->addWidget(summaryBox, 1);
    grids->addWidget(detailBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addWidget(totalsBox);
    resize(1000, 600);

    exporter_ =
        std::make_unique<GridExporter>(context_.prompt, context_.desktop,
                                       GridExporter::Options{QStringLiteral("收款明细"), {}, true});

    auto on = [this](QPushButton* button, void (Tbaobiao::*slot)()) {
        connect(button, &QPushButton::clicked, this,
                guardedSlot(context_.prompt, [this, slot] { (this->*slot)(); }));
    };
    on(queryButton, &Tbaobiao::query);
    on(detailPrint, &Tbaobiao::printDetailReport);
    on(summaryPrint, &Tbaobiao::printSummaryTicket);
    on(bill, &Tbaobiao::openSettlementBill);
    on(unpaid, &Tbaobiao::openUnpaidStatistics);
    // The export is reached only through the detail grid's context menu, under the same guard as
    // the buttons.
    connect(excel, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { exportDetails(); }));
    // Quit closes through MdiChildren rather than QWidget::close.
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

Tbaobiao::~Tbaobiao() = default;

void Tbaobiao::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show places the window, resets it and runs a query. Later shows keep the
    // grids and dates as they were.
    if (shown_) return;
    shown_ = true;
    MdiChildren::place(this, QPoint(0, 0));
    dates_->reset(context_.clock.today(), false);
    // The totals are cleared before the query, so a query that fails under the guard leaves them
    // empty rather than stale.
    cash_->clear();
    card_->clear();
    // The first query runs before the date fields are disabled, so it always uses today's date.
    guarded(context_.prompt, [this] { query(); });
    // Only the administrator looks past today.
    const bool administrator = context_.session.isAdministrator();
    dates_->setEnabled(administrator);
}

void Tbaobiao::query() {
    // Another operator sees the day the query is made, also in a window left open
    // over midnight.
    if (!context_.session.isAdministrator()) dates_->reset(context_.clock.today(), false);
    const ReportPeriod period = dates_->period();
    const SqlStatement sums = CollectionReport::operatorSums(period);
    // The summary is keyed by 经手人, and the details by id.
    summary_->setStatement(sums.sql, sums.values, QStringLiteral("经手人"));
    const SqlStatement rows = CollectionReport::details(period);
    detail_->setStatement(rows.sql, rows.values, QStringLiteral("id"));
    // The totals and the prints read the rows the details list.
    listed_ = CollectionReport(context_).listing(period, detail_->model()->reader());
    const CollectionReport::Totals& totals = listed_->totals;
    // The totals are held in ExactSum units and turned into amounts only for display.
    cash_->setText(DecimalText::format(ExactSum::toAmount(totals.cash)));
    card_->setText(DecimalText::format(ExactSum::toAmount(totals.card)));
    // The hidden period edits take the texts of the period just queried.
    periodStart_->setText(period.startText());
    periodEnd_->setText(period.endText());
}

// Copies the stored listing and reorders its operators to match the summary grid's current rows,
// so the prints follow the order shown on screen. listed_ itself is left unchanged.
CollectionReport::Listing Tbaobiao::listedAsShown() const {
    QStringList codes;
    for (int row = 0; row < summary_->rowCount(); ++row)
        codes << summary_->value(row, QStringLiteral("经手人")).toString();
    CollectionReport::Listing listing = *listed_;
    listing.operators = CollectionReport::inOrder(listed_->operators, codes);
    return listing;
}

void Tbaobiao::printDetailReport() {
    // Nothing happens until a query has stored a listing.
    if (!listed_) return;
    // The detail print reads every row of the detail model, turned into journal rows.
    CollectionReport(context_).previewDetailReport(
        listedAsShown(), CollectionReport::journalRows(detail_->model()->readAll()));
}

void Tbaobiao::printSummaryTicket() {
    if (!listed_) return;
    CollectionReport(context_).printSummary(listedAsShown());
}

void Tbaobiao::openSettlementBill() {
    // The form comes from the catalog by name. If it is missing or is not a Tjiezhangdan, nothing
    // opens.
    auto* bill = qobject_cast<Tjiezhangdan*>(catalog_.instance(QStringLiteral("jiezhangdan")));
    if (!bill) return;
    // The bill gets the dates now in the fields, which may differ from the period last queried.
    bill->setPeriod(dates_->from(), dates_->to());
    execOver(*bill, this);
}

void Tbaobiao::openUnpaidStatistics() {
    if (auto* unpaid =
            qobject_cast<Tweifutongji*>(catalog_.instance(QStringLiteral("weifutongji"))))
        execOver(*unpaid, this);
}

void Tbaobiao::exportDetails() {
    // The snapshot is taken when the exporter runs, so it holds the detail rows as they are listed
    // then.
    exporter_->run([this] { return detail_->snapshot(); });
}
