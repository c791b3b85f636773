/*
 * A dialog listing unpaid received items, filtered by receiving date and customer kind. The
 * constructor builds the date fields, the customer radio group, a FooterGrid with
 * UnpaidStatistics' columns, and an exporter. Each show that opens the window resets the filters
 * and queries. query() reads the widgets into a Filter, builds the statement and hands the grid
 * its SQL, bound values and the default order. The buttons run query() and exportGrid() through
 * guardedSlot with the context's prompt.
 */
#include "reports/collection/weifutongjifrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"
#include "reports/collection/unpaidstatistics.h"
#include "shell/common/context.h"

Tweifutongji::Tweifutongji(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("weifutongji"));
    setWindowTitle(QStringLiteral("未付款统计"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    DateRangeFields::Setup dates;
    dates.arrangement = DateRangeFields::Arrangement::TickApart;
    // The TickApart arrangement keeps the all-dates tick box outside the date group. The filter
    // row adds it on its own.
    dates_ = new DateRangeFields(dates, this);
    // The item order 全部, 会员, 散客 gives indexes 0, 1 and 2, which query() casts straight to
    // Customers.
    customers_ = new RadioGroup(
        QStringLiteral("顾客类型"),
        {QStringLiteral("全部"), QStringLiteral("会员"), QStringLiteral("散客")}, this, 3);
    customers_->setObjectName(QStringLiteral("RadioGroup1"));
    auto* queryButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("查询"), this);
    auto* excel = formButton(QStringLiteral("BitBtn4"), QStringLiteral("EXCEL"), this);
    auto* quit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);

    auto* dateBox = new QGroupBox(QStringLiteral("收件日期"), this);
    (new QHBoxLayout(dateBox))->addWidget(dates_);

    auto* listBox = new QGroupBox(QStringLiteral("未付款列表"), this);
    // The grid reads through the context's database and prompt. Its footer labels and sums come
    // with the columns.
    grid_ = new FooterGrid(context_.db, context_.prompt, UnpaidStatistics::columns(), listBox);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setFooterYellow(true);
    grid_->setHint(QStringLiteral("单击列头可实现排序！"));
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(grid_);

    auto* filters = new QHBoxLayout;
    filters->addWidget(dateBox);
    filters->addWidget(dates_->allDatesBox());
    filters->addWidget(customers_);
    filters->addStretch();
    filters->addWidget(queryButton);
    filters->addWidget(excel);
    filters->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(listBox, 1);
    resize(1000, 600);

    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{QStringLiteral("未付款统计"), {}, true});

    connect(queryButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { query(); }));
    connect(excel, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { exportGrid(); }));
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

Tweifutongji::~Tweifutongji() = default;

void Tweifutongji::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that opensWindow accepts resets the filters and queries. Any other show keeps
    // the current filters and rows.
    if (!opensWindow(event)) return;
    dates_->reset(context_.clock.today(), true);
    customers_->setItemIndex(0);
    // The opening query is guarded through the prompt, so a failing query does not break the show.
    guarded(context_.prompt, [this] { query(); });
}

void Tweifutongji::query() {
    UnpaidStatistics::Filter filter;
    filter.allDates = dates_->allDates();
    filter.start = dates_->from();
    filter.end = dates_->to();
    // A negative index becomes 0, which is All; for example, -1 lists every customer kind.
    filter.customers =
        static_cast<UnpaidStatistics::Customers>(std::max(0, customers_->itemIndex()));
    const SqlStatement statement = UnpaidStatistics::statement(filter);
    // The grid orders the rows itself by 收衣日期, because the statement has no ORDER BY.
    grid_->setStatement(statement.sql, statement.values, UnpaidStatistics::defaultOrder());
}

void Tweifutongji::exportGrid() {
    // The exporter is given a callable rather than rows, so the grid snapshot is taken when the
    // export runs.
    exporter_->run([this] { return grid_->snapshot(); });
}
