/*
 * Builds the customer record query window. It holds four radio groups for customer kind, payment
 * state, payment method and whether the item was taken, plus editable pick lists of services and
 * item names. It also has a date range with a date-mode group, two quick-search fields and an item
 * list of items that are not cancelled. The first show resets every choice, fills the pick lists
 * from the database and lists every item through an empty text search. search() collects the
 * widgets' indices and texts into RecordSearch::Criteria and lets RecordSearch::plan turn them
 * into a statement, columns to hide and a payment state, then applies all three.
 */
#include "reports/records/danlishifrm.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/daterangefields.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/radiogroup.h"
#include "reports/records/itemlist.h"
#include "reports/records/itemrows.h"
#include "reports/records/recordsearch.h"
#include "shell/common/context.h"

namespace {

// Creates a RadioGroup and gives it an object name, so each group can be found by that name.
RadioGroup* radioGroup(const QString& name, const QString& title, const QStringList& items,
                       QWidget* parent) {
    auto* group = new RadioGroup(title, items, parent);
    group->setObjectName(name);
    return group;
}

// An editable combo box, made so through makeEditable, at least 120 pixels wide, used for the
// service and item-name lists.
QComboBox* pickBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    makeEditable(box);
    box->setMinimumWidth(120);
    return box;
}

// Wraps one widget in a titled group box with a vertical layout.
QGroupBox* boxAround(const QString& title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

}  // namespace

Tdanlishi::Tdanlishi(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("danlishi"));
    setWindowTitle(caption());
    MdiChildren::withoutMaximise(this);
    MdiChildren::keepSize(this);
    resize(1032, 636);

    // "全部" is index 0 in each of the four filter groups, which is the index showEvent selects for
    // each of them.
    const QString all = QStringLiteral("全部");
    customerKind_ = radioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("顾客类型"),
                               {all, QStringLiteral("散客"), QStringLiteral("会员")}, this);
    paymentState_ = radioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("付款情况"),
                               {all, QStringLiteral("未付款"), QStringLiteral("已经付款")}, this);
    paymentMethod_ = radioGroup(QStringLiteral("RadioGroup5"), QStringLiteral("付款方式"),
                                {all, QStringLiteral("现金"), QStringLiteral("会员卡")}, this);
    taken_ = radioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("是否取走"),
                        {all, QStringLiteral("未取走"), QStringLiteral("已经取走")}, this);

    services_ = pickBox(QStringLiteral("ComboBox1"), this);
    itemNames_ = pickBox(QStringLiteral("ComboBox2"), this);
    auto* serviceBox = boxAround(QStringLiteral("服务项目条件"), services_, this);
    auto* itemBox = boxAround(QStringLiteral("物品名称条件"), itemNames_, this);
    auto* pickLists = new QVBoxLayout;
    pickLists->addWidget(serviceBox);
    pickLists->addWidget(itemBox);

    auto* dateBox = new QGroupBox(QStringLiteral("日期条件"), this);
    DateRangeFields::Setup dates;
    dates.arrangement = DateRangeFields::Arrangement::Column;
    dates_ = new DateRangeFields(dates, dateBox);
    // search() casts this group's index straight to RecordSearch::DateMode, so the order of these
    // three texts must match that enum's order.
    dateMode_ = radioGroup(QStringLiteral("RadioGroup4"), QString(),
                           {QStringLiteral("按收件日期查询"), QStringLiteral("按付件日期查询"),
                            QStringLiteral("按收/付件日期查询")},
                           dateBox);
    auto* dateLayout = new QGridLayout(dateBox);
    dateLayout->addWidget(dates_, 0, 0);
    dateLayout->addWidget(dateMode_, 0, 1);

    auto* searchButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("查询"), this);
    auto* excel = formButton(QStringLiteral("BitBtn3"), QStringLiteral("EXCEL"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(searchButton);
    buttons->addWidget(excel);
    buttons->addWidget(quit);

    auto* quickBox = new QGroupBox(QStringLiteral("快速查询"), this);
    orderNumber_ = new QLineEdit(quickBox);
    orderNumber_->setObjectName(QStringLiteral("Edit1"));
    partialText_ = new QLineEdit(quickBox);
    partialText_->setObjectName(QStringLiteral("Edit3"));
    auto* quickLayout = new QVBoxLayout(quickBox);
    quickLayout->addWidget(new QLabel(QStringLiteral("输入收件单号查询"), quickBox));
    quickLayout->addWidget(orderNumber_);
    quickLayout->addWidget(
        new QLabel(QStringLiteral("输入部分流水号、卡号、姓名、电话查询"), quickBox));
    quickLayout->addWidget(partialText_);

    auto* listBox = new QGroupBox(QStringLiteral("顾客消费记录（鼠标双击查看照片）"), this);
    // The notice above the list is drawn in blue through the label's WindowText palette colour.
    auto* warning = new QLabel(QStringLiteral("表格字体颜色为红色说明没有付款！"), listBox);
    warning->setObjectName(QStringLiteral("Label1"));
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    warning->setPalette(palette);
    ItemList::Options options;
    options.columns = ItemRows::recordQueryColumns();
    // Unlike Tchedanlishi, this list shows only items that are not cancelled.
    options.scope = ItemRows::Scope::NotCancelled;
    options.exportName = QStringLiteral("顾客收(付)件历史记录查询");
    items_ = new ItemList(context_, options, listBox);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* photo = popup->addAction(QStringLiteral("查看照片"));
    photo->setObjectName(QStringLiteral("N5"));
    items_->setContextMenu(popup);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(warning);
    listLayout->addWidget(items_, 1);

    auto* top = new QHBoxLayout;
    auto* radios = new QGridLayout;
    radios->addWidget(customerKind_, 0, 0);
    radios->addWidget(paymentState_, 0, 1);
    radios->addWidget(paymentMethod_, 1, 0);
    radios->addWidget(taken_, 1, 1);
    top->addLayout(radios);
    top->addLayout(pickLists);
    top->addWidget(dateBox);
    top->addLayout(buttons);
    top->addWidget(quickBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listBox, 1);

    connect(searchButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { search(); }));
    connect(excel, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { items_->exportGrid(); }));
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
    connect(photo, &QAction::triggered, this,
            guardedSlot(context_.prompt, [this] { items_->showPhoto(); }));
    items_->followQuickSearches(orderNumber_, partialText_);
    // Both groups call holdDateMode, so the date-mode rule is checked again whichever of the two
    // the operator clicks.
    connect(taken_, &RadioGroup::itemClicked, this, [this] { holdDateMode(); });
    connect(dateMode_, &RadioGroup::itemClicked, this, [this] { holdDateMode(); });
}

Tdanlishi::~Tdanlishi() = default;

void Tdanlishi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts over: a restore from minimised keeps the list.
    if (shown_) return;
    shown_ = true;
    MdiChildren::place(this, QPoint(0, 0));
    customerKind_->setItemIndex(0);
    paymentState_->setItemIndex(0);
    taken_->setItemIndex(0);
    // Index 2 starts the search on receiving or paying date.
    dateMode_->setItemIndex(2);
    paymentMethod_->setItemIndex(0);
    dates_->reset(context_.clock.today(), true);
    // Both pick lists are filled inside one guarded call, each from its own ItemRows::PickList.
    guarded(context_.prompt, [this] {
        fillPickList(services_, RecordSearch::firstService(),
                     static_cast<int>(ItemRows::PickList::Services));
        fillPickList(itemNames_, RecordSearch::firstItemName(),
                     static_cast<int>(ItemRows::PickList::ItemNames));
    });
    orderNumber_->clear();
    partialText_->clear();
    // Clearing empty fields changes nothing, so the list of every item comes here.
    guarded(context_.prompt, [this] { items_->searchText(QString()); });
}

// Rebuilds a pick list: it clears the box, puts `first` at index 0, appends ItemRows' distinct
// values and selects `first`. For example, the services list becomes RecordSearch::firstService()
// followed by every stored service. `list` arrives as an int and is cast back to
// ItemRows::PickList.
void Tdanlishi::fillPickList(QComboBox* box, const QString& first, int list) {
    box->clear();
    box->addItem(first);
    box->addItems(ItemRows::distinctValues(context_.db, static_cast<ItemRows::PickList>(list)));
    box->setCurrentIndex(0);
}

void Tdanlishi::holdDateMode() {
    // While "未取走" (index 1) is chosen, the date mode stays on "按收件日期查询". Choosing "按付件日期查询" then
    // snaps back to index 0, and choosing "未取走" resets the mode too.
    if (taken_->itemIndex() == 1) dateMode_->setItemIndex(0);
}

void Tdanlishi::search() {
    RecordSearch::Criteria criteria;
    criteria.customerKind = customerKind_->itemIndex();
    criteria.paymentState = paymentState_->itemIndex();
    criteria.paymentMethod = paymentMethod_->itemIndex();
    criteria.taken = taken_->itemIndex();
    // A negative index from the date-mode group becomes 0, the receiving-date mode, before the
    // cast.
    criteria.dateMode = static_cast<RecordSearch::DateMode>(std::max(0, dateMode_->itemIndex()));
    criteria.allDates = dates_->allDates();
    criteria.from = dates_->from();
    criteria.to = dates_->to();
    criteria.service = services_->currentText();
    criteria.itemName = itemNames_->currentText();
    const RecordSearch::Plan plan = RecordSearch::plan(criteria);
    FooterGrid* grid = items_->grid();
    // Each switched column is made visible again unless this plan hides it, so a column hidden by
    // an earlier search comes back.
    for (const QString& field : RecordSearch::switchedColumns())
        grid->setColumnVisible(field, !plan.hiddenColumns.contains(field));
    // The payment-state group is set to the state the plan returns, so the radio buttons show the
    // payment state the plan settled on.
    paymentState_->setItemIndex(plan.paymentState);
    items_->showRows(plan.statement);
}
