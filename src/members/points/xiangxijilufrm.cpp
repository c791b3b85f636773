/*
 * Window over the points ledger. A FooterGrid shows PointsLedger's columns, and the conditions are
 * a date range, an all-other-conditions box, and a search column with its text. query gathers
 * these into a PointsLedger::Filter and hands the resulting statement to the grid. deleteRow sends
 * the current row's id to PointsLedger::remove and, on success, reloads the grid and keeps the
 * cursor near the deleted row. exportRows passes the grid's snapshot to the exporter.
 */
#include "members/points/xiangxijilufrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "members/points/pointsledger.h"
#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Txiangxijilu::Txiangxijilu(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("xiangxijilu"));
    setWindowTitle(QStringLiteral("会员积分增减历史记录"));
    resize(900, 560);

    DBGridEh1 = new FooterGrid(context_.db, context_.prompt, PointsLedger::columns(), this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setHint(QStringLiteral("单击列头可实现排序"));
    // Both the context-menu action and BitBtn1 lead to deleteRow.
    auto* remove = new QAction(QStringLiteral("删除记录"), DBGridEh1->view());
    DBGridEh1->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridEh1->view()->addAction(remove);

    DateRangeFields::Setup range;
    range.arrangement = DateRangeFields::Arrangement::TickApart;
    dates = new DateRangeFields(range, this);
    // CheckBox1 is the all-dates box that belongs to the date fields, not a separate widget.
    CheckBox1 = dates->allDatesBox();
    CheckBox2 = new QCheckBox(QStringLiteral("查询全部其他条件"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Because the combo offers exactly searchColumns(), its text normally passes the column check
    // in PointsLedger::statement.
    ComboBox1->addItems(PointsLedger::searchColumns());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));

    auto* other = new QGroupBox(QStringLiteral("其他条件"), this);
    auto* otherLayout = new QHBoxLayout(other);
    otherLayout->addWidget(ComboBox1);
    otherLayout->addWidget(new QLabel(QStringLiteral("包含"), other));
    otherLayout->addWidget(Edit1, 1);
    auto* datesBox = new QGroupBox(QStringLiteral("日期条件"), this);
    (new QHBoxLayout(datesBox))->addWidget(dates);

    BitBtn2 = formButton(QStringLiteral("BitBtn2"), QStringLiteral("开始查询"), this);
    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("删除记录"), this);
    BitBtn6 = formButton(QStringLiteral("BitBtn6"), QStringLiteral("EXCEL"), this);
    BitBtn3 = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);

    auto* checks = new QVBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    auto* conditions = new QHBoxLayout;
    conditions->addLayout(checks);
    conditions->addWidget(other, 1);
    conditions->addWidget(datesBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addLayout(footButtons({BitBtn2, BitBtn1, BitBtn6, BitBtn3}));
    layout->addWidget(DBGridEh1, 1);

    // The export is titled like the window.
    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{QStringLiteral("会员积分增减历史记录"), {}, false});

    connect(BitBtn2, &QPushButton::clicked, this, &Txiangxijilu::query);
    connect(BitBtn1, &QPushButton::clicked, this, &Txiangxijilu::deleteRow);
    connect(remove, &QAction::triggered, this, &Txiangxijilu::deleteRow);
    connect(BitBtn6, &QPushButton::clicked, this, &Txiangxijilu::exportRows);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

Txiangxijilu::~Txiangxijilu() = default;

void Txiangxijilu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // Every opening show starts over: first search column, empty text, dates reset from the
    // clock's today, all other conditions on. The list is then queried.
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    dates->reset(context_.clock.today(), true);
    CheckBox2->setChecked(true);
    query();
}

void Txiangxijilu::query() {
    guarded(context_.prompt, [this] {
        // The initializer follows the field order of Filter: allDates, allOther, column, text,
        // from, to.
        PointsLedger::Filter filter{
            dates->allDates(), CheckBox2->isChecked(), ComboBox1->currentText(),
            Edit1->text(),     dates->from(),          dates->to()};
        const SqlStatement s = PointsLedger::statement(filter);
        // The grid orders by date, card and then name unless the user sorts by a column header.
        DBGridEh1->setStatement(s.sql, s.values, PointsLedger::defaultOrder());
    });
}

void Txiangxijilu::deleteRow() {
    guarded(context_.prompt, [this] {
        // With no current row there is no id to delete, so nothing happens.
        if (!DBGridEh1->hasCurrentRow()) return;
        // The row index is saved before remove, so the cursor can be put back after the reload.
        const int row = DBGridEh1->currentRow();
        // A refused or cancelled removal leaves the grid as it was.
        if (!PointsLedger(context_)
                 .remove(DBGridEh1->currentValue(QStringLiteral("id")).toLongLong())
                 .done())
            return;
        DBGridEh1->reload();
        // If deleting leaves row 9 out of range, for example the last of ten rows, setCurrentRow
        // fails and the cursor moves to the new last row, 8.
        if (!DBGridEh1->setCurrentRow(row)) DBGridEh1->setCurrentRow(DBGridEh1->rowCount() - 1);
    });
}

void Txiangxijilu::exportRows() {
    // The snapshot is taken inside the lambda, at the time the exporter runs it.
    guarded(context_.prompt, [this] { exporter_->run([this] { return DBGridEh1->snapshot(); }); });
}
