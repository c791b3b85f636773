/*
 * Builds every widget of the receiving desk into the members of ShouyiUi, so the form class can
 * reach them without looking them up. setupUi fills three areas: a left customer column (customer
 * kind, member and walk-in details, balance, the two fuzzy searches with their result grids), a
 * row of controls (order numbers and dates, the entry fields, the quick-price buttons, the camera
 * preview), and the line grid that takes the remaining height. Widgets carry object names given
 * here, which code such as focusOn uses to find them by name. Nothing is connected to the desk
 * here; only the close buttons of the result boxes and the photo menu entry are wired.
 */
#include "orders/receiving/shouyilayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "orders/receiving/receivinggrid.h"
#include "platform/camera/camerapreview.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/context.h"
#include "shell/settings/quickreceivepresets.h"

namespace {

// Tooltip shared by all seven picker edits in buildEntry; the service edit's tooltip is then
// replaced by this text plus the quick-code note.
const QString kPickHint = QStringLiteral("从设置好的信息里选择请用鼠标双击，直接打字用鼠标单击。");

// Every edit made here is a child of parent and carries an object name, so it can be found by name
// later even if no member keeps it.
QLineEdit* edit(const char* name, QWidget* parent, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

// A read-only edit that is never laid out or shown; the parent still owns it and deletes it with
// itself.
QLineEdit* hiddenEdit(const char* name, QWidget* parent) {
    QLineEdit* e = edit(name, parent, true);
    e->hide();
    return e;
}

// A small group box around one control, captioned as on the desk.
QGroupBox* boxed(const QString& caption, QWidget* inside, QWidget* parent) {
    // The tight margins keep each captioned box only slightly larger than the control it holds.
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(inside);
    return box;
}

// Used for the receipt number and serial number: bold, two points above the default size, red and
// centred, at least 110 pixels wide so longer numbers do not squeeze it.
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

// A plain text column whose title and field name are the same string, with no footer.
GridColumn textColumn(const QString& field) {
    return {field, field, GridColumn::Kind::Text, GridColumn::Footer::None, {}, false};
}

}  // namespace

// Only the cursor changes; a click does nothing unless clicked_ has been set.
ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

// The base handler runs first; the callback then fires on release of any mouse button and is
// skipped while clicked_ is empty.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (clicked_) clicked_();
}

// Shown as the tooltip of the preview window in buildCamera.
QString ShouyiUi::cameraHint() {
    return QStringLiteral(
        "请您先把摄像头正确安装到电脑上，然后再打开软件，软件需要识别摄像头，先打开软件后安装摄像头无法显示图像！");
}

// buildCustomer must run before the search widgets and results are added, so the customer column
// reads top to bottom: kind, member details, balance, walk-in details, searches, results.
void ShouyiUi::setupUi(QWidget* form, Context& context, ReceivingGridModel* gridModel) {
    auto* customerColumn = new QVBoxLayout;
    buildCustomer(form, customerColumn);
    buildSearches(form, context);
    customerColumn->addWidget(memberSearch);
    customerColumn->addWidget(walkInSearch);
    // The two result boxes get stretch 1 so that, once shown, they take the column's spare height
    // instead of the trailing stretch.
    customerColumn->addWidget(memberResults, 1);
    customerColumn->addWidget(walkInResults, 1);
    // Room the search results take when they show.
    customerColumn->addStretch();
    // Hidden from the start, so the window's first size is that of the desk at rest.
    walkInSearch->hide();
    // Only the member search box stays visible at start; the walk-in search and both result boxes
    // wait to be shown.
    memberResults->hide();
    walkInResults->hide();

    auto* mainColumn = new QVBoxLayout;
    mainColumn->addWidget(buildOrder(form));
    mainColumn->addWidget(buildEntry(form));
    mainColumn->addWidget(buildQuickPrices(form));

    // The controls keep their own height; the line grid below them takes the rest, and
    // the customer column runs down beside both.
    auto* controls = new QWidget(form);
    // A Maximum vertical policy lets the controls shrink but never grow beyond their hint, so
    // extra height goes to the grid area.
    controls->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* top = new QHBoxLayout(controls);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(mainColumn, 1);
    // Stretch 0 and top alignment keep the camera column at its fixed size in the top-right corner
    // while the main column takes any extra width.
    top->addWidget(buildCamera(form), 0, Qt::AlignTop);

    auto* deskColumn = new QVBoxLayout;
    deskColumn->addWidget(controls);
    QWidget* gridArea = buildGridArea(form, gridModel);
    gridArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    deskColumn->addWidget(gridArea, 1);

    // Passing form installs this layout on it; the customer column keeps its natural width and the
    // desk column takes the rest.
    auto* layout = new QHBoxLayout(form);
    layout->addLayout(customerColumn);
    layout->addLayout(deskColumn, 1);

    // Scratch values of the ticket and the desk's work, never shown.
    for (const char* name : {"Edit20", "Edit22", "Edit23", "Edit24", "Edit27", "Edit28", "Edit29"})
        hiddenEdit(name, form);
}

// The member group lays its fields out in a two-column grid; balance and walk-in details follow as
// separate boxes in the same column.
void ShouyiUi::buildCustomer(QWidget* form, QLayout* into) {
    customerKind = new RadioGroup(QStringLiteral("顾客类型"),
                                  {QStringLiteral("会员"), QStringLiteral("散客")}, form);
    customerKind->setObjectName(QStringLiteral("RzRadioGroup1"));
    into->addWidget(customerKind);

    memberGroup = new QGroupBox(QStringLiteral("会员信息"), form);
    memberGroup->setObjectName(QStringLiteral("GroupBox1"));
    card = edit("Edit1", memberGroup);
    memberName = edit("Edit2", memberGroup);
    memberPhone = edit("Edit6", memberGroup);
    address = edit("Edit17", memberGroup, true);
    memberType = edit("Edit18", memberGroup, true);
    // Edit3 holds the balance out of sight; the visible balance is the read-only Edit26 built
    // below.
    balance = hiddenEdit("Edit3", memberGroup);
    // No member keeps the password edit, so only its object name Edit5 reaches it; the password
    // echo mode masks its text whenever it is shown.
    QLineEdit* password = hiddenEdit("Edit5", memberGroup);
    password->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(QStringLiteral("密码"), memberGroup);
    passwordLabel->setObjectName(QStringLiteral("Label9"));
    passwordLabel->hide();
    // Rows 0 to 5 of label and field, except row 1, where the card hint sits under the card edit
    // in column 1.
    auto* memberForm = new QGridLayout(memberGroup);
    memberForm->addWidget(new QLabel(QStringLiteral("卡号"), memberGroup), 0, 0);
    memberForm->addWidget(card, 0, 1);
    auto* cardNote = new QLabel(QStringLiteral("刷卡或输入卡号后回车！"), memberGroup);
    cardNote->setStyleSheet(QStringLiteral("color: blue"));
    memberForm->addWidget(cardNote, 1, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("姓名"), memberGroup), 2, 0);
    memberForm->addWidget(memberName, 2, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("电话"), memberGroup), 3, 0);
    memberForm->addWidget(memberPhone, 3, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("地址"), memberGroup), 4, 0);
    memberForm->addWidget(address, 4, 1);
    memberForm->addWidget(new QLabel(QStringLiteral("会员类型"), memberGroup), 5, 0);
    memberForm->addWidget(memberType, 5, 1);
    into->addWidget(memberGroup);

    // Created on the form, then moved into the captioned box, because adding a widget to the box's
    // layout reparents it.
    balanceAfter = edit("Edit26", form, true);
    into->addWidget(boxed(QStringLiteral("卡内余额"), balanceAfter, form));

    walkInGroup = new QGroupBox(QStringLiteral("散客信息"), form);
    walkInGroup->setObjectName(QStringLiteral("GroupBox2"));
    walkInName = edit("Edit7", walkInGroup);
    walkInPhone = edit("Edit9", walkInGroup);
    // Left without text here and spans both columns of the walk-in grid under name and phone.
    cameraLabel = new QLabel(walkInGroup);
    cameraLabel->setObjectName(QStringLiteral("Label7"));
    auto* walkInForm = new QGridLayout(walkInGroup);
    walkInForm->addWidget(new QLabel(QStringLiteral("姓名"), walkInGroup), 0, 0);
    walkInForm->addWidget(walkInName, 0, 1);
    walkInForm->addWidget(new QLabel(QStringLiteral("电话"), walkInGroup), 1, 0);
    walkInForm->addWidget(walkInPhone, 1, 1);
    walkInForm->addWidget(cameraLabel, 2, 0, 1, 2);
    into->addWidget(walkInGroup);
}

// Each search has a text edit in a captioned box and a separate results box holding a FooterGrid
// over the context's database and prompt; the results boxes start hidden in setupUi.
void ShouyiUi::buildSearches(QWidget* form, Context& context) {
    memberSearch = new QGroupBox(QStringLiteral("模糊查找会员"), form);
    memberSearch->setObjectName(QStringLiteral("GroupBox4"));
    memberText = edit("Edit8", memberSearch);
    auto* m = new QGridLayout(memberSearch);
    m->addWidget(new QLabel(QStringLiteral("会员卡号、会员姓名、联系电话"), memberSearch), 0, 0, 1,
                 2);
    m->addWidget(new QLabel(QStringLiteral("包含"), memberSearch), 1, 0);
    m->addWidget(memberText, 1, 1);

    memberResults = new QGroupBox(QStringLiteral("请双击选中的会员"), form);
    memberResults->setObjectName(QStringLiteral("GroupBox5"));
    memberGrid = new FooterGrid(
        context.db, context.prompt,
        {textColumn(QStringLiteral("会员卡号")), textColumn(QStringLiteral("会员姓名")),
         textColumn(QStringLiteral("联系电话"))},
        memberResults);
    memberGrid->setObjectName(QStringLiteral("DBGridEh5"));
    // No edit triggers, so cells cannot be edited in place; the results caption asks for a double
    // click to pick a row.
    memberGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* closeMembers =
        formButton(QStringLiteral("BitBtn10"), QStringLiteral("关闭"), memberResults);
    // The close button hides its own results box directly; no form code runs on it.
    QObject::connect(closeMembers, &QPushButton::clicked, memberResults, &QWidget::hide);
    auto* mr = new QVBoxLayout(memberResults);
    mr->addWidget(memberGrid, 1);
    mr->addWidget(closeMembers);

    walkInSearch = new QGroupBox(QStringLiteral("模糊查找散客"), form);
    walkInSearch->setObjectName(QStringLiteral("GroupBox19"));
    walkInText = edit("Edit19", walkInSearch);
    auto* w = new QGridLayout(walkInSearch);
    w->addWidget(new QLabel(QStringLiteral("顾客姓名、联系电话"), walkInSearch), 0, 0, 1, 2);
    w->addWidget(new QLabel(QStringLiteral("包含"), walkInSearch), 1, 0);
    w->addWidget(walkInText, 1, 1);

    walkInResults = new QGroupBox(QStringLiteral("请双击选中的散客"), form);
    walkInResults->setObjectName(QStringLiteral("GroupBox20"));
    walkInGrid = new FooterGrid(
        context.db, context.prompt,
        {textColumn(QStringLiteral("顾客姓名")), textColumn(QStringLiteral("联系电话"))},
        walkInResults);
    walkInGrid->setObjectName(QStringLiteral("DBGridEh1"));
    // Sorting is turned off for the walk-in grid only; the member grid keeps whatever FooterGrid
    // defaults to.
    walkInGrid->setSortable(false);
    walkInGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* closeWalkIns =
        formButton(QStringLiteral("BitBtn11"), QStringLiteral("关闭"), walkInResults);
    QObject::connect(closeWalkIns, &QPushButton::clicked, walkInResults, &QWidget::hide);
    auto* wr = new QVBoxLayout(walkInResults);
    wr->addWidget(walkInGrid, 1);
    wr->addWidget(closeWalkIns);
}

// One horizontal row, left to right: receipt and serial numbers, total and points, payment and
// pickup-kind choices, the dates column and the command buttons.
QWidget* ShouyiUi::buildOrder(QWidget* form) {
    auto* order = new QWidget(form);
    auto* row = new QHBoxLayout(order);
    row->setContentsMargins(0, 0, 0, 0);

    receiptNumber = numberLabel("Label8", order);
    serialNumber = numberLabel("Label4", order);
    total = edit("Edit4", order, true);
    points = edit("Edit30", order, true);
    auto* numbers = new QVBoxLayout;
    numbers->addWidget(boxed(QStringLiteral("收件单号"), receiptNumber, order));
    numbers->addWidget(boxed(QStringLiteral("流水号"), serialNumber, order));
    auto* sums = new QVBoxLayout;
    sums->addWidget(boxed(QStringLiteral("合计金额"), total, order));
    sums->addWidget(boxed(QStringLiteral("合计积分"), points, order));
    row->addLayout(numbers);
    row->addLayout(sums);

    payment = new RadioGroup(QStringLiteral("付款情况"),
                             {QStringLiteral("已付款"), QStringLiteral("未付款")}, order);
    payment->setObjectName(QStringLiteral("RzRadioGroup2"));
    // An empty caption gives this radio group no title; the tooltip carries the explanation of the
    // two pickup kinds.
    pickupKind =
        new RadioGroup(QString(), {QStringLiteral("正常取件"), QStringLiteral("即时取件")}, order);
    pickupKind->setObjectName(QStringLiteral("RadioGroup1"));
    pickupKind->setToolTip(QStringLiteral(
        "正常取件意思是收取物品后，经过几天的处理，然后通过付件流程把处理好的物品交付给顾客。而即时取件意思是当时收取物品当时处理，处理后马上交付给顾客，不用进行付件流程。"));
    row->addWidget(payment);
    row->addWidget(pickupKind);

    // The receiving-date group is laid out by hand: its height and the picker's top
    // follow whether the preview button shows below it.
    receivingGroup = new QGroupBox(QStringLiteral("收件日期"), order);
    receivingGroup->setObjectName(QStringLiteral("GroupBox18"));
    // The fixed width of 150 pairs with the picker geometry below: x 8 plus width 134 leaves 8
    // pixels on each side.
    receivingGroup->setFixedWidth(150);
    receivingDate = datePicker(QStringLiteral("DateTimePicker2"), receivingGroup);
    // The group has no layout, so the picker is placed by hand at y 21, below the group caption,
    // with the picker's own preferred height.
    receivingDate->setGeometry(8, 21, 134, receivingDate->sizeHint().height());
    // The preview button sits straight under the receiving-date group in the same column, which is
    // why that group's height is tied to it.
    previewOff = formButton(QStringLiteral("BitBtn14"), QStringLiteral("关闭打印预览"), order);
    pickupDate = datePicker(QStringLiteral("DateTimePicker1"), order);
    auto* dates = new QVBoxLayout;
    dates->addWidget(receivingGroup);
    dates->addWidget(previewOff);
    dates->addWidget(boxed(QStringLiteral("预计取件日期"), pickupDate, order));
    row->addLayout(dates);

    intervalButton = formButton(QStringLiteral("BitBtn6"), QStringLiteral("设置时间间隔"), order);
    intervalButton->setToolTip(QStringLiteral("设置取件时间间隔"));
    tagHelpButton =
        formButton(QStringLiteral("SpeedButton2"), QStringLiteral("关于牌号的说明"), order);
    saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), order);
    reprintButton = formButton(QStringLiteral("BitBtn5"), QStringLiteral("补打小票"), order);
    exitButton = formButton(QStringLiteral("BitBtn3"), QStringLiteral("退出"), order);
    // Save and reprint on row 0, interval and tag help on row 1, exit across both columns of row
    // 2.
    auto* commands = new QGridLayout;
    commands->addWidget(saveButton, 0, 0);
    commands->addWidget(reprintButton, 0, 1);
    commands->addWidget(intervalButton, 1, 0);
    commands->addWidget(tagHelpButton, 1, 1);
    commands->addWidget(exitButton, 2, 0, 1, 2);
    row->addLayout(commands);
    // The trailing stretch keeps the row's parts packed to the left when the window is wider than
    // they need.
    row->addStretch();
    return order;
}

// Eleven entry controls, each in a captioned box, on a grid six wide, with the add and delete
// buttons in the last cell.
QWidget* ShouyiUi::buildEntry(QWidget* form) {
    auto* entry = new QGroupBox(form);
    entry->setObjectName(QStringLiteral("GroupBox8"));
    auto* cells = new QGridLayout(entry);
    cells->setContentsMargins(4, 2, 4, 4);

    service = edit("Edit16", entry);
    item = edit("Edit10", entry);
    colour = edit("Edit11", entry);
    brand = edit("Edit15", entry);
    remarks = edit("Edit13", entry);
    accessories = edit("Edit21", entry);
    tag = edit("Edit14", entry);
    for (QLineEdit* e : {service, item, colour, brand, remarks, accessories, tag})
        e->setToolTip(kPickHint);
    service->setToolTip(kPickHint +
                        QStringLiteral("可在服务项目栏里输入“快捷编号”后回车，快速录入！"));
    salesperson = new QComboBox(entry);
    salesperson->setObjectName(QStringLiteral("ComboBox3"));
    price = edit("Edit12", entry);
    discount = new QComboBox(entry);
    discount->setObjectName(QStringLiteral("ComboBox2"));
    makeEditable(discount);
    quantity = new QSpinBox(entry);
    quantity->setObjectName(QStringLiteral("AdvSpinEdit1"));
    // Negative quantities down to -9999 are accepted; a new line starts at a quantity of 1.
    quantity->setRange(-9999, 99999);
    quantity->setValue(1);

    const QList<std::pair<QString, QWidget*>> fields = {
        {QStringLiteral("服务项目(双击)"), service},  {QStringLiteral("物品名称(双击)"), item},
        {QStringLiteral("颜色(双击)"), colour},       {QStringLiteral("品牌(双击)"), brand},
        {QStringLiteral("备注/瑕疵(双击)"), remarks}, {QStringLiteral("附件(双击)"), accessories},
        {QStringLiteral("牌号(双击)"), tag},          {QStringLiteral("业务员(选择)"), salesperson},
        {QStringLiteral("折前价格"), price},          {QStringLiteral("折扣"), discount},
        {QStringLiteral("数量"), quantity},
    };
    // Row is i / 6 and column i % 6: fields 0 to 5 fill row 0, and quantity (i = 10) lands at row
    // 1, column 4, leaving row 1, column 5 for the buttons below.
    for (int i = 0; i < fields.size(); ++i)
        cells->addWidget(boxed(fields[i].first, fields[i].second, entry), i / 6, i % 6);

    addButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("添加到收件单"), entry);
    addButton->setToolTip(QStringLiteral("添加到收件单的同时保存一张照片!"));
    deleteButton = formButton(QStringLiteral("BitBtn4"), QStringLiteral("删除选中行"), entry);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    cells->addLayout(buttons, 1, 5);
    return entry;
}

// Makes QuickReceivePresets::kCount buttons, five per row, in the order of the quickPrices list,
// so list index n - 1 holds button n.
QWidget* ShouyiUi::buildQuickPrices(QWidget* form) {
    auto* group = new QGroupBox(QStringLiteral("常用快捷操作"), form);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* cells = new QGridLayout(group);
    cells->setContentsMargins(4, 2, 4, 4);
    for (int n = 1; n <= QuickReceivePresets::kCount; ++n) {
        // For n = 3 the button is named BitBtn17 and captioned 15元; numbering starts at BitBtn15,
        // above the BitBtn14 used by the preview button.
        auto* button = formButton(QStringLiteral("BitBtn%1").arg(14 + n),
                                  QStringLiteral("%1元").arg(5 * n), group);
        // Button n goes to row (n - 1) / 5, column (n - 1) % 5; for example n = 7 lands at row 1,
        // column 1.
        cells->addWidget(button, (n - 1) / 5, (n - 1) % 5);
        quickPrices << button;
    }
    return group;
}

// The preview is fixed at 197 by 180 so the top row keeps its height whether or not a picture
// arrives.
QWidget* ShouyiUi::buildCamera(QWidget* form) {
    auto* column = new QWidget(form);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    videoWindow = new CameraPreview(column);
    videoWindow->setObjectName(QStringLiteral("VideoWindow1"));
    videoWindow->setFixedSize(197, 180);
    videoWindow->setToolTip(cameraHint());
    // Auto-fill with a black window colour paints the preview black while no picture is drawn.
    videoWindow->setAutoFillBackground(true);
    QPalette black = videoWindow->palette();
    black.setColor(QPalette::Window, Qt::black);
    videoWindow->setPalette(black);
    cameraHelp = new ClickLabel(QStringLiteral("拍照图像不显示？"), column);
    cameraHelp->setObjectName(QStringLiteral("Label10"));
    layout->addWidget(videoWindow);
    layout->addWidget(cameraHelp, 0, Qt::AlignHCenter);
    return column;
}

// The grid area stacks a fixed-height title row over the line grid with no spacing, so the title
// reads as the grid's heading row.
QWidget* ShouyiUi::buildGridArea(QWidget* form, ReceivingGridModel* gridModel) {
    auto* area = new QWidget(form);
    auto* stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // Row 0 of the grid: the title over the line columns, with the quick code and the
    // photo and price-method buttons on it.
    auto* titleRow = new QWidget(area);
    titleRow->setObjectName(QStringLiteral("gridTitleRow"));
    titleRow->setFixedHeight(30);
    titleRow->setAutoFillBackground(true);
    // The id selector limits the blue background to the title row itself, so its labels and
    // buttons keep their own look.
    titleRow->setStyleSheet(QStringLiteral("#gridTitleRow { background-color: #A6CAF0; }"));
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(4, 1, 4, 1);
    auto* codeLabel = new QLabel(QStringLiteral("可输入“快捷编号”后回车，快速录入！"), titleRow);
    quickCode = edit("Edit25", titleRow);
    quickCode->setFixedWidth(90);
    auto* title = new QLabel(QStringLiteral("收    件    单"), titleRow);
    title->setObjectName(QStringLiteral("gridTitle"));
    title->setFont(QFont(QStringLiteral("黑体"), 20));
    title->setStyleSheet(QStringLiteral("color: blue"));
    retakeButton = formButton(QStringLiteral("BitBtn8"), QStringLiteral("补拍照片"), titleRow);
    priceMethodButton =
        formButton(QStringLiteral("BitBtn7"), QStringLiteral("设置价格计算方式"), titleRow);
    priceMethodButton->setToolTip(QStringLiteral("可以设置为：四舍五入或者直接去掉小数！"));
    titleLayout->addWidget(codeLabel);
    titleLayout->addWidget(quickCode);
    titleLayout->addStretch();
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    titleLayout->addWidget(retakeButton);
    titleLayout->addWidget(priceMethodButton);
    stack->addWidget(titleRow);

    // The context menu belongs to the form; the delete action is kept in deleteLineAction so the
    // form can connect it.
    auto* popup = new QMenu(form);
    deleteLineAction = popup->addAction(QStringLiteral("删除当前行"));
    deleteLineAction->setObjectName(QStringLiteral("N1"));
    popup->addSeparator();
    QAction* photo = popup->addAction(QStringLiteral("补拍照片"));
    photo->setObjectName(QStringLiteral("N3"));
    // The photo entry just clicks the retake button, so both run through whatever handler is
    // connected to that button.
    QObject::connect(photo, &QAction::triggered, retakeButton, &QPushButton::click);

    // The grid takes the model and the popup menu; stretch 1 gives it all the height left under
    // the title row.
    grid = new ReceivingGrid(gridModel, popup, area);
    stack->addWidget(grid, 1);
    return area;
}
