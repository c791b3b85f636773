/*
 * MDI child window for one card journal, either recharges or card payments, chosen at
 * construction. The journal decides the object names, some labels, whether the recharge RadioGroup
 * exists, and whether Enter in the card field runs the query. query builds a CardJournal::Filter
 * from the widgets, gives the grid the list statement ordered by the journal's date column, and
 * fills the read-only Edit2 with the number of distinct cards. The export runs behind an
 * administrator check supplied as a callback.
 */
#include "members/recharge/cardjournalwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/context.h"

namespace {

// This is the refusal text the export's administrator check shows.
const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

}  // namespace

QString CardJournalWindow::caption(CardJournal::Journal journal) {
    return journal == CardJournal::Journal::Recharges ? QStringLiteral("会员充值历史记录")
                                                      : QStringLiteral("会员卡刷卡记录");
}

CardJournalWindow::CardJournalWindow(Context& context, CardJournal::Journal journal,
                                     QWidget* parent)
    : QWidget(parent), context_(context), journal_(journal) {
    // recharges drives every difference between the two windows built below.
    const bool recharges = journal == CardJournal::Journal::Recharges;
    setObjectName(recharges ? QStringLiteral("chongzhijilu") : QStringLiteral("shuakajilu"));
    setWindowTitle(caption(journal));
    resize(960, 560);

    // journal_ is the CardJournal made from the journal argument, and it supplies the columns, the
    // statements and the date column.
    grid = new FooterGrid(context_.db, context_.prompt, journal_.columns(), this);
    grid->setObjectName(recharges ? QStringLiteral("DBGridEh1") : QStringLiteral("DBGridEh2"));
    grid->setFooterYellow(true);
    grid->setHint(QStringLiteral("单击列头可实现排序"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DateRangeFields::Setup range;
    range.fromLabel = QStringLiteral("日期从");
    range.allDatesText = QStringLiteral("显示全部日期");
    range.allDatesName = QStringLiteral("CheckBox2");
    range.arrangement = DateRangeFields::Arrangement::TickApart;
    dates = new DateRangeFields(range, this);
    CheckBox1 = new QCheckBox(QStringLiteral("显示全部会员"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Edit2 only displays the count that query writes into it.
    Edit2->setReadOnly(true);
    queryButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"), this);
    exportButton =
        formButton(QStringLiteral("BitBtn2"),
                   recharges ? QStringLiteral("导出到EXCEL") : QStringLiteral("EXCEL"), this);
    exitButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), this);

    auto* conditions = new QHBoxLayout;
    conditions->addWidget(
        new QLabel(recharges ? QStringLiteral("会员卡号") : QStringLiteral("卡号"), this));
    conditions->addWidget(Edit1);
    conditions->addWidget(dates);
    auto* checks = new QVBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(dates->allDatesBox());
    conditions->addLayout(checks);
    if (recharges) {
        // The order of the items matters: index 0 is All, 1 NewCards and 2 OtherRows, which is the
        // CardJournal::Kind order that query casts to.
        RadioGroup1 = new RadioGroup(
            QString(),
            {QStringLiteral("显示全部"), QStringLiteral("办理新卡"), QStringLiteral("旧卡充值")},
            this, 3);
        RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
        conditions->addWidget(RadioGroup1);
    }
    conditions->addStretch();
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("查询到的会员数量"), this));
    count->addWidget(Edit2);
    count->addStretch();
    count->addLayout(footButtons({queryButton, exportButton, exitButton}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addLayout(count);
    layout->addWidget(grid, 1);

    // The second option is a callback that asks the session for administrator rights and shows
    // kAdministratorOnly when they are missing.
    exporter_ = std::make_unique<GridExporter>(
        context_.prompt, context_.desktop,
        GridExporter::Options{
            recharges ? QStringLiteral("会员充值历史记录") : QStringLiteral("会员卡刷卡历史记录"),
            [this] {
                return context_.session.requireAdministrator(
                    context_.prompt, QStringLiteral("提示"), kAdministratorOnly);
            }});

    // Typing a card narrows the list to it; emptying the field does not widen it again.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) CheckBox1->setChecked(false);
    });
    // Only the card payment window has a press binding from Edit1 to the query button.
    if (!recharges) (new EnterFocusChain(this))->press(Edit1, queryButton);
    connect(queryButton, &QPushButton::clicked, this, &CardJournalWindow::query);
    connect(exportButton, &QPushButton::clicked, this, &CardJournalWindow::exportRows);
    // Exit closes the window through MdiChildren instead of reject, because this is a QWidget and
    // not a dialog.
    connect(exitButton, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

CardJournalWindow::~CardJournalWindow() = default;

void CardJournalWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts over: a restore from minimised keeps the query.
    if (placed_) return;
    placed_ = true;
    // The window is placed at (90, 0) only on its first show.
    MdiChildren::place(this, QPoint(90, 0));
    Edit1->clear();
    dates->reset(context_.clock.today(), true);
    CheckBox1->setChecked(true);
    // RadioGroup1 is null in the card payment window, so the reset is skipped there.
    if (RadioGroup1) RadioGroup1->setItemIndex(0);
    query();
}

void CardJournalWindow::query() {
    guarded(context_.prompt, [this] {
        // The initializer follows the field order of Filter: allMembers, allDates, card, from, to,
        // kind.
        CardJournal::Filter filter{
            CheckBox1->isChecked(), dates->allDates(), Edit1->text(),
            dates->from(),          dates->to(),       CardJournal::Kind::All};
        // The cast relies on the radio items matching the Kind order, so an item added out of
        // order would filter wrongly.
        if (RadioGroup1) filter.kind = static_cast<CardJournal::Kind>(RadioGroup1->itemIndex());
        const SqlStatement s = journal_.list(filter);
        grid->setStatement(s.sql, s.values, journal_.dateColumn());
        // This count is a second query with the same filter. Twelve rows from three cards show
        // "3".
        Edit2->setText(QString::number(journal_.distinctCards(context_.db, filter)));
    });
}

void CardJournalWindow::exportRows() {
    // The snapshot is taken when the exporter runs the lambda, after any administrator check.
    guarded(context_.prompt, [this] { exporter_->run([this] { return grid->snapshot(); }); });
}
