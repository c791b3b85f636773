#include "orders/receiving/shouyifrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "members/cards/memberquicksearch.h"
#include "orders/photos/receivingphotos.h"
#include "orders/receiving/jiagefangshifrm.h"
#include "orders/receiving/jiangefrm.h"
#include "orders/receiving/receiptticket.h"
#include "orders/receiving/receivinggrid.h"
#include "orders/receiving/receivinggridmodel.h"
#include "orders/receiving/receivingsave.h"
#include "orders/receiving/walkincustomers.h"
#include "platform/camera/shutter.h"
#include "platform/camera/systemcamera.h"
#include "platform/db/boundquerymodel.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/focusreason.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/screenarea.h"
#include "shell/common/cameralabel.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/printsettings.h"
#include "shell/common/shopevents.h"
#include "shell/settings/popupsettings.h"
#include "shell/settings/quickreceivepresets.h"
#include "shell/settings/ticketsettings.h"

namespace {

// Below the main window's tool bar, at the left edge of the screen.
const QPoint kPlace(0, 80);

const QString kPickHint = QStringLiteral("从设置好的信息里选择请用鼠标双击，直接打字用鼠标单击。");
const QString kAsk = QStringLiteral("询问");
const QString kNote = QStringLiteral("提示");

QLineEdit* edit(const char* name, QWidget* parent, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

QLineEdit* hiddenEdit(const char* name, QWidget* parent) {
    QLineEdit* e = edit(name, parent, true);
    e->hide();
    return e;
}

// A small group box around one control, captioned as on the desk.
QGroupBox* boxed(const QString& caption, QWidget* inside, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(inside);
    return box;
}

QLabel* numberLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: red"));
    label->setMinimumWidth(110);
    return label;
}

GridColumn textColumn(const QString& field) {
    return {field, field, GridColumn::Kind::Text, GridColumn::Footer::None, {}, false};
}

// Clicks on a radio group's items (not changes made by the program).
void onItemClicked(RadioGroup* group, QObject* context, const std::function<void(int)>& slot) {
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons[i], &QRadioButton::clicked, context, [slot, i] { slot(i); });
}

// A label that runs its action when clicked (Label10, with the hand cursor).
class ClickLabel final : public QLabel {
  public:
    ClickLabel(const QString& text, std::function<void()> clicked, QWidget* parent)
        : QLabel(text, parent), clicked_(std::move(clicked)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (clicked_) clicked_();
    }

  private:
    std::function<void()> clicked_;
};

const QString kCameraHint = QStringLiteral(
    "请您先把摄像头正确安装到电脑上，然后再打开软件，软件需要识别摄像头，先打开软件后安装摄像头无法显示图像！");

}  // namespace

Tshouyi::Tshouyi(Context& context, FormCatalog& catalog, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      catalog_(catalog),
      desk_(context),
      pickers_(context, catalog, *this),
      enter_(new EnterFocusChain(this)) {
    setObjectName(QStringLiteral("shouyi"));
    setWindowTitle(QStringLiteral("收件"));

    auto* customerColumn = new QVBoxLayout;
    buildCustomer(customerColumn);
    buildSearches();
    customerColumn->addWidget(memberSearch_);
    customerColumn->addWidget(walkInSearch_);
    customerColumn->addWidget(memberResults_, 1);
    customerColumn->addWidget(walkInResults_, 1);
    // Room the search results take when they show.
    customerColumn->addStretch();
    // Hidden from the start, so the window's first size is that of the desk at rest.
    walkInSearch_->hide();
    memberResults_->hide();
    walkInResults_->hide();

    auto* mainColumn = new QVBoxLayout;
    mainColumn->addWidget(buildOrder());
    mainColumn->addWidget(buildEntry());
    mainColumn->addWidget(buildQuickPrices());

    // The controls keep their own height; the line grid below them takes the rest, and
    // the customer column runs down beside both.
    auto* controls = new QWidget(this);
    controls->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* top = new QHBoxLayout(controls);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(mainColumn, 1);
    top->addWidget(buildCamera(), 0, Qt::AlignTop);

    auto* deskColumn = new QVBoxLayout;
    deskColumn->addWidget(controls);
    QWidget* gridArea = buildGridArea();
    gridArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    deskColumn->addWidget(gridArea, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(customerColumn);
    layout->addLayout(deskColumn, 1);

    // Scratch values of the ticket and the desk's work, never shown.
    for (const char* name : {"Edit20", "Edit22", "Edit23", "Edit24", "Edit27", "Edit28", "Edit29"})
        hiddenEdit(name, this);

    connectEntryOrder();
    ScreenArea::fill(*this, kPlace);
}

Tshouyi::~Tshouyi() {
    // The grid shows the desk's lines: it goes before the desk does, not with the
    // other child widgets after it.
    delete grid_;
    delete gridModel_;
}

void Tshouyi::buildCustomer(QLayout* into) {
    customerKind_ = new RadioGroup(QStringLiteral("顾客类型"),
                                   {QStringLiteral("会员"), QStringLiteral("散客")}, this);
    customerKind_->setObjectName(QStringLiteral("RzRadioGroup1"));
    onItemClicked(customerKind_, this, [this](int i) { customerKindClicked(i); });
    into->addWidget(customerKind_);

    memberGroup_ = new QGroupBox(QStringLiteral("会员信息"), this);
    memberGroup_->setObjectName(QStringLiteral("GroupBox1"));
    card_ = edit("Edit1", memberGroup_);
    memberName_ = edit("Edit2", memberGroup_);
    memberPhone_ = edit("Edit6", memberGroup_);
    address_ = edit("Edit17", memberGroup_, true);
    memberType_ = edit("Edit18", memberGroup_, true);
    balance_ = hiddenEdit("Edit3", memberGroup_);
    QLineEdit* password = hiddenEdit("Edit5", memberGroup_);
    password->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(QStringLiteral("密码"), memberGroup_);
    passwordLabel->setObjectName(QStringLiteral("Label9"));
    passwordLabel->hide();
    auto* memberForm = new QGridLayout(memberGroup_);
    memberForm->addWidget(new QLabel(QStringLiteral("卡号"), memberGroup_), 0, 0);
    memberForm->addWidget(card_, 0, 1);
    auto* cardNote = new QLabel(QStringLiteral("刷卡或输入卡号后回车！"), memberGroup_);
    cardNote->setStyleSheet(QStringLiteral("color: blue"));
    memberForm->addWidget(cardNote, 1, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("姓名"), memberGroup_), 2, 0);
    memberForm->addWidget(memberName_, 2, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("电话"), memberGroup_), 3, 0);
    memberForm->addWidget(memberPhone_, 3, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("地址"), memberGroup_), 4, 0);
    memberForm->addWidget(address_, 4, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("会员类型"), memberGroup_), 5, 0);
    memberForm->addWidget(memberType_, 5, 1);
    into->addWidget(memberGroup_);

    balanceAfter_ = edit("Edit26", this, true);
    into->addWidget(boxed(QStringLiteral("卡内余额"), balanceAfter_, this));

    walkInGroup_ = new QGroupBox(QStringLiteral("散客信息"), this);
    walkInGroup_->setObjectName(QStringLiteral("GroupBox2"));
    walkInName_ = edit("Edit7", walkInGroup_);
    walkInPhone_ = edit("Edit9", walkInGroup_);
    cameraLabel_ = new QLabel(walkInGroup_);
    cameraLabel_->setObjectName(QStringLiteral("Label7"));
    auto* walkInForm = new QGridLayout(walkInGroup_);
    walkInForm->addWidget(new QLabel(QStringLiteral("姓名"), walkInGroup_), 0, 0);
    walkInForm->addWidget(walkInName_, 0, 1);
    walkInForm->addWidget(new QLabel(QStringLiteral("电话"), walkInGroup_), 1, 0);
    walkInForm->addWidget(walkInPhone_, 1, 1);
    walkInForm->addWidget(cameraLabel_, 2, 0, 1, 2);
    into->addWidget(walkInGroup_);
}

QWidget* Tshouyi::buildOrder() {
    auto* order = new QWidget(this);
    auto* row = new QHBoxLayout(order);
    row->setContentsMargins(0, 0, 0, 0);

    receiptNumber_ = numberLabel("Label8", order);
    serialNumber_ = numberLabel("Label4", order);
    total_ = edit("Edit4", order, true);
    points_ = edit("Edit30", order, true);
    auto* numbers = new QVBoxLayout;
    numbers->addWidget(boxed(QStringLiteral("收件单号"), receiptNumber_, order));
    numbers->addWidget(boxed(QStringLiteral("流水号"), serialNumber_, order));
    auto* sums = new QVBoxLayout;
    sums->addWidget(boxed(QStringLiteral("合计金额"), total_, order));
    sums->addWidget(boxed(QStringLiteral("合计积分"), points_, order));
    row->addLayout(numbers);
    row->addLayout(sums);

    payment_ = new RadioGroup(QStringLiteral("付款情况"),
                              {QStringLiteral("已付款"), QStringLiteral("未付款")}, order);
    payment_->setObjectName(QStringLiteral("RzRadioGroup2"));
    onItemClicked(payment_, this, [this](int i) { desk_.setPaid(i == 0); });
    pickupKind_ =
        new RadioGroup(QString(), {QStringLiteral("正常取件"), QStringLiteral("即时取件")}, order);
    pickupKind_->setObjectName(QStringLiteral("RadioGroup1"));
    pickupKind_->setToolTip(QStringLiteral(
        "正常取件意思是收取物品后，经过几天的处理，然后通过付件流程把处理好的物品交付给顾客。而即时取件意思是当时收取物品当时处理，处理后马上交付给顾客，不用进行付件流程。"));
    onItemClicked(pickupKind_, this, [this](int i) { desk_.setInstantPickup(i == 1); });
    row->addWidget(payment_);
    row->addWidget(pickupKind_);

    // The receiving-date group is laid out by hand: its height and the picker's top
    // follow whether the preview button shows below it.
    receivingGroup_ = new QGroupBox(QStringLiteral("收件日期"), order);
    receivingGroup_->setObjectName(QStringLiteral("GroupBox18"));
    receivingGroup_->setFixedWidth(150);
    receivingDate_ = new QDateEdit(receivingGroup_);
    receivingDate_->setObjectName(QStringLiteral("DateTimePicker2"));
    receivingDate_->setCalendarPopup(true);
    receivingDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    receivingDate_->setGeometry(8, 21, 134, receivingDate_->sizeHint().height());
    connect(receivingDate_, &QDateEdit::userDateChanged, this, [this](const QDate& date) {
        guarded(context_.prompt, [this, date] {
            desk_.setReceivingDate(date);
            pickupDate_->setDate(desk_.expectedPickupDate());
        });
    });
    previewOff_ = formButton(QStringLiteral("BitBtn14"), QStringLiteral("关闭打印预览"), order);
    connect(previewOff_, &QPushButton::clicked, this, &Tshouyi::switchPreviewOff);
    pickupDate_ = new QDateEdit(order);
    pickupDate_->setObjectName(QStringLiteral("DateTimePicker1"));
    pickupDate_->setCalendarPopup(true);
    pickupDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* dates = new QVBoxLayout;
    dates->addWidget(receivingGroup_);
    dates->addWidget(previewOff_);
    dates->addWidget(boxed(QStringLiteral("预计取件日期"), pickupDate_, order));
    row->addLayout(dates);

    auto* interval = formButton(QStringLiteral("BitBtn6"), QStringLiteral("设置时间间隔"), order);
    interval->setToolTip(QStringLiteral("设置取件时间间隔"));
    connect(interval, &QPushButton::clicked, this, &Tshouyi::setPickupInterval);
    auto* help =
        formButton(QStringLiteral("SpeedButton2"), QStringLiteral("关于牌号的说明"), order);
    connect(help, &QPushButton::clicked, this, &Tshouyi::showTagHelp);
    auto* save = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), order);
    auto* reprint = formButton(QStringLiteral("BitBtn5"), QStringLiteral("补打小票"), order);
    connect(save, &QPushButton::clicked, this, &Tshouyi::save);
    connect(reprint, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { ReceiptTicket(context_).reprint(); }));
    auto* exit = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), order);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto* commands = new QGridLayout;
    commands->addWidget(save, 0, 0);
    commands->addWidget(reprint, 0, 1);
    commands->addWidget(interval, 1, 0);
    commands->addWidget(help, 1, 1);
    commands->addWidget(exit, 2, 0, 1, 2);
    row->addLayout(commands);
    row->addStretch();
    return order;
}

QWidget* Tshouyi::buildEntry() {
    auto* entry = new QGroupBox(this);
    entry->setObjectName(QStringLiteral("GroupBox8"));
    auto* grid = new QGridLayout(entry);
    grid->setContentsMargins(4, 2, 4, 4);

    service_ = edit("Edit16", entry);
    item_ = edit("Edit10", entry);
    colour_ = edit("Edit11", entry);
    brand_ = edit("Edit15", entry);
    remarks_ = edit("Edit13", entry);
    accessories_ = edit("Edit21", entry);
    tag_ = edit("Edit14", entry);
    for (QLineEdit* e : {service_, item_, colour_, brand_, remarks_, accessories_, tag_}) {
        e->setToolTip(kPickHint);
        e->installEventFilter(this);
    }
    service_->setToolTip(kPickHint +
                         QStringLiteral("可在服务项目栏里输入“快捷编号”后回车，快速录入！"));
    salesperson_ = new QComboBox(entry);
    salesperson_->setObjectName(QStringLiteral("ComboBox3"));
    price_ = edit("Edit12", entry);
    discount_ = new QComboBox(entry);
    discount_->setObjectName(QStringLiteral("ComboBox2"));
    discount_->setEditable(true);
    discount_->setInsertPolicy(QComboBox::NoInsert);
    quantity_ = new QSpinBox(entry);
    quantity_->setObjectName(QStringLiteral("AdvSpinEdit1"));
    quantity_->setRange(-9999, 99999);
    quantity_->setValue(1);

    const QList<std::pair<QString, QWidget*>> fields = {
        {QStringLiteral("服务项目(双击)"), service_},
        {QStringLiteral("物品名称(双击)"), item_},
        {QStringLiteral("颜色(双击)"), colour_},
        {QStringLiteral("品牌(双击)"), brand_},
        {QStringLiteral("备注/瑕疵(双击)"), remarks_},
        {QStringLiteral("附件(双击)"), accessories_},
        {QStringLiteral("牌号(双击)"), tag_},
        {QStringLiteral("业务员(选择)"), salesperson_},
        {QStringLiteral("折前价格"), price_},
        {QStringLiteral("折扣"), discount_},
        {QStringLiteral("数量"), quantity_},
    };
    for (int i = 0; i < fields.size(); ++i)
        grid->addWidget(boxed(fields[i].first, fields[i].second, entry), i / 6, i % 6);

    addButton_ = formButton(QStringLiteral("BitBtn2"), QStringLiteral("添加到收件单"), entry);
    addButton_->setToolTip(QStringLiteral("添加到收件单的同时保存一张照片!"));
    connect(addButton_, &QPushButton::clicked, this, &Tshouyi::addLine);
    auto* deleteButton = formButton(QStringLiteral("BitBtn4"), QStringLiteral("删除选中行"), entry);
    connect(deleteButton, &QPushButton::clicked, this, &Tshouyi::deleteCurrentLine);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton_);
    buttons->addWidget(deleteButton);
    grid->addLayout(buttons, 1, 5);
    return entry;
}

QWidget* Tshouyi::buildQuickPrices() {
    auto* group = new QGroupBox(QStringLiteral("常用快捷操作"), this);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(4, 2, 4, 4);
    for (int n = 1; n <= QuickReceivePresets::kCount; ++n) {
        auto* button = formButton(QStringLiteral("BitBtn%1").arg(14 + n),
                                  QStringLiteral("%1元").arg(5 * n), group);
        connect(button, &QPushButton::clicked, this, [this, n] { quickPrice(n); });
        grid->addWidget(button, (n - 1) / 5, (n - 1) % 5);
        quickPrices_ << button;
    }
    return group;
}

QWidget* Tshouyi::buildGridArea() {
    auto* area = new QWidget(this);
    auto* stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // Row 0 of the grid: the title over the line columns, with the quick code and the
    // photo and price-method buttons on it.
    auto* titleRow = new QWidget(area);
    titleRow->setObjectName(QStringLiteral("gridTitleRow"));
    titleRow->setFixedHeight(30);
    titleRow->setAutoFillBackground(true);
    titleRow->setStyleSheet(QStringLiteral("#gridTitleRow { background-color: #A6CAF0; }"));
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(4, 1, 4, 1);
    auto* codeLabel = new QLabel(QStringLiteral("可输入“快捷编号”后回车，快速录入！"), titleRow);
    quickCode_ = edit("Edit25", titleRow);
    quickCode_->setFixedWidth(90);
    auto* title = new QLabel(QStringLiteral("收    件    单"), titleRow);
    title->setObjectName(QStringLiteral("gridTitle"));
    title->setFont(QFont(QStringLiteral("黑体"), 20));
    title->setStyleSheet(QStringLiteral("color: blue"));
    auto* retake = formButton(QStringLiteral("BitBtn8"), QStringLiteral("补拍照片"), titleRow);
    connect(retake, &QPushButton::clicked, this, &Tshouyi::retakePhoto);
    auto* method =
        formButton(QStringLiteral("BitBtn7"), QStringLiteral("设置价格计算方式"), titleRow);
    method->setToolTip(QStringLiteral("可以设置为：四舍五入或者直接去掉小数！"));
    connect(method, &QPushButton::clicked, this, &Tshouyi::setPriceMethod);
    titleLayout->addWidget(codeLabel);
    titleLayout->addWidget(quickCode_);
    titleLayout->addStretch();
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    titleLayout->addWidget(retake);
    titleLayout->addWidget(method);
    stack->addWidget(titleRow);

    auto* popup = new QMenu(this);
    QAction* remove = popup->addAction(QStringLiteral("删除当前行"));
    remove->setObjectName(QStringLiteral("N1"));
    connect(remove, &QAction::triggered, this, &Tshouyi::deleteCurrentLine);
    popup->addSeparator();
    QAction* photo = popup->addAction(QStringLiteral("补拍照片"));
    photo->setObjectName(QStringLiteral("N3"));
    connect(photo, &QAction::triggered, retake, &QPushButton::click);

    gridModel_ = new ReceivingGridModel(
        desk_.lines(),
        [this](int row, int column, const QString& text) { cellEdited(row, column, text); }, this);
    grid_ = new ReceivingGrid(gridModel_, popup, area);
    connect(grid_, &ReceivingGrid::cellSelected, this, &Tshouyi::cellSelected);
    stack->addWidget(grid_, 1);
    return area;
}

void Tshouyi::buildSearches() {
    memberSearch_ = new QGroupBox(QStringLiteral("模糊查找会员"), this);
    memberSearch_->setObjectName(QStringLiteral("GroupBox4"));
    memberText_ = edit("Edit8", memberSearch_);
    memberText_->installEventFilter(this);
    auto* m = new QGridLayout(memberSearch_);
    m->addWidget(new QLabel(QStringLiteral("会员卡号、会员姓名、联系电话"), memberSearch_), 0, 0, 1,
                 2);
    m->addWidget(new QLabel(QStringLiteral("包含"), memberSearch_), 1, 0);
    m->addWidget(memberText_, 1, 1);
    connect(memberText_, &QLineEdit::textChanged, this, &Tshouyi::memberSearchChanged);

    memberResults_ = new QGroupBox(QStringLiteral("请双击选中的会员"), this);
    memberResults_->setObjectName(QStringLiteral("GroupBox5"));
    memberGrid_ = new FooterGrid(
        context_.db, context_.prompt,
        {textColumn(QStringLiteral("会员卡号")), textColumn(QStringLiteral("会员姓名")),
         textColumn(QStringLiteral("联系电话"))},
        memberResults_);
    memberGrid_->setObjectName(QStringLiteral("DBGridEh5"));
    memberGrid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memberGrid_->view()->installEventFilter(this);
    connect(memberGrid_, &FooterGrid::rowActivated, this, &Tshouyi::pickSearchedMember);
    auto* closeMembers =
        formButton(QStringLiteral("BitBtn10"), QStringLiteral("关闭"), memberResults_);
    connect(closeMembers, &QPushButton::clicked, memberResults_, &QWidget::hide);
    auto* mr = new QVBoxLayout(memberResults_);
    mr->addWidget(memberGrid_, 1);
    mr->addWidget(closeMembers);

    walkInSearch_ = new QGroupBox(QStringLiteral("模糊查找散客"), this);
    walkInSearch_->setObjectName(QStringLiteral("GroupBox19"));
    walkInText_ = edit("Edit19", walkInSearch_);
    walkInText_->installEventFilter(this);
    auto* w = new QGridLayout(walkInSearch_);
    w->addWidget(new QLabel(QStringLiteral("顾客姓名、联系电话"), walkInSearch_), 0, 0, 1, 2);
    w->addWidget(new QLabel(QStringLiteral("包含"), walkInSearch_), 1, 0);
    w->addWidget(walkInText_, 1, 1);
    connect(walkInText_, &QLineEdit::textChanged, this, &Tshouyi::walkInSearchChanged);

    walkInResults_ = new QGroupBox(QStringLiteral("请双击选中的散客"), this);
    walkInResults_->setObjectName(QStringLiteral("GroupBox20"));
    walkInGrid_ = new FooterGrid(
        context_.db, context_.prompt,
        {textColumn(QStringLiteral("顾客姓名")), textColumn(QStringLiteral("联系电话"))},
        walkInResults_);
    walkInGrid_->setObjectName(QStringLiteral("DBGridEh1"));
    walkInGrid_->setSortable(false);
    walkInGrid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    walkInGrid_->view()->installEventFilter(this);
    connect(walkInGrid_, &FooterGrid::rowActivated, this, &Tshouyi::pickSearchedWalkIn);
    auto* closeWalkIns =
        formButton(QStringLiteral("BitBtn11"), QStringLiteral("关闭"), walkInResults_);
    connect(closeWalkIns, &QPushButton::clicked, walkInResults_, &QWidget::hide);
    auto* wr = new QVBoxLayout(walkInResults_);
    wr->addWidget(walkInGrid_, 1);
    wr->addWidget(closeWalkIns);
}

void Tshouyi::connectEntryOrder() {
    enter_->chain({service_, item_, colour_, brand_, remarks_, accessories_, tag_, salesperson_,
                   price_, discount_, quantity_});
    enter_->press(quantity_, addButton_);
    connect(salesperson_, &QComboBox::activated, price_, [this] { price_->setFocus(); });
    connect(discount_, &QComboBox::activated, quantity_, [this] { quantity_->setFocus(); });
    enter_->onEnter(card_, [this] { run([this] { return desk_.enterCard(); }); });
    enter_->onEnter(walkInName_, [this] { run([this] { return desk_.walkInNameEntered(); }); });
    enter_->onEnter(walkInPhone_, [this] { run([this] { return desk_.walkInPhoneEntered(); }); });
    enter_->onEnter(quickCode_, [this] { quickCodeEntered(); });
    enter_->onEnter(memberText_, [this] {
        if (memberResults_->isVisible()) memberGrid_->view()->setFocus();
    });
    enter_->onEnter(walkInText_, [this] {
        if (walkInResults_->isVisible()) walkInGrid_->view()->setFocus();
    });
    // The quick code is kept trimmed as it is typed.
    connect(quickCode_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.trimmed()) quickCode_->setText(text.trimmed());
    });
}

bool Tshouyi::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (watched == service_ || watched == item_ || watched == colour_ ||
                watched == brand_ || watched == remarks_ || watched == accessories_ ||
                watched == tag_) {
                guarded(context_.prompt, [this, watched] { pickFor(watched); });
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            if (watched == service_) desk_.setEntryField(QStringLiteral("16"));
            break;
        case QEvent::FocusIn:
            // Entering a search field starts the search over with everything listed;
            // the desk coming back after a box or another window keeps what was typed.
            if (!focusMovedWithinWindow(*static_cast<QFocusEvent*>(event))) break;
            if (watched == memberText_) memberText_->clear();
            if (watched == walkInText_) walkInText_->clear();
            break;
        case QEvent::FocusOut: {
            // Leaving for another field of the desk, not for a picker or a message box.
            if ((watched == service_ || watched == item_) &&
                focusMovedWithinWindow(*static_cast<QFocusEvent*>(event)))
                leftPriceField(watched->objectName());
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
            if (watched == memberGrid_->view()) {
                pickSearchedMember();
                return true;
            }
            if (watched == walkInGrid_->view()) {
                pickSearchedWalkIn();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- state in and out

void Tshouyi::pull() {
    ReceivingDesk::Customer& c = desk_.customer();
    c.kind = customerKind_->itemIndex() == 1 ? ReceivingDesk::CustomerKind::WalkIn
                                             : ReceivingDesk::CustomerKind::Member;
    c.card = card_->text();
    c.name = memberName_->text();
    c.phone = memberPhone_->text();
    c.address = address_->text();
    c.type = memberType_->text();
    c.balance = balance_->text();
    c.balanceAfter = balanceAfter_->text();
    c.walkInName = walkInName_->text();
    c.walkInPhone = walkInPhone_->text();

    ReceivingDesk::Entry& e = desk_.entry();
    e.service = service_->text();
    e.item = item_->text();
    e.colour = colour_->text();
    e.brand = brand_->text();
    e.remarks = remarks_->text();
    e.accessories = accessories_->text();
    e.tag = tag_->text();
    e.price = price_->text();
    e.discount = discount_->currentText();
    e.salesperson = salesperson_->currentText();
    e.quantity = quantity_->cleanText();
    e.quickCode = quickCode_->text();

    desk_.setPaid(payment_->itemIndex() != 1);
    desk_.setInstantPickup(pickupKind_->itemIndex() == 1);
}

void Tshouyi::push() {
    const ReceivingDesk::Customer& c = desk_.customer();
    const bool walkIn = c.kind == ReceivingDesk::CustomerKind::WalkIn;
    customerKind_->setItemIndex(walkIn ? 1 : 0);
    memberGroup_->setEnabled(!walkIn);
    walkInGroup_->setEnabled(walkIn);
    card_->setText(c.card);
    memberName_->setText(c.name);
    memberPhone_->setText(c.phone);
    address_->setText(c.address);
    memberType_->setText(c.type);
    balance_->setText(c.balance);
    balanceAfter_->setText(c.balanceAfter);
    walkInName_->setText(c.walkInName);
    walkInPhone_->setText(c.walkInPhone);

    const ReceivingDesk::Entry& e = desk_.entry();
    service_->setText(e.service);
    item_->setText(e.item);
    colour_->setText(e.colour);
    brand_->setText(e.brand);
    remarks_->setText(e.remarks);
    accessories_->setText(e.accessories);
    tag_->setText(e.tag);
    price_->setText(e.price);
    discount_->setEditText(e.discount);
    salesperson_->setCurrentIndex(salesperson_->findText(e.salesperson));
    quantity_->setValue(e.quantity.toInt());
    quickCode_->setText(e.quickCode);

    payment_->setItemIndex(desk_.paid() ? 0 : 1);
    pickupKind_->setItemIndex(desk_.instantPickup() ? 1 : 0);
    {
        const QSignalBlocker blocker(receivingDate_);
        receivingDate_->setDate(desk_.receivingDate());
    }
    pickupDate_->setDate(desk_.expectedPickupDate());
    receiptNumber_->setText(desk_.receiptNumber());
    serialNumber_->setText(desk_.serialNumber());
    showLinesAndTotals();
}

void Tshouyi::showLinesAndTotals() {
    gridModel_->refresh();
    total_->setText(desk_.total());
    points_->setText(desk_.points());
    balanceAfter_->setText(desk_.customer().balanceAfter);
}

void Tshouyi::focusOn(const QString& objectName) {
    if (objectName.isEmpty()) return;
    if (auto* target = findChild<QWidget*>(objectName)) target->setFocus();
}

void Tshouyi::run(const std::function<QString()>& call) {
    guarded(context_.prompt, [this, &call] {
        pull();
        const QString focus = call();
        push();
        focusOn(focus);
    });
}

// ---- show and close

void Tshouyi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // The screen may have changed, and the window system's frame is known now.
        ScreenArea::fill(*this, kPlace);
        reset();
        startCamera();
    }
}

void Tshouyi::reset() {
    guarded(context_.prompt, [this] {
        const QString focus = desk_.reset();
        const QStringList captions = desk_.quickPriceCaptions();
        for (int i = 0; i < quickPrices_.size(); ++i) quickPrices_[i]->setText(captions.value(i));
        CameraLabel::apply(*cameraLabel_, context_.settings.flag(TicketSettings::kCamera));
        placeReceivingDate(desk_.previewOn());

        const QList<int> widths = desk_.columnWidths();
        for (int column = 0; column < widths.size(); ++column)
            if (column != ReceivingLines::Photo) grid_->setColumnWidth(column, widths[column]);
        grid_->setColumnHidden(ReceivingLines::Photo, true);

        {
            const QSignalBlocker s(salesperson_);
            salesperson_->clear();
            salesperson_->addItems(desk_.salespeople());
        }
        {
            const QSignalBlocker d(discount_);
            discount_->clear();
            discount_->addItems(ReceivingDesk::discounts());
        }
        {
            const QSignalBlocker m(memberText_);
            const QSignalBlocker w(walkInText_);
            memberText_->clear();
            walkInText_->clear();
        }
        memberSearch_->show();
        walkInSearch_->hide();
        memberResults_->hide();
        walkInResults_->hide();
        push();
        receivingDate_->setEnabled(desk_.receivingDateEnabled());
        focusOn(focus);
    });
}

void Tshouyi::closeEvent(QCloseEvent* event) {
    QList<int> widths;
    for (int column = 0; column < ReceivingLines::kColumns; ++column)
        widths << grid_->columnWidth(column);
    guarded(context_.prompt, [this, &widths] {
        pull();
        desk_.closeSettings(widths);
    });
    event->accept();  // hidden, not freed: the desk lives for the whole run
}

void Tshouyi::placeReceivingDate(bool previewShown) {
    previewOff_->setVisible(previewShown);
    receivingGroup_->setFixedHeight(previewShown ? 47 : 77);
    receivingDate_->move(receivingDate_->x(), previewShown ? 21 : 33);
}

// ---- customer and lines

void Tshouyi::customerKindClicked(int index) {
    run([this, index] {
        const QString focus = desk_.setCustomerKind(
            index == 1 ? ReceivingDesk::CustomerKind::WalkIn : ReceivingDesk::CustomerKind::Member);
        memberSearch_->setVisible(index == 0);
        walkInSearch_->setVisible(index == 1);
        memberResults_->hide();
        walkInResults_->hide();
        return focus;
    });
}

void Tshouyi::addLine() {
    run([this] { return desk_.addLine(); });
}

void Tshouyi::save() {
    guarded(context_.prompt, [this] {
        pull();
        ReceivingSave::Result result;
        try {
            result = ReceivingSave(context_, desk_).run();
        } catch (...) {
            // A failed save keeps the desk; one that failed printing shows it emptied.
            push();
            throw;
        }
        push();
        if (result.currentRow >= 0)
            grid_->setCurrentIndex(
                grid_->model()->index(result.currentRow, ReceivingLines::Service));
        if (result.currentRow >= 0) grid_->setFocus();
        focusOn(result.focus);
    });
}

void Tshouyi::deleteCurrentLine() {
    const int row = grid_->currentIndex().row();
    if (row < 0) return;
    guarded(context_.prompt, [this, row] {
        pull();
        if (desk_.deleteLine(row)) push();
    });
}

void Tshouyi::cellSelected(int row, int column) {
    guarded(context_.prompt, [this, row, column] {
        desk_.selectCell(row, column);
        total_->setText(desk_.total());
        points_->setText(desk_.points());
        balanceAfter_->setText(desk_.customer().balanceAfter);
    });
}

void Tshouyi::cellEdited(int row, int column, const QString& text) {
    guarded(context_.prompt, [this, row, column, &text] {
        desk_.editCell(row, column, text);
        total_->setText(desk_.total());
    });
}

void Tshouyi::leftPriceField(const QString& field) {
    guarded(context_.prompt, [this, &field] {
        pull();
        desk_.takeCataloguePrice(field);
        price_->setText(desk_.entry().price);
    });
}

void Tshouyi::quickCodeEntered() {
    guarded(context_.prompt, [this] {
        pull();
        const bool found = desk_.enterQuickCode();
        push();
        if (!found) {
            quickCode_->setFocus();
            return;
        }
        // On to the salesperson, where the tag picker leaves it; each picker that
        // runs moves the focus on from there, and with none the next Enter goes on
        // through salesperson, price, discount and quantity.
        salesperson_->setFocus();
        pickers_.optional(PopupSettings::load(context_.settings));
    });
}

void Tshouyi::quickPrice(int n) {
    run([this, n] { return desk_.quickPrice(n); });
}

// ---- pickers

void Tshouyi::setPickedField(Field field, const QString& value) {
    switch (field) {
        case Field::Service:
            service_->setText(value);
            break;
        case Field::ItemName:
            item_->setText(value);
            break;
        case Field::Price:
            price_->setText(value);
            break;
        case Field::Colour:
            colour_->setText(value);
            break;
        case Field::Brand:
            brand_->setText(value);
            break;
        case Field::Remarks:
            remarks_->setText(value);
            break;
        case Field::Accessories:
            accessories_->setText(value);
            break;
        case Field::Tag:
            tag_->setText(value);
            break;
    }
}

QString Tshouyi::pickedService() const { return service_->text(); }

void Tshouyi::pickFor(QObject* field) {
    if (field == service_) {
        desk_.setEntryField(QStringLiteral("16"));
        pickers_.chain(PopupSettings::load(context_.settings));
        return;
    }
    const std::pair<QObject*, PickerKind> launchers[] = {{item_, PickerKind::ItemName},
                                                         {colour_, PickerKind::Colour},
                                                         {brand_, PickerKind::Brand},
                                                         {remarks_, PickerKind::Defects},
                                                         {accessories_, PickerKind::Accessories},
                                                         {tag_, PickerKind::Tag}};
    for (const auto& [edit, kind] : launchers)
        if (edit == field) pickers_.launch(kind);
}

void Tshouyi::pickerFinished(PickerKind kind) {
    // On to the next field once this one is filled, else back to it.
    const std::pair<QLineEdit*, QWidget*> steps[] = {
        {service_, colour_},      {item_, colour_},     {colour_, brand_},   {brand_, remarks_},
        {remarks_, accessories_}, {accessories_, tag_}, {tag_, salesperson_}};
    const auto& [field, next] = steps[static_cast<int>(kind)];
    (field->text().trimmed().isEmpty() ? static_cast<QWidget*>(field) : next)->setFocus();
}

// ---- searches

void Tshouyi::memberSearchChanged() {
    guarded(context_.prompt, [this] {
        const MemberQuickSearch::Statement s = MemberQuickSearch::statement(memberText_->text());
        memberGrid_->setStatement(s.sql, s.values);
        memberGrid_->view()->setColumnWidth(0, 70);
        memberGrid_->view()->setColumnWidth(1, 60);
        memberGrid_->view()->setColumnWidth(2, 85);
        memberResults_->show();
    });
}

void Tshouyi::walkInSearchChanged() {
    guarded(context_.prompt, [this] {
        const WalkInCustomers::Statement s = WalkInCustomers::search(walkInText_->text());
        walkInGrid_->setStatement(s.sql, s.values);
        walkInGrid_->view()->setColumnWidth(0, 65);
        walkInGrid_->view()->setColumnWidth(1, 120);
        walkInResults_->show();
    });
}

void Tshouyi::pickSearchedMember() {
    const int row = memberGrid_->currentRow();
    if (row < 0) return;
    run([this, row] {
        const QString focus =
            desk_.pickMember(CardHolder::fromRecord(memberGrid_->model()->record(row)));
        memberResults_->hide();
        memberSearch_->show();
        walkInSearch_->hide();
        return focus;
    });
}

void Tshouyi::pickSearchedWalkIn() {
    if (!walkInGrid_->hasCurrentRow()) return;
    const QString name = walkInGrid_->currentValue(QStringLiteral("顾客姓名")).toString();
    const QString phone = walkInGrid_->currentValue(QStringLiteral("联系电话")).toString();
    run([this, &name, &phone] {
        const QString focus = desk_.pickWalkIn(name, phone);
        walkInResults_->hide();
        return focus;
    });
}

// ---- desk settings and help

void Tshouyi::setPickupInterval() {
    guarded(context_.prompt, [this] {
        {
            Tjiange dialog(context_, this);
            dialog.exec();
        }
        desk_.setReceivingDate(receivingDate_->date());
        pickupDate_->setDate(desk_.expectedPickupDate());
    });
}

void Tshouyi::setPriceMethod() {
    guarded(context_.prompt, [this] {
        if (!context_.session.isAdministrator()) {
            context_.prompt.message(
                kNote, QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"),
                Prompt::Icon::Error);
            return;
        }
        const QString questions[] = {
            QStringLiteral(
                "价格计算方式可以设置为：1、正常计算；2、削去小数，保留整数；3、四舍五入，保留整数。请根据自己的实际情况选择。确实要修改价格计算方式吗？"),
            QStringLiteral(
                "价格计算方式可以设置为：1、正常计算；2、削去小数，保留整数；3、四舍五入，保留整数。请根据自己的实际情况选择。再次核对：确实要修改价格计算方式吗？"),
            QStringLiteral(
                "价格计算方式可以设置为：1、正常计算；2、削去小数，保留整数；3、四舍五入，保留整数。请根据自己的实际情况选择。为了防止错误操作，第三次进行核对：确实要修改价格计算方式吗？"),
        };
        for (const QString& question : questions)
            if (!context_.prompt.okCancel(kAsk, question, Prompt::Icon::Question)) return;
        Tjiagefangshi dialog(context_, this);
        dialog.exec();
    });
}

void Tshouyi::switchPreviewOff() {
    guarded(context_.prompt, [this] {
        if (!context_.prompt.okCancel(
                kAsk,
                QStringLiteral(
                    "您现在的打印模式是：预览后打印，建议您关闭预览直接打印，这样可以大大提高处理速度。关闭预览后，您可以在需要打印预览时到“系统设置”→“小票打印、拍照功能及店铺名称设置”里恢复打印预览。点\"确定\"关闭打印预览；点\"取消\"不关闭打印预览！"),
                Prompt::Icon::Question))
            return;
        context_.settings.setFlag(PrintSettings::kPreview, false);
        if (!context_.settings.save()) {
            context_.prompt.message(
                kNote,
                QStringLiteral(
                    "打印预览关闭失败，您可以到“系统设置”→“小票打印、拍照功能及店铺名称设置”里关闭打印预览！"),
                Prompt::Icon::Error);
            return;
        }
        context_.prompt.message(kNote, QStringLiteral("打印预览关闭成功！"),
                                Prompt::Icon::Information);
        placeReceivingDate(false);
    });
}

void Tshouyi::showTagHelp() {
    if (auto* help = catalog_.instance<QDialog>(QStringLiteral("paihaoshuoming"))) help->exec();
}

// ---- camera and photos

QWidget* Tshouyi::buildCamera() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* video = new QVideoWidget(column);
    video->setObjectName(QStringLiteral("VideoWindow1"));
    video->setFixedSize(197, 180);
    video->setToolTip(kCameraHint);
    video->setAutoFillBackground(true);
    QPalette black = video->palette();
    black.setColor(QPalette::Window, Qt::black);
    video->setPalette(black);
    videoWindow_ = video;
    auto* help = new ClickLabel(
        QStringLiteral("拍照图像不显示？"), [this] { showCameraHelp(); }, column);
    help->setObjectName(QStringLiteral("Label10"));
    layout->addWidget(video);
    layout->addWidget(help, 0, Qt::AlignHCenter);

    shutter_ = new Shutter(context_.paths.shareFile(QStringLiteral("sound/camera.wav")), this);
    setCamera(std::make_unique<SystemCamera>(video));
    desk_.setPhotoTaker([this](const QString& id) { photos_->take(id); });
    connect(&context_.events, &ShopEvents::cameraSwitched, this,
            [this](bool on) { CameraLabel::apply(*cameraLabel_, on); });
    return column;
}

void Tshouyi::setCamera(std::unique_ptr<Camera> camera) {
    // Stills still awaited from the old camera are dropped with it.
    photos_.reset();
    camera_ = std::move(camera);
    photos_ = std::make_unique<ReceivingPhotos>(context_, desk_.lines(), *camera_,
                                                [this] { shutter_->play(); });
}

void Tshouyi::startCamera() {
    // A missing or failing camera leaves the picture black and says nothing.
    try {
        if (camera_) camera_->start();
    } catch (const std::exception&) {
    }
}

void Tshouyi::retakePhoto() {
    const int row = grid_->currentIndex().row();
    guarded(context_.prompt, [this, row] {
        if (photos_) photos_->retake(row);
    });
}

void Tshouyi::showCameraHelp() {
    context_.prompt.message(kNote, kCameraHint, Prompt::Icon::Information);
}
