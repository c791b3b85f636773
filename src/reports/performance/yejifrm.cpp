/*
 * Shows the salesperson performance dialog: date and salesperson boxes over four summary grids,
 * one per kind, and a menu that opens each kind's detail window. run builds one Filter from the
 * boxes, stores each kind's detail statement and loads each summary grid. Grids, exporters and
 * details share the index slot(kind) gives. Double-clicking a grid exports it after the
 * administrator check. showDetail runs again first, so the detail matches the boxes as they are at
 * that moment. Each time the window opens, the salesperson list is reloaded, the boxes are reset
 * and run is called once.
 */
#include "reports/performance/yejifrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/export/gridexporter.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"
#include "reports/performance/chongzhimingxifrm.h"
#include "reports/performance/jiuchongzhimingxifrm.h"
#include "reports/performance/shangpinmingxifrm.h"
#include "reports/performance/shouhuomingxifrm.h"
#include "shell/catalogues/salespeople.h"
#include "shell/common/context.h"
#include "shell/common/refusal.h"

namespace {

using Kind = SalesPerformance::Kind;

// The per-kind texts: the grid's object name, the group title, the export name, and the menu
// action's object name and text.
struct KindTexts {
    Kind kind;
    const char* grid;
    const char* group;
    const char* exportName;
    const char* menuItem;
    const char* menuText;
};

// Left to right, as the summary groups stand; the menu lists them in its own order.
constexpr KindTexts kKindTexts[] = {
    {Kind::Receiving, "DBGridEh1", "业务员收件汇总报表", "业务员收件业绩汇总", "N1",
     "查询收件情况明细"},
    {Kind::NewCard, "DBGridEh2", "业务员办理新卡汇总报表", "业务员办理新卡业绩汇总", "N2",
     "查询新办理会员充值明细"},
    {Kind::OldCard, "DBGridEh4", "业务员旧卡充值汇总报表", "业务员旧卡充值业绩汇总", "N4",
     "查询旧卡充值明细"},
    {Kind::Goods, "DBGridEh3", "业务员商品销售汇总报表", "业务员商品销售业绩汇总", "N3",
     "查询商品销售明细"},
};

const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

}  // namespace

Tyiji::Tyiji(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("yiji"));
    setWindowTitle(QStringLiteral("业务员业绩汇总报表"));
    // CustomizeWindowHint shows only the hints listed, so the dialog has a title and a close
    // button and nothing else.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* dateBox = new QGroupBox(QStringLiteral("日期条件"), this);
    DateRangeFields::Setup dates;
    dates.fromLabel = QStringLiteral("日期从");
    dates_ = new DateRangeFields(dates, dateBox);
    (new QHBoxLayout(dateBox))->addWidget(dates_);

    auto* salespersonBox = new QGroupBox(QStringLiteral("业务员条件"), this);
    salesperson_ = new QComboBox(salespersonBox);
    salesperson_->setObjectName(QStringLiteral("ComboBox1"));
    makeEditable(salesperson_);
    salesperson_->setMinimumWidth(120);
    allSalespeople_ = new QCheckBox(QStringLiteral("查询全部业务员"), salespersonBox);
    allSalespeople_->setObjectName(QStringLiteral("CheckBox2"));
    auto* salespersonRow = new QHBoxLayout(salespersonBox);
    salespersonRow->addWidget(salesperson_, 1);
    salespersonRow->addWidget(allSalespeople_);

    auto* runButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("汇总查询"), this);
    auto* detailButton =
        formButton(QStringLiteral("RzMenuButton1"), QStringLiteral("查询明细"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    detailMenu_ = new QMenu(this);
    detailMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    detailButton->setMenu(detailMenu_);

    auto* filters = new QHBoxLayout;
    filters->addWidget(dateBox);
    filters->addWidget(salespersonBox, 1);
    filters->addWidget(runButton);
    filters->addWidget(detailButton);
    filters->addWidget(quit);

    auto* grids = new QHBoxLayout;
    // Each group, grid and exporter is stored at the kind's slot. The double-click lambda captures
    // i by value, so each grid exports only itself.
    for (const KindTexts& texts : kKindTexts) {
        const std::size_t i = slot(texts.kind);
        auto* group = new QGroupBox(QString::fromUtf8(texts.group), this);
        FooterGrid* grid =
            new FooterGrid(context_.db, context_.prompt, SalesPerformance::summaryColumns(), group);
        grid->setObjectName(QString::fromLatin1(texts.grid));
        grid->setFooterYellow(true);
        // One row per salesperson, summed over years of rows: the footer adds them up.
        grid->setFooterFromListedRows(true);
        grid->setHint(QStringLiteral("双击表格即可把数据导出到EXCEL"));
        grid->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        (new QVBoxLayout(group))->addWidget(grid);
        grids->addWidget(group, 1);
        grids_[i] = grid;
        exporters_[i] = std::make_unique<GridExporter>(
            context_.prompt, context_.desktop,
            GridExporter::Options{QString::fromUtf8(texts.exportName), [this] {
                                      return context_.session.requireAdministrator(
                                          context_.prompt, kNoticeCaption, kAdministratorOnly);
                                  }});
        connect(grid, &FooterGrid::rowActivated, this, guardedSlot(context_.prompt, [this, i] {
                    exporters_[i]->run([this, i] { return grids_[i]->snapshot(); });
                }));
    }
    // The menu follows this list of names, not the array. Each name matches exactly one entry;
    // "N4", for example, finds OldCard, and four actions result.
    for (const char* name : {"N1", "N2", "N4", "N3"}) {
        for (const KindTexts& texts : kKindTexts) {
            if (qstrcmp(texts.menuItem, name) != 0) continue;
            QAction* action = detailMenu_->addAction(QString::fromUtf8(texts.menuText));
            action->setObjectName(QString::fromLatin1(name));
            const Kind kind = texts.kind;
            connect(action, &QAction::triggered, this,
                    guardedSlot(context_.prompt, [this, kind] { showDetail(kind); }));
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(grids, 1);
    resize(1000, 520);

    connect(runButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { run(); }));
    // Closing needs no guard because it reads nothing.
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
}

Tyiji::~Tyiji() = default;

// Opens over every date and every salesperson, the dates on today.
void Tyiji::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The reset below runs only when opensWindow accepts the event.
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] {
        // The list and the edit text are cleared first, so reopening the window does not keep
        // stale names.
        salesperson_->clear();
        salesperson_->setEditText(QString());
        salesperson_->addItems(Salespeople::names(context_.db));
        dates_->reset(context_.clock.today(), true);
        allSalespeople_->setChecked(true);
        // Loads the four summaries for every date and every salesperson right away.
        run();
    });
}

void Tyiji::run() {
    QString name = salesperson_->currentText();
    const SalesPerformance::Filter filter = SalesPerformance::filter(
        dates_->allDates(), dates_->from(), dates_->to(), allSalespeople_->isChecked(), name);
    // The trimmed name goes back into the box, which then shows what was filtered on.
    salesperson_->setEditText(name);
    for (Kind kind : SalesPerformance::kKinds) {
        const std::size_t i = slot(kind);
        // The detail statement is stored for showDetail, built from the same filter as the summary
        // next to it.
        details_[i] = SalesPerformance::detail(kind, filter);
        const SalesPerformance::Statement summary = SalesPerformance::summary(kind, filter);
        grids_[i]->setStatement(summary.sql, summary.values, summary.order);
    }
}

void Tyiji::showDetail(Kind kind) {
    // Running again first makes the detail and the four summaries reflect the boxes as they stand,
    // even if they changed after the last 汇总查询.
    run();
    const SalesPerformance::Statement& rows = details_[slot(kind)];
    // The window is owned here and destroyed when showDetail returns.
    std::unique_ptr<QDialog> window;
    switch (kind) {
        case Kind::Receiving:
            window = std::make_unique<Tshouhuomingxi>(context_, rows);
            break;
        case Kind::NewCard:
            window = std::make_unique<Tchongzhimingxi>(context_, rows);
            break;
        case Kind::OldCard:
            window = std::make_unique<Tjiuchongzhimingxi>(context_, rows);
            break;
        case Kind::Goods:
            window = std::make_unique<Tshangpinmingxi>(context_, rows);
            break;
    }
    execOver(*window, this);
}

FooterGrid* Tyiji::summaryGrid(Kind kind) const { return grids_[slot(kind)]; }

// Returns a copy of the stored statement, not a reference.
SalesPerformance::Statement Tyiji::detailRows(Kind kind) const { return details_[slot(kind)]; }
