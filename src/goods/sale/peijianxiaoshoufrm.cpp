/*
 * A modal goods sale counter: customer type, member card box, name and phone, the sale grid, the
 * totals and three side panels (goods picker, member results, walk-in results) with their search
 * boxes. The grid and the boxes are two views of one SaleCounter, counter_, which the grid edits
 * directly and which takeBoxes and showBoxes copy the boxes into and out of. Leaving a grid row
 * copies the boxes in, lets the counter check and price that row, then redraws it and the totals.
 * Saving does the same copy, hands counter_ to GoodsSale, takes back a refused counter and redraws
 * everything. Programmatic cursor moves set restoringCell_ so that currentCellChanged does not
 * treat them as the operator leaving a row.
 */
#include "goods/sale/peijianxiaoshoufrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include "goods/goodsformparts.h"
#include "goods/sale/goodssale.h"
#include "goods/sale/salecountersearches.h"
#include "goods/sale/salegrid.h"
#include "goods/stock/goodscatalogue.h"
#include "members/cards/cardholder.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberquicksearch.h"
#include "members/points/linepricing.h"
#include "platform/db/boundquerymodel.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/focusreason.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/windowopening.h"
#include "shell/catalogues/salespeople.h"
#include "shell/common/context.h"
#include "shell/common/recorddate.h"
#include "shell/common/refusal.h"

namespace {

// Twenty discount choices, 10 down to 0.5 in steps of 0.5; openCounter loads them with "10"
// current, and 10 keeps the full amount, since the discounted value is 折扣 × 金额 / 10 (8.5 on 200
// gives 170).
const QStringList kDiscounts = {
    QStringLiteral("10"), QStringLiteral("9.5"), QStringLiteral("9"), QStringLiteral("8.5"),
    QStringLiteral("8"),  QStringLiteral("7.5"), QStringLiteral("7"), QStringLiteral("6.5"),
    QStringLiteral("6"),  QStringLiteral("5.5"), QStringLiteral("5"), QStringLiteral("4.5"),
    QStringLiteral("4"),  QStringLiteral("3.5"), QStringLiteral("3"), QStringLiteral("2.5"),
    QStringLiteral("2"),  QStringLiteral("1.5"), QStringLiteral("1"), QStringLiteral("0.5")};

// Grid column indexes from 1: Code 1 through Salesperson 8; column 0 has no name here, and save
// never puts the cursor back there.
enum Column { Code = 1, Name, Unit, Stock, Price, Quantity, Amount, Salesperson };

// The object name matters: save finds the box to focus by the name a refused outcome carries.
QLineEdit* edit(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A result or picker grid: read-only, rows picked by a double click or Enter.
FooterGrid* resultGrid(Context& context, const char* name, QList<GridColumn> columns,
                       QWidget* parent) {
    // Sorting stays off and cells cannot be edited, so the current row is always one the search
    // returned, in the order it returned them.
    auto* grid = new FooterGrid(context.db, context.prompt, std::move(columns), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSortable(false);
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// Trimmed text of a field; a null value gives an empty string.
QString text(const QSqlRecord& record, const char* field) {
    return record.value(QString::fromUtf8(field)).toString().trimmed();
}

// A null value stays empty instead of becoming "0"; anything else goes through
// DecimalText::format.
QString number(const QSqlRecord& record, const char* field) {
    const QVariant v = record.value(QString::fromUtf8(field));
    return v.isNull() ? QString() : DecimalText::format(v.toDouble());
}

}  // namespace

// Order of building matters: the Enter chain, the event filters and the signal connections below
// all use boxes and grids that buildCustomer, buildTotals and buildPanels create.
Tpeijianxiaoshou::Tpeijianxiaoshou(Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("peijianxiaoshou"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("商品销售"));
    GoodsFormParts::setCloseBoxOnly(this);

    // The grid works on counter_'s own lines, so the two must stay in step; the destructor deletes
    // it first for that reason.
    grid_ = new SaleGrid(counter_, this);
    // The salesperson list is read from the database each time the grid asks, not once here.
    grid_->setSalespeopleSource([this] { return Salespeople::names(context_.db); });
    // GoodsSale shows and hides this label through setBusy while it writes; it starts hidden.
    busy_ = new QLabel(QStringLiteral("请稍候！...."), this);
    busy_->setObjectName(QStringLiteral("Label2"));
    busy_->setStyleSheet(QStringLiteral("color: red; font-size: 28pt; font-weight: bold;"));
    busy_->hide();

    QWidget* customer = buildCustomer();
    QWidget* totals = buildTotals();
    buildPanels();

    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton_, &QPushButton::clicked, this, &Tpeijianxiaoshou::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* gridArea = new QGridLayout;
    gridArea->addWidget(grid_, 0, 0);
    // Placed in the grid's own cell and centred, so it covers the grid rather than taking space of
    // its own.
    gridArea->addWidget(busy_, 0, 0, Qt::AlignCenter);
    auto* panels = new QVBoxLayout;
    // The three panels share the column right of the grid; buildPanels hides all of them until a
    // click or search shows one.
    panels->addWidget(picker_, 1);
    panels->addWidget(memberResults_, 1);
    panels->addWidget(walkInResults_, 1);
    gridArea->addLayout(panels, 0, 1);
    gridArea->setColumnStretch(0, 1);

    auto* searches = new QVBoxLayout;
    searches->addWidget(memberSearch_);
    searches->addWidget(walkInSearch_);
    searches->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(saveButton_);
    buttons->addWidget(exitButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(totals, 1);
    bottom->addLayout(searches);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(customer);
    layout->addLayout(gridArea, 1);
    layout->addLayout(bottom);
    resize(1100, 680);

    // Enter on the card box runs the lookup; on the name box it moves to phone, and on phone to
    // the save button.
    auto* enter = new EnterFocusChain(this);
    enter->onEnter(card_, guardedSlot(context_.prompt, [this] { cardEntered(); }));
    enter->link(name_, phone_);
    enter->link(phone_, saveButton_);
    // Enter in a search box moves into its results only when the results panel is showing;
    // otherwise nothing happens.
    enter->onEnter(memberText_, [this] {
        if (memberResults_->isVisible()) memberGrid_->view()->setFocus();
    });
    enter->onEnter(walkInText_, [this] {
        if (walkInResults_->isVisible()) walkInGrid_->view()->setFocus();
    });
    // The search boxes are watched for focus-in (to clear them) and the result views for Enter (to
    // pick the row).
    for (QWidget* watched : std::initializer_list<QWidget*>{
             memberText_, walkInText_, memberGrid_->view(), walkInGrid_->view()})
        watched->installEventFilter(this);

    // Enter in the sale grid either looks up the code or steps the cursor, see gridEnter.
    connect(grid_, &SaleGrid::enterPressed, this,
            guardedSlot(context_.prompt, [this] { gridEnter(); }));
    connect(grid_, &QAbstractItemView::clicked, this,
            guardedSlot(context_.prompt, [this](const QModelIndex& index) {
                gridClicked(index.row(), index.column());
            }));
    connect(grid_, &SaleGrid::currentCellChanged, this, &Tpeijianxiaoshou::currentCellChanged);
    // Typing a discount and choosing one from the list both recompute the discounted amount.
    connect(discount_, &QComboBox::editTextChanged, this, &Tpeijianxiaoshou::recalcDiscounted);
    connect(discount_, &QComboBox::activated, this, &Tpeijianxiaoshou::recalcDiscounted);
    // Each change of the discounted amount recomputes the points; recalcDiscounted and showTotals
    // reach the points only through this signal.
    connect(discounted_, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this] { discountedChanged(); }));
}

QWidget* Tpeijianxiaoshou::buildCustomer() {
    auto* box = new QWidget(this);
    customerKind_ = new RadioGroup(QStringLiteral("顾客类型"),
                                   {QStringLiteral("会员"), QStringLiteral("散客")}, box, 2);
    customerKind_->setObjectName(QStringLiteral("RzRadioGroup1"));
    customerKind_->setItemIndex(Member);
    // A click on the already chosen type changes nothing, because setCustomerType switches only on
    // a change.
    connect(customerKind_, &RadioGroup::itemClicked, this,
            guardedSlot(context_.prompt, [this](int index) { setCustomerType(index); }));

    memberGroup_ = new QGroupBox(QStringLiteral("会员信息"), box);
    memberGroup_->setObjectName(QStringLiteral("GroupBox2"));
    card_ = edit("Edit3", memberGroup_);
    balance_ = edit("Edit5", memberGroup_);
    // Filled only from a card lookup or a picked member, so the operator cannot type a balance.
    balance_->setReadOnly(true);
    memberType_ = edit("Edit10", memberGroup_);
    address_ = edit("Edit9", memberGroup_);
    auto* hint = new QLabel(QStringLiteral("请刷卡或者输入卡号后回车！"), memberGroup_);
    hint->setStyleSheet(QStringLiteral("color: red;"));
    auto* m = new QGridLayout(memberGroup_);
    m->addWidget(new QLabel(QStringLiteral("卡号"), memberGroup_), 0, 0);
    m->addWidget(card_, 0, 1);
    m->addWidget(hint, 0, 2);
    m->addWidget(new QLabel(QStringLiteral("卡内金额"), memberGroup_), 0, 3);
    m->addWidget(balance_, 0, 4);
    m->addWidget(new QLabel(QStringLiteral("会员类型"), memberGroup_), 1, 0);
    m->addWidget(memberType_, 1, 1);
    m->addWidget(new QLabel(QStringLiteral("地   址"), memberGroup_), 1, 2);
    m->addWidget(address_, 1, 3, 1, 2);

    // Name and phone sit outside the member group, so they stay usable when the group is disabled
    // for a walk-in.
    name_ = edit("Edit4", box);
    phone_ = edit("Edit6", box);
    auto* people = new QGridLayout;
    people->addWidget(new QLabel(QStringLiteral("顾客姓名"), box), 0, 0);
    people->addWidget(name_, 0, 1);
    people->addWidget(new QLabel(QStringLiteral("顾客电话"), box), 1, 0);
    people->addWidget(phone_, 1, 1);

    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(customerKind_);
    layout->addWidget(memberGroup_, 1);
    layout->addLayout(people);
    return box;
}

QWidget* Tpeijianxiaoshou::buildTotals() {
    auto* box = new QWidget(this);
    total_ = edit("Edit1", box);
    // The total comes from the counter after a row is left; only the discount box is editable
    // among the totals.
    total_->setReadOnly(true);
    discount_ = new QComboBox(box);
    discount_->setObjectName(QStringLiteral("ComboBox2"));
    makeEditable(discount_);
    discounted_ = edit("Edit8", box);
    discounted_->setReadOnly(true);
    points_ = edit("Edit14", box);
    points_->setReadOnly(true);
    saleDate_ = datePicker(QStringLiteral("DateTimePicker1"), box);
    // Wraps the date picker; openCounter resets it and takeBoxes reads the sale date through it.
    saleDay_ = new RecordDate(context_, saleDate_);
    auto* dateGroup = new QGroupBox(QStringLiteral("销售日期"), box);
    (new QVBoxLayout(dateGroup))->addWidget(saleDate_);

    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each totals row is label, field capped at 160 pixels, and an optional unit label.
    const auto add = [&](int row, const char* label, QWidget* field, const char* unit) {
        layout->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
        field->setMaximumWidth(160);
        layout->addWidget(field, row, 1);
        if (unit) layout->addWidget(new QLabel(QString::fromUtf8(unit), box), row, 2);
    };
    add(0, "合计金额", total_, "元");
    add(1, "折扣", discount_, nullptr);
    add(2, "折后金额", discounted_, "元");
    add(3, "积分", points_, "分");
    // The date group spans the first two rows in column 3; column 4 stretches to push everything
    // left.
    layout->addWidget(dateGroup, 0, 3, 2, 1);
    layout->setColumnStretch(4, 1);
    return box;
}

void Tpeijianxiaoshou::buildPanels() {
    picker_ = new QGroupBox(this);
    picker_->setObjectName(QStringLiteral("GroupBox1"));
    // The first name of each column is the record's field and the second its heading, as the
    // walk-in grid below shows with 会员姓名 under 顾客姓名.
    goodsGrid_ = resultGrid(
        context_, "DBGridEh1",
        {GridColumn::centredColumn("商品编号", "商品编号(条形码)"),
         GridColumn::centredColumn("商品名称", "商品名称"),
         GridColumn::centredColumn("单位", "单位"), GridColumn::centredColumn("数量", "库存数量")},
        picker_);
    goodsGrid_->setHint(QStringLiteral("请双击选中的配件！"));
    goodsGrid_->view()->setToolTip(QStringLiteral("请双击选中的配件！"));
    goodsFilter_ = edit("Edit11", picker_);
    auto* filterGroup = new QGroupBox(QStringLiteral("快速筛选"), picker_);
    auto* f = new QHBoxLayout(filterGroup);
    f->addWidget(new QLabel(QStringLiteral("商品名称包含"), filterGroup));
    f->addWidget(goodsFilter_);
    auto* closePicker = formButton(QStringLiteral("Button1"), QStringLiteral("关闭"), picker_);
    auto* p = new QVBoxLayout(picker_);
    p->addWidget(goodsGrid_, 1);
    p->addWidget(filterGroup);
    p->addWidget(closePicker);
    connect(closePicker, &QPushButton::clicked, picker_, &QWidget::hide);
    // Every edit of the filter reruns the name search; gridClicked clears this box with its
    // signals blocked so that no empty-filter search runs first.
    connect(goodsFilter_, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this] { goodsFilterChanged(); }));
    // A double click or Enter on a goods row writes it into the current sale line.
    connect(goodsGrid_, &FooterGrid::rowActivated, this,
            guardedSlot(context_.prompt, [this] { pickGoods(); }));

    memberSearch_ = new QGroupBox(QStringLiteral("模糊查找会员"), this);
    memberSearch_->setObjectName(QStringLiteral("GroupBox8"));
    memberText_ = edit("Edit16", memberSearch_);
    auto* ms = new QGridLayout(memberSearch_);
    ms->addWidget(new QLabel(QStringLiteral("卡号、姓名、电话"), memberSearch_), 0, 0, 1, 2);
    ms->addWidget(new QLabel(QStringLiteral("包含"), memberSearch_), 1, 0);
    ms->addWidget(memberText_, 1, 1);
    // Each keystroke reruns the member search and shows the results panel, also when the text is
    // cleared on focus-in.
    connect(memberText_, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this] { memberSearchChanged(); }));

    memberResults_ = new QGroupBox(QStringLiteral("请双击选中的会员"), this);
    memberResults_->setObjectName(QStringLiteral("GroupBox9"));
    memberGrid_ = resultGrid(context_, "DBGridEh5",
                             {GridColumn::centredColumn("会员卡号", "会员卡号"),
                              GridColumn::centredColumn("会员姓名", "会员姓名"),
                              GridColumn::centredColumn("联系电话", "联系电话")},
                             memberResults_);
    auto* closeMembers =
        formButton(QStringLiteral("BitBtn10"), QStringLiteral("关闭"), memberResults_);
    auto* mr = new QVBoxLayout(memberResults_);
    mr->addWidget(memberGrid_, 1);
    mr->addWidget(closeMembers);
    connect(closeMembers, &QPushButton::clicked, memberResults_, &QWidget::hide);
    connect(memberGrid_, &FooterGrid::rowActivated, this,
            guardedSlot(context_.prompt, [this] { pickMember(); }));

    walkInSearch_ = new QGroupBox(QStringLiteral("模糊查找散客"), this);
    walkInSearch_->setObjectName(QStringLiteral("GroupBox19"));
    walkInText_ = edit("Edit19", walkInSearch_);
    auto* ws = new QGridLayout(walkInSearch_);
    ws->addWidget(new QLabel(QStringLiteral("顾客姓名、联系电话"), walkInSearch_), 0, 0, 1, 2);
    ws->addWidget(new QLabel(QStringLiteral("包含"), walkInSearch_), 1, 0);
    ws->addWidget(walkInText_, 1, 1);
    // Same as the member search, for walk-in customers by name or phone.
    connect(walkInText_, &QLineEdit::textChanged, this,
            guardedSlot(context_.prompt, [this] { walkInSearchChanged(); }));

    walkInResults_ = new QGroupBox(QStringLiteral("请双击选中的散客"), this);
    walkInResults_->setObjectName(QStringLiteral("GroupBox20"));
    walkInGrid_ = resultGrid(context_, "DBGridEh3",
                             {GridColumn::centredColumn("会员姓名", "顾客姓名"),
                              GridColumn::centredColumn("备注2", "联系电话")},
                             walkInResults_);
    auto* closeWalkIns =
        formButton(QStringLiteral("BitBtn11"), QStringLiteral("关闭"), walkInResults_);
    auto* wr = new QVBoxLayout(walkInResults_);
    wr->addWidget(walkInGrid_, 1);
    wr->addWidget(closeWalkIns);
    connect(closeWalkIns, &QPushButton::clicked, walkInResults_, &QWidget::hide);
    connect(walkInGrid_, &FooterGrid::rowActivated, this,
            guardedSlot(context_.prompt, [this] { pickWalkIn(); }));

    // All three result panels start hidden and keep at least 330 pixels when shown.
    for (QWidget* panel : {picker_, memberResults_, walkInResults_}) {
        panel->setMinimumWidth(330);
        panel->hide();
    }
}

// The grid edits the counter's own lines: it goes first, so that an editor still
// open commits its text while the counter is there to take it.
Tpeijianxiaoshou::~Tpeijianxiaoshou() { delete grid_; }

// The counter resets only when the window is opened, not each time it is shown again.
void Tpeijianxiaoshou::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    ScreenArea::centre(*this);
    guarded(context_.prompt, [this] { openCounter(); });
}

bool Tpeijianxiaoshou::eventFilter(QObject* watched, QEvent* event) {
    // Only focus that moves inside the window clears a search box.
    if (event->type() == QEvent::FocusIn &&
        focusMovedWithinWindow(*static_cast<QFocusEvent*>(event))) {
        // Entering a search box starts over with everything listed; the window
        // coming back after a box or another window keeps what was typed.
        if (watched == memberText_) memberText_->clear();
        if (watched == walkInText_) walkInText_->clear();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in either result view picks the current row; returning true keeps the view from
        // also handling the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == memberGrid_->view()) {
                guarded(context_.prompt, [this] { pickMember(); });
                return true;
            }
            if (watched == walkInGrid_->view()) {
                guarded(context_.prompt, [this] { pickWalkIn(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- opening and the customer

void Tpeijianxiaoshou::openCounter() {
    // Resets the whole counter for a new customer: date, customer, lines, totals, discount list,
    // cursor and search panels.
    saleDay_->reset();
    emptyCustomerBoxes();
    // Through walk-in and back, so that the member side of the switch runs.
    setCustomerType(WalkIn);
    setCustomerType(Member);
    memberGroup_->setEnabled(true);
    grid_->reopen();
    total_->clear();
    discounted_->clear();
    // An empty total shows "0" and its points, also when it was empty already.
    discountedChanged();
    picker_->hide();
    {
        // Blocked so that clearing and refilling the list does not recompute at each step;
        // recalcDiscounted then runs once with "10" current.
        const QSignalBlocker block(discount_);
        discount_->clear();
        discount_->addItems(kDiscounts);
        discount_->setCurrentIndex(0);
    }
    recalcDiscounted();
    // Without the flag this move would count as leaving the previous row and run that row's checks
    // against the emptied counter.
    restoringCell_ = true;
    grid_->setCurrentCell(0, Code);
    restoringCell_ = false;
    memberSearch_->show();
    walkInSearch_->hide();
    // Blocked so that clearing runs no search and shows no results panel.
    for (QLineEdit* box : {memberText_, walkInText_}) {
        const QSignalBlocker block(box);
        box->clear();
    }
    memberResults_->hide();
    walkInResults_->hide();
}

void Tpeijianxiaoshou::emptyCustomerBoxes() {
    for (QLineEdit* box : {card_, name_, balance_, phone_, address_, memberType_}) box->clear();
}

// The radio always shows the type, but the boxes are emptied only on a real change, so choosing
// the current type again keeps what was entered.
void Tpeijianxiaoshou::setCustomerType(int type) {
    customerKind_->setItemIndex(type);
    if (type != customerType_) switchCustomerType(type);
}

// A switch empties every customer box, puts the discount back to "10", enables the card group only
// for members, focuses card or name and shows only the matching search.
void Tpeijianxiaoshou::switchCustomerType(int type) {
    customerType_ = type;
    const bool member = type == Member;
    emptyCustomerBoxes();
    discount_->setEditText(QStringLiteral("10"));
    memberGroup_->setEnabled(member);
    (member ? static_cast<QWidget*>(card_) : name_)->setFocus();
    memberSearch_->setVisible(member);
    walkInSearch_->setVisible(!member);
    memberResults_->hide();
    walkInResults_->hide();
    recalcDiscounted();
}

void Tpeijianxiaoshou::cardEntered() {
    // The typed or swiped text is turned into the card number first and written back, so the box
    // shows the number that was looked up.
    const QString card =
        MemberCardLookup::cardText(MemberCardLookup::Form::Tpeijianxiaoshou, card_->text());
    card_->setText(card);
    const MemberCardLookup::Outcome found =
        MemberCardLookup(context_.db).lookup(MemberCardLookup::Form::Tpeijianxiaoshou, card);
    // A refused card shows its message; a found one fills every box.
    if (const auto* refused = std::get_if<MemberCardLookup::Refused>(&found)) {
        refused->show(context_.prompt);
        // Only the card box: the other boxes keep what they showed.
        card_->clear();
        card_->setFocus();
        return;
    }
    const auto* member = std::get_if<CardHolder>(&found);
    // Any other outcome leaves the boxes as they are.
    if (!member) return;
    saveButton_->setFocus();
    name_->setText(member->name);
    phone_->setText(member->phone);
    balance_->setText(DecimalText::format(member->balance));
    address_->setText(member->address);
    memberType_->setText(member->type);
    // The member's discount replaces the current one, and the discounted amount is recomputed from
    // it.
    discount_->setEditText(member->discountText());
    recalcDiscounted();
}

void Tpeijianxiaoshou::memberSearchChanged() {
    const SqlStatement s = MemberQuickSearch::statement(memberText_->text());
    memberGrid_->setStatement(s.sql, s.values);
    memberResults_->show();
}

void Tpeijianxiaoshou::pickMember() {
    // A double click or Enter with no current row does nothing.
    if (!memberGrid_->hasCurrentRow()) return;
    // The row is read before the panel is hidden and before the type is set, as setting a new type
    // empties the boxes.
    const QSqlRecord row = memberGrid_->model()->record(memberGrid_->currentRow());
    memberResults_->hide();
    grid_->setFocus();
    // The search shows in member mode only, so this changes no boxes.
    setCustomerType(Member);
    card_->setText(text(row, "会员卡号"));
    name_->setText(text(row, "会员姓名"));
    // A null balance stays empty instead of "0".
    balance_->setText(number(row, "卡内金额"));
    phone_->setText(text(row, "联系电话"));
    address_->setText(text(row, "地址"));
    memberType_->setText(text(row, "会员类型"));
    // The discount is read through CardHolder from the same record, as a card lookup would give
    // it.
    discount_->setEditText(CardHolder::fromRecord(row).discountText());
    recalcDiscounted();
}

void Tpeijianxiaoshou::walkInSearchChanged() {
    const SqlStatement s = SaleCounterSearches::walkIns(walkInText_->text());
    walkInGrid_->setStatement(s.sql, s.values);
    walkInResults_->show();
}

void Tpeijianxiaoshou::pickWalkIn() {
    if (!walkInGrid_->hasCurrentRow()) return;
    // The two fields are read first, because switching to walk-in empties the name and phone boxes
    // they go into.
    const QString name = walkInGrid_->currentValue(QStringLiteral("会员姓名")).toString();
    const QString phone = walkInGrid_->currentValue(QStringLiteral("备注2")).toString();
    walkInResults_->hide();
    grid_->setFocus();
    setCustomerType(WalkIn);
    name_->setText(name.trimmed());
    phone_->setText(phone.trimmed());
}

// ---- the lines

void Tpeijianxiaoshou::gridEnter() {
    // Enter on the code looks it up; on columns Name to Amount it moves one right (Price 5 to
    // Quantity 6); on Salesperson it moves to the next line's code.
    const int row = grid_->currentRow();
    const int col = grid_->currentColumn();
    // No current row means no grid cursor, so Enter does nothing.
    if (row < 0) return;
    if (col == Code) {
        codeEntered(row);
    } else if (col >= Name && col < Salesperson) {
        grid_->setCurrentCell(row, col + 1);
    } else if (col == Salesperson && row + 1 < SaleGrid::kLines) {
        // The last line has no next one: the cursor stays.
        grid_->setCurrentCell(row + 1, Code);
    }
}

void Tpeijianxiaoshou::codeEntered(int row) {
    // The code is trimmed before the lookup, so spaces around a scanned code do not matter.
    const std::optional<GoodsRow> goods =
        GoodsCatalogue::find(context_.db, grid_->cell(row, Code).trimmed());
    if (!goods) {
        // An unknown code is reported and emptied, and the cursor stays on it for a new entry.
        context_.prompt.message(kNoticeCaption, QStringLiteral("库存中无此商品编号(条形码)！"),
                                Prompt::Icon::Error);
        grid_->setCell(row, Code, QString());
        return;
    }
    // Name, unit, stock and sale price come from the goods record; quantity and salesperson are
    // left to the operator, who lands on Quantity.
    grid_->setCell(row, Name, goods->name);
    grid_->setCell(row, Unit, goods->unit);
    grid_->setCell(row, Stock, DecimalText::format(goods->quantity));
    grid_->setCell(row, Price, DecimalText::format(goods->salePrice));
    grid_->setCurrentCell(row, Quantity);
}

void Tpeijianxiaoshou::gridClicked(int row, int col) {
    // The picker opens only when the click is on Name and the cursor is already on Name.
    if (col != Name || grid_->currentColumn() != Name) return;
    picker_->show();
    {
        const QSignalBlocker block(goodsFilter_);
        goodsFilter_->clear();
    }
    // The search starts from whatever the name cell already holds.
    const SqlStatement s = SaleCounterSearches::goodsByName(grid_->cell(row, Name));
    goodsGrid_->setStatement(s.sql, s.values);
}

void Tpeijianxiaoshou::goodsFilterChanged() {
    const SqlStatement s = SaleCounterSearches::goodsByName(goodsFilter_->text());
    goodsGrid_->setStatement(s.sql, s.values);
}

void Tpeijianxiaoshou::pickGoods() {
    const int row = grid_->currentRow();
    // Needs both a picked goods row and a current sale line.
    if (!goodsGrid_->hasCurrentRow() || row < 0) return;
    const QSqlRecord goods = goodsGrid_->model()->record(goodsGrid_->currentRow());
    grid_->setCell(row, Code, goods.value(QStringLiteral("商品编号")).toString());
    grid_->setCell(row, Name, goods.value(QStringLiteral("商品名称")).toString());
    grid_->setCell(row, Unit, goods.value(QStringLiteral("单位")).toString());
    // Stock and price go through number, so a null stays empty rather than "0".
    grid_->setCell(row, Stock, number(goods, "数量"));
    grid_->setCell(row, Price, number(goods, "售价"));
    grid_->setCurrentCell(row, Quantity);
    grid_->setFocus();
    picker_->hide();
}

void Tpeijianxiaoshou::currentCellChanged(int row, int column, int previousRow,
                                          int previousColumn) {
    Q_UNUSED(row);
    Q_UNUSED(column);
    // Skipped for the programmatic moves that set restoringCell_, and when there was no previous
    // cell.
    if (restoringCell_ || previousRow < 0) return;
    // The boxes go into the counter first, so the row's checks and sums see the current discount
    // and customer.
    takeBoxes();
    if (const std::optional<QString> failed = counter_.leaveRow(previousRow)) {
        context_.prompt.error(*failed);
        // The cursor stays on the cell it was leaving.
        restoringCell_ = true;
        grid_->setCurrentCell(previousRow, previousColumn);
        restoringCell_ = false;
        return;
    }
    // The row is redrawn from the counter, which may have changed it when it was left, and the
    // totals follow.
    grid_->showLine(previousRow);
    showTotals();
}

// Writes only the discounted amount; its textChanged signal then updates the points.
void Tpeijianxiaoshou::recalcDiscounted() {
    SaleTotals totals = shownTotals();
    totals.recalcDiscounted();
    discounted_->setText(totals.discounted);
}

void Tpeijianxiaoshou::discountedChanged() {
    SaleTotals totals = shownTotals();
    // The points rule is read from the database on every change.
    totals.recalcPoints(LinePricing::PointsRule::load(context_.db));
    // Written back only when it differs, so the discount box does not fire its own recalculation
    // again.
    if (discount_->currentText() != totals.discount) discount_->setEditText(totals.discount);
    points_->setText(totals.points);
    // An empty total shows "0", which runs this again.
    if (discounted_->text() != totals.discounted) discounted_->setText(totals.discounted);
}

// Setting the discounted amount triggers discountedChanged, which brings the points up to date.
void Tpeijianxiaoshou::showTotals() {
    total_->setText(counter_.total);
    discounted_->setText(counter_.discounted);
}

// ---- the save

SaleTotals Tpeijianxiaoshou::shownTotals() const {
    // All four totals are taken as the text the boxes show, not as numbers.
    SaleTotals totals;
    totals.discount = discount_->currentText();
    totals.total = total_->text();
    totals.discounted = discounted_->text();
    totals.points = points_->text();
    return totals;
}

// Copies every customer box, the totals and the sale date into counter_; the lines are already
// there, as the grid edits them directly.
void Tpeijianxiaoshou::takeBoxes() {
    SaleCounter& c = counter_;
    c.member = customerType_ == Member;
    c.card = card_->text();
    c.name = name_->text();
    c.phone = phone_->text();
    c.balance = balance_->text();
    c.address = address_->text();
    c.memberType = memberType_->text();
    // Only the SaleTotals part of the counter is replaced, leaving the lines and customer fields
    // above alone.
    static_cast<SaleTotals&>(c) = shownTotals();
    c.saleDate = saleDay_->take();
}

// The reverse of takeBoxes for the text boxes; the customer type and the date are not written
// back.
void Tpeijianxiaoshou::showBoxes() {
    const SaleCounter& c = counter_;
    card_->setText(c.card);
    name_->setText(c.name);
    phone_->setText(c.phone);
    balance_->setText(c.balance);
    address_->setText(c.address);
    memberType_->setText(c.memberType);
    // Set first and only on a difference, because a new discount recomputes the discounted amount,
    // which the counter's own value then overwrites.
    if (discount_->currentText() != c.discount) discount_->setEditText(c.discount);
    total_->setText(c.total);
    discounted_->setText(c.discounted);
    // Points are written last, so the counter's points stand after the discountedChanged that the
    // line above fires.
    points_->setText(c.points);
}

void Tpeijianxiaoshou::save() {
    // The open cell's text counts, as if the operator had left the cell.
    grid_->commitEditor();
    takeBoxes();
    GoodsSale::Result result;
    // The sale works on counter_ itself, so a completed sale can clear it in place.
    GoodsSale sale(context_, counter_);
    sale.setBusy([this](bool shown) {
        busy_->setVisible(shown);
        // Repainted at once so that the label is on screen before the writing starts.
        if (shown) busy_->repaint();
    });
    const bool ran = guarded(context_.prompt, [&] { result = sale.run(); });
    // Only a refused sale returns a counter, the state its checks left; it replaces counter_
    // before the redraw.
    if (result.counter) counter_ = *result.counter;
    // The lines and boxes are redrawn whatever happened, so the form shows the counter as it now
    // stands.
    grid_->showLines();
    showBoxes();
    if (!ran) return;
    if (result.outcome.done()) {
        // After a sale the counter goes back to member mode with the card group enabled and the
        // card box focused.
        setCustomerType(Member);
        memberGroup_->setEnabled(true);
        // The next sale starts on the first line, however far down this one went.
        restoringCell_ = true;
        grid_->setCurrentCell(0, Code);
        restoringCell_ = false;
        card_->setFocus();
        return;
    }
    // A refused sale can name a grid row; the cursor goes there, keeping the current column but
    // never column 0.
    if (result.currentRow >= 0) {
        restoringCell_ = true;
        grid_->setCurrentCell(result.currentRow, std::max(grid_->currentColumn(), 1));
        restoringCell_ = false;
        grid_->setFocus();
    }
    // A refusal naming an object sends focus to the child with that object name, if one exists.
    if (!result.outcome.focus().isEmpty())
        if (auto* target = findChild<QWidget*>(result.outcome.focus())) enterField(target);
}
