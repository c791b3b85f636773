/*
 * A dialog that lists items for one of two directions, lets the operator tick rows and runs
 * FactoryTransfer on the ticked ones. The radio group picks the direction, which relabels the
 * transfer button and reloads the list. find lists items by received date range and showAll
 * without dates. Each load remembers its range in listedDates_, so the reload after a transfer
 * repeats it. rows_ mirrors the table index for index, ticks are read back from TickList by row
 * index, and sorting rebuilds both together. Column widths are applied from the settings on each
 * opening and saved on every hide.
 */
#include "orders/factory/zhuanchufrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "orders/factory/factorylistsettings.h"
#include "orders/factory/factorytransfer.h"
#include "platform/sys/listtextorder.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/daterangefields.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/ticklist.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

namespace {

// 从 and 到 in a row, without a tick.
DateRangeFields::Setup noTick() {
    DateRangeFields::Setup setup;
    setup.allDatesText.clear();
    return setup;
}

}  // namespace

Tzhuanchu::Tzhuanchu(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      direction_(new RadioGroup(QStringLiteral("请选择"),
                                {QStringLiteral("送工厂处理"), QStringLiteral("返回")}, this, 2)),
      receivedDates_(new DateRangeFields(noTick(), this)),
      list_(new QTableWidget(0, FactoryList::ColumnCount, this)),
      selectAll_(new QCheckBox(QStringLiteral("全选"), this)),
      transferButton_(formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定送工厂"), this)) {
    setObjectName(QStringLiteral("zhuanchu"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("物品送工厂处理/返回"));
    direction_->setObjectName(QStringLiteral("RadioGroup1"));
    connect(direction_, &RadioGroup::itemClicked, this, &Tzhuanchu::directionChosen);

    auto* dates = new QGroupBox(QStringLiteral("按收件日期查找"), this);
    dates->setObjectName(QStringLiteral("GroupBox1"));
    auto* findButton = formButton(QStringLiteral("BitBtn5"), QStringLiteral("查找"), dates);
    connect(findButton, &QPushButton::clicked, this, &Tzhuanchu::find);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(receivedDates_);
    dateRow->addWidget(findButton);

    auto* allButton = formButton(QStringLiteral("BitBtn6"), QStringLiteral("显示全部"), this);
    connect(allButton, &QPushButton::clicked, this, &Tzhuanchu::showAll);
    auto* helpButton =
        formButton(QStringLiteral("SpeedButton1"), QStringLiteral("送工厂功能说明"), this);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        context_.prompt.message(QStringLiteral("说明"), helpText(), Prompt::Icon::Information);
    });
    auto* top = new QHBoxLayout;
    top->addWidget(direction_);
    top->addWidget(dates);
    top->addWidget(allButton);
    top->addStretch();
    top->addWidget(helpButton);

    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setHorizontalHeaderLabels(FactoryList::titles());
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(20);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionsClickable(true);
    ticks_ = new TickList(list_);
    // Each header click sorts ascending by that column. A second click on the same header does not
    // reverse the order.
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tzhuanchu::sortBy);

    selectAll_->setObjectName(QStringLiteral("CheckBox1"));
    // Only the operator's click stores the choice; loading the list ticks silently.
    ticks_->setSelectAllBox(selectAll_);
    connect(ticks_, &TickList::allToggled, this, [this](bool checked) {
        FactoryListSettings::setSelectAll(context_.settings, checked);
    });
    connect(transferButton_, &QPushButton::clicked, this, &Tzhuanchu::transfer);
    auto* quitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* foot = footButtons({transferButton_, quitButton});
    foot->insertWidget(0, selectAll_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_);
    layout->addLayout(foot);
    resize(980, 560);
}

QString Tzhuanchu::helpText() {
    return QStringLiteral(
        "如果您要把物品送到工厂处理后，然后返回交付给顾客的话，可以使用本功能；如果你的全部物品都在本店处理，那你不用使用本功能！没有送工厂处理的物品可以直接付件，送工厂处理的物品必须做“返回”操作才可以付件！");
}

void Tzhuanchu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // When opensWindow reports no new opening, the direction, dates and list stay as the operator
    // left them.
    if (!opensWindow(event)) return;
    const QList<int> widths = FactoryListSettings::widths(context_.settings);
    // Only as many columns as the stored list holds are set; any others keep their current width.
    for (int c = 0; c < widths.size(); ++c) list_->setColumnWidth(c, widths.at(c));
    // The direction, button text and date range are reset here, and find then loads today's items
    // for sending.
    direction_->setItemIndex(0);
    transferButton_->setText(QStringLiteral("确定送工厂"));
    receivedDates_->reset(context_.clock.today(), false);
    find();
}

void Tzhuanchu::hideEvent(QHideEvent* event) {
    QList<int> widths;
    // Every column's current width is saved in column order, which is the order showEvent applies
    // them back.
    for (int c = 0; c < list_->columnCount(); ++c) widths << list_->columnWidth(c);
    FactoryListSettings::saveWidths(context_.settings, widths);
    QDialog::hideEvent(event);
}

FactoryList::Direction Tzhuanchu::direction() const {
    // Any index other than 1 reads as sending.
    return direction_->itemIndex() == 1 ? FactoryList::Direction::TakeBack
                                        : FactoryList::Direction::Send;
}

void Tzhuanchu::directionChosen() {
    transferButton_->setText(direction() == FactoryList::Direction::Send
                                 ? QStringLiteral("确定送工厂")
                                 : QStringLiteral("确定返回"));
    find();
}

void Tzhuanchu::find() { list(FactoryList::Dates{receivedDates_->from(), receivedDates_->to()}); }

void Tzhuanchu::showAll() { list(std::nullopt); }

void Tzhuanchu::list(const std::optional<FactoryList::Dates>& dates) {
    // Stored before loading, so even after a failed load, transfer's reload repeats this range.
    listedDates_ = dates;
    QList<FactoryList::Row> rows;
    // If the load fails, rows keeps its empty value and the table is emptied rather than kept.
    guarded(context_.prompt,
            [&] { rows = FactoryList::load(context_.db, direction(), listedDates_); });
    // Each reload sets every tick to the stored select-all choice, discarding the ticks the
    // operator made before.
    const bool all = FactoryListSettings::selectAll(context_.settings);
    fill(rows, QList<bool>(rows.size(), all));
    selectAll_->setChecked(all);
}

void Tzhuanchu::fill(const QList<FactoryList::Row>& rows, const QList<bool>& ticks) {
    rows_ = rows;
    list_->clearContents();
    // clearContents drops the old items first. With zero rows the table ends up empty.
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r).cells;
        // A row short of cells gets items only for the cells it has, and the remaining columns
        // stay blank.
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Ticked through the tick list: a click anywhere on the row or Space.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The tick lives in column 0's check state. ticks must hold an entry for every row, or
            // at() is out of range.
            if (c == 0) item->setCheckState(ticks.at(r) ? Qt::Checked : Qt::Unchecked);
            list_->setItem(r, c, item);
        }
    }
}

bool Tzhuanchu::ticked(int row) const { return ticks_->isTicked(row); }

void Tzhuanchu::sortBy(int column) {
    // An index permutation is sorted instead of the rows, so each row's tick, read by its old
    // index, travels with it. Example: texts "b", "a", "b" give the order 1, 0, 2, and equal texts
    // keep their old order through stable_sort.
    QList<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, column](int a, int b) {
        // A row lacking the column compares as an empty text.
        return ListTextOrder::less(rows_.at(a).cells.value(column),
                                   rows_.at(b).cells.value(column));
    });
    QList<FactoryList::Row> rows;
    QList<bool> ticks;
    for (int r : order) {
        rows << rows_.at(r);
        // Ticks are read by the current positions before fill replaces the table, because
        // afterwards ticked(r) would refer to the new order.
        ticks << ticked(r);
    }
    fill(rows, ticks);
}

void Tzhuanchu::transfer() {
    FactoryTransfer::Request request;
    request.direction = direction();
    // Ticked rows are gathered in display order, which becomes the numbering of the note lines.
    for (int r = 0; r < rows_.size(); ++r)
        if (ticked(r)) request.ticked << rows_.at(r);
    // moved becomes true only when run returns a done outcome. A cancel or refusal leaves moved
    // false with ok true, so no reload happens.
    bool moved = false;
    const bool ok =
        guarded(context_.prompt, [&] { moved = FactoryTransfer(context_).run(request).done(); });
    // After the commit or the rollback alike, so the list shows what is stored; a
    // refusal keeps the operator's ticks and order.
    if (moved || !ok) list(listedDates_);
}
