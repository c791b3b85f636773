/*
 * Dialog that lists, prints, exports and deletes cash book entries. The filters are a date range
 * and editable payer and description boxes. A FooterGrid shows the rows with a net sum under the
 * amount column and a count under the description column. Each opening refills the choices, resets
 * the dates and lists everything. query and showAll build the SQL with
 * IncomeExpenseReport::statement, and list hands it to the grid and remembers the period for
 * printing. print turns the grid's rows into report Lines, and removeCurrent deletes the current
 * entry and reloads the grid.
 */
#include "reports/cashbook/zhichubaobiaofrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "reports/cashbook/incomeexpensereport.h"
#include "shell/common/context.h"

namespace {

// Makes the text bold and red; here it is used for the all-dates box and the note.
void makeRed(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    widget->setPalette(palette);
}

// The boxes are editable, so a value not in the list can be typed and searched for.
QComboBox* choiceBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    makeEditable(box);
    box->setMinimumWidth(180);
    return box;
}

}  // namespace

Tzhichubaobiao::Tzhichubaobiao(Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("zhichubaobiao"));
    setWindowTitle(QStringLiteral("日常收入/支出报表"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;

    auto* dateBox = new QGroupBox(QStringLiteral("查询条件"), this);
    dates_ = new DateRangeFields({}, dateBox);
    makeRed(dates_->allDatesBox());
    (new QHBoxLayout(dateBox))->addWidget(dates_);

    auto* payerBox = new QGroupBox(QStringLiteral("提款人/交款人"), this);
    payer_ = choiceBox(QStringLiteral("ComboBox2"), payerBox);
    (new QHBoxLayout(payerBox))->addWidget(payer_);
    auto* descriptionBox = new QGroupBox(QStringLiteral("收入/支出说明"), this);
    description_ = choiceBox(QStringLiteral("ComboBox1"), descriptionBox);
    (new QHBoxLayout(descriptionBox))->addWidget(description_);

    auto* queryButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"), this);
    auto* allButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("显示全部"), this);
    auto* removeButton = formButton(QStringLiteral("BitBtn6"), QStringLiteral("删除"), this);
    auto* printButton = formButton(QStringLiteral("BitBtn5"), QStringLiteral("打印"), this);
    auto* excel = formButton(QStringLiteral("BitBtn4"), QStringLiteral("EXCEL"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* note = new QLabel(QStringLiteral("注意：正数代表收入，负数代表支出！"), this);
    note->setObjectName(QStringLiteral("Label3"));
    makeRed(note);

    auto* listBox = new QGroupBox(QStringLiteral("日常收支报表"), this);
    // Each column is given a field, a heading, a kind and a footer. The footer texts 总金额 and 合计笔数
    // sit beside the sum under 支出金额 and the count under 支出说明. print reads the cells by this column
    // order, so reordering the columns changes the printed fields.
    grid_ =
        new FooterGrid(context_.db, context_.prompt,
                       {GridColumn::centredColumn("日期", "日期"),
                        GridColumn::centredColumn("时间", "时间", K::Text, F::Text, "总金额"),
                        GridColumn::centredColumn("支出金额", "收入/支出金额", K::Number, F::Sum),
                        GridColumn::centredColumn("提款人", "提款人/交款人"),
                        GridColumn::centredColumn("经手人", "经手人", K::Text, F::Text, "合计笔数"),
                        GridColumn::centredColumn("支出说明", "支出/收入说明", K::Text, F::Count)},
                       listBox);
    grid_->setObjectName(QStringLiteral("DBGridEh2"));
    grid_->setFooterYellow(true);
    // Sorting stays off until the first listing, and list turns it on.
    grid_->setSortable(false);
    (new QVBoxLayout(listBox))->addWidget(grid_);

    auto* filters = new QHBoxLayout;
    filters->addWidget(dateBox);
    filters->addWidget(payerBox);
    filters->addWidget(descriptionBox);
    filters->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {queryButton, allButton, removeButton, printButton, excel, quit})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(note);
    layout->addWidget(listBox, 1);
    resize(1000, 600);

    // The exporter takes its data from a grid snapshot made when the export runs.
    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{QStringLiteral("日常收入支出报表"), {}, true});

    // Every button handler is wrapped with guardedSlot and context_.prompt. A PrintError thrown
    // from print leaves through that wrapper.
    auto on = [this](QPushButton* button, void (Tzhichubaobiao::*slot)()) {
        connect(button, &QPushButton::clicked, this,
                guardedSlot(context_.prompt, [this, slot] { (this->*slot)(); }));
    };
    on(queryButton, &Tzhichubaobiao::query);
    on(allButton, &Tzhichubaobiao::showAll);
    on(removeButton, &Tzhichubaobiao::removeCurrent);
    on(printButton, &Tzhichubaobiao::print);
    on(excel, &Tzhichubaobiao::exportGrid);
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here rather than in the header, because the unique_ptr to GridExporter needs the
// complete type to delete it.
Tzhichubaobiao::~Tzhichubaobiao() = default;

void Tzhichubaobiao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // Each opening runs all three steps under one guard. The choice lists are rebuilt from the
    // current data, the dates are reset from today, and the full list is shown.
    guarded(context_.prompt, [this] {
        fillChoices();
        dates_->reset(context_.clock.today(), true);
        showAll();
    });
}

void Tzhichubaobiao::fillChoices() {
    const IncomeExpenseReport report(context_);
    // Clearing and refilling puts each box back on 查询全部 at index 0, so a reopened dialog forgets
    // the last choice.
    description_->clear();
    description_->addItems(report.descriptionChoices());
    description_->setCurrentIndex(0);
    payer_->clear();
    payer_->addItems(report.payerChoices());
    payer_->setCurrentIndex(0);
}

void Tzhichubaobiao::query() {
    IncomeExpenseReport::Filter filter;
    // The texts are trimmed and written back, so the box shows what was searched. For example, "
    // 房租 " becomes "房租".
    filter.description = description_->currentText().trimmed();
    filter.payer = payer_->currentText().trimmed();
    description_->setEditText(filter.description);
    payer_->setEditText(filter.payer);
    filter.period = dates_->period();
    const SqlStatement statement = IncomeExpenseReport::statement(filter);
    list(statement.sql, statement.values, filter.period);
}

void Tzhichubaobiao::showAll() {
    // A default Filter has every date and kEverything for both columns, so only the always-present
    // period condition applies. The date fields are ignored, and the listed period is everyDate.
    const SqlStatement statement = IncomeExpenseReport::statement(IncomeExpenseReport::Filter{});
    list(statement.sql, statement.values, ReportPeriod::everyDate());
}

void Tzhichubaobiao::list(const QString& select, const QVariantList& values,
                          const ReportPeriod& period) {
    // The rows are ordered by defaultOrder, payer then date, until a column header is clicked.
    grid_->setStatement(select, values, IncomeExpenseReport::defaultOrder());
    grid_->setSortable(true);
    grid_->setHint(QStringLiteral("单击列头可实现排序"));
    // print uses this period, so the printed dates follow the last listing even after the date
    // fields change.
    listed_ = period;
}

void Tzhichubaobiao::removeCurrent() {
    // With an empty list there is no valid id, and remove gets nullopt, which ends as cancelled
    // without a box.
    const QVariant id = grid_->currentValue(QStringLiteral("id"));
    const int row = grid_->currentRow();
    // A refused or cancelled deletion leaves the grid untouched.
    if (!IncomeExpenseReport(context_)
             .remove(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt)
             .done())
        return;
    // The entry that took the deleted one's place is current, as in a list that
    // deletes its own rows.
    grid_->reload();
    // The row is clamped to the new last row. For example, deleting row 4 of 5 gives min(4, 3) =
    // 3. Deleting the only row asks for row -1.
    grid_->setCurrentRow(std::min(row, grid_->rowCount() - 1));
}

void Tzhichubaobiao::print() {
    QList<IncomeExpenseReport::Line> lines;
    // Without a statement the preview is still made, with no rows and a zero total.
    if (grid_->hasStatement()) {
        // The rows as listed, in the grid's order: 日期, 时间, 金额, 提款人, 经手人, 说明.
        for (const QVariantList& cells : grid_->snapshot().rows)
            lines.append({cells.value(0).toString(), cells.value(1).toString(),
                          cells.value(2).toDouble(), cells.value(3).toString(),
                          cells.value(4).toString(), cells.value(5).toString()});
    }
    IncomeExpenseReport(context_).preview(lines, listed_);
}

void Tzhichubaobiao::exportGrid() {
    // The snapshot is taken inside the callback, so the export sees the grid as it is when the
    // exporter runs.
    exporter_->run([this] { return grid_->snapshot(); });
}
