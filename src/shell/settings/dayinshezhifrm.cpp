/*
 * Builds and runs the ticket-printing settings dialog. The constructor lays out every widget, then
 * fills them once from TicketSettingsStore through FormShow. current() reads them back into a
 * TicketSettings, which the save button hands to TicketSettingsSave. The radio groups number their
 * buttons from 0 in caption order, and those ids link the screen to the stored text: kWidths and
 * the kWidth/kMargin constants index the same ids. The receipt and delivery-note check boxes are
 * kept in itemBoxes_ under their setting key strings, so loading and saving walk that hash instead
 * of naming each box.
 */
#include "shell/settings/dayinshezhifrm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/print/printbackend.h"
#include "platform/print/printerror.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/common/shopevents.h"
#include "shell/common/tickettemplate.h"
#include "shell/settings/testticket.h"

namespace {

// Stored width texts in button order: index 0 is 58 mm and index 3 is 120 mm, so a stored "80"
// selects button 2.
const QStringList kWidths{QStringLiteral("58"), QStringLiteral("76"), QStringLiteral("80"),
                          QStringLiteral("120")};
// Button id used when the stored width is unknown or no width is checked.
constexpr int kWidth76 = 1;
// Margin button ids: button 0 (0.2 cm) is stored as "2" and button 1 (0.4 cm) as "4".
constexpr int kMargin2 = 0;
constexpr int kMargin4 = 1;
// Longest scrolling text, counted in QString characters; the memo cuts anything past it as it is
// typed or pasted.
constexpr int kScrollTextLimit = 250;

// Receipt items (CheckBox3 … CheckBox8) and delivery-note items, as the boxes stand.
struct ItemBox {
    const char* objectName;
    const char* caption;
    // Its key string names the box in itemBoxes_ and its entry in TicketSettings::items.
    const SettingKey* key;
};
using Keys = TicketSettings;
const ItemBox kReceiptItems[] = {{"CheckBox3", "颜色", &Keys::kReceiptColour},
                                 {"CheckBox4", "品牌", &Keys::kReceiptBrand},
                                 {"CheckBox5", "瑕疵", &Keys::kReceiptDefects},
                                 {"CheckBox6", "附件", &Keys::kReceiptAccessories},
                                 {"CheckBox7", "牌号", &Keys::kReceiptTag},
                                 {"CheckBox8", "折扣", &Keys::kReceiptDiscount}};
const ItemBox kTransferItems[] = {{"CheckBox10", "会员卡号", &Keys::kTransferCard},
                                  {"CheckBox11", "顾客姓名", &Keys::kTransferCustomer},
                                  {"CheckBox12", "颜色", &Keys::kTransferColour},
                                  {"CheckBox13", "品牌", &Keys::kTransferBrand},
                                  {"CheckBox14", "瑕疵", &Keys::kTransferDefects},
                                  {"CheckBox15", "附件", &Keys::kTransferAccessories},
                                  {"CheckBox9", "折前价格", &Keys::kTransferListPrice},
                                  {"CheckBox16", "折扣", &Keys::kTransferDiscount}};

// Red, word-wrapped label for the warnings set beside a group.
QLabel* redNote(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

}  // namespace

// Settings are read into the widgets here, once per dialog object, and not again when the dialog
// is shown. FormShow runs inside guarded with context_.prompt, like the button slots.
Tdayinshezhi::Tdayinshezhi(Context& context, QWidget* owner) : QDialog(owner), context_(context) {
    setObjectName(QStringLiteral("dayinshezhi"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("小票打印、拍照功能及店铺名称设置"));
    setModal(true);
    buildLayout();
    guarded(context_.prompt, [this] { FormShow(); });
}

// Each item gets id i in the button group, equal to its index in items, and sits at row i /
// columns, column i % columns. For example, four widths in two columns put 58 and 76 on the first
// row and 80 and 120 on the second. The group is handed back through the reference so the caller
// keeps it; it is parented to the box.
QGroupBox* Tdayinshezhi::radioGroup(const QString& objectName, const QString& title,
                                    const QStringList& items, QButtonGroup*& group, int columns) {
    auto* box = new QGroupBox(title);
    box->setObjectName(objectName);
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i]);
        button->setObjectName(objectName + QStringLiteral("_%1").arg(i));
        group->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
    return box;
}

void Tdayinshezhi::buildLayout() {
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    root->addLayout(left, 3);
    root->addLayout(right, 2);

    auto* shopBox = new QGroupBox;
    auto* shop = new QGridLayout(shopBox);
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // A few lines of scrolling text: kept low, but not below what the memo needs.
    Memo1->setMaximumHeight(Memo1->minimumSizeHint().height());
    // Truncating calls setPlainText, which fires textChanged again. The second pass finds at most
    // kScrollTextLimit characters and stops, so this does not loop.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Memo1->toPlainText();
        if (text.size() > kScrollTextLimit) Memo1->setPlainText(text.left(kScrollTextLimit));
    });
    Edit4 = new QLineEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Button1 = formButton(QStringLiteral("Button1"), QStringLiteral("..."));
    shop->addWidget(new QLabel(QStringLiteral("店铺名称")), 0, 0);
    shop->addWidget(Edit1, 0, 1, 1, 2);
    shop->addWidget(new QLabel(QStringLiteral("滚动字幕")), 1, 0);
    shop->addWidget(Memo1, 1, 1, 1, 2);
    shop->addWidget(new QLabel(QStringLiteral("背景图片")), 2, 0);
    shop->addWidget(Edit4, 2, 1);
    shop->addWidget(Button1, 2, 2);
    left->addWidget(shopBox);

    auto* paper = new QHBoxLayout;
    paper->addWidget(radioGroup(QStringLiteral("RadioGroup1"),
                                QStringLiteral("请选择您使用的打印纸张的宽度"),
                                {QStringLiteral("58 毫米"), QStringLiteral("76 毫米"),
                                 QStringLiteral("80毫米"), QStringLiteral("120 毫米")},
                                widthGroup_, 2));
    paper->addWidget(radioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("请选择小票的左边距"),
                                {QStringLiteral("0.2  厘米"), QStringLiteral("0.4  厘米")},
                                marginGroup_, 1));
    left->addLayout(paper);

    auto* footerBox = new QGroupBox(QStringLiteral("小票尾"));
    auto* footer = new QVBoxLayout(footerBox);
    Memo2 = new QPlainTextEdit;
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setMaximumHeight(70);
    footer->addWidget(Memo2);
    left->addWidget(footerBox);

    auto* copies = new QHBoxLayout;
    copies->addWidget(radioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("打印是否预览"),
                                 {QStringLiteral("预览后打印"), QStringLiteral("不预览直接打印")},
                                 previewGroup_, 2));
    // The digits-only pattern also accepts an empty field, so the copies text can be saved blank.
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(50);
    // Digits only: a copies text that is not a whole number never reaches the printer.
    Edit2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit2));
    copies->addWidget(new QLabel(QStringLiteral("小票默认同时打印")));
    copies->addWidget(Edit2);
    copies->addWidget(new QLabel(QStringLiteral("份")));
    copies->addStretch();
    left->addLayout(copies);

    auto* camera = new QHBoxLayout;
    camera->addWidget(radioGroup(QStringLiteral("RadioGroup4"), QStringLiteral("拍照功能设置"),
                                 {QStringLiteral("启用拍照功能"), QStringLiteral("关闭拍照功能")},
                                 cameraGroup_, 2));
    camera->addWidget(redNote(QStringLiteral("请先把摄像头连接好，再启动软件，否则无法拍照！")));
    left->addLayout(camera);

    CheckBox1 = new QCheckBox(QStringLiteral("显示登陆界面“登陆后修改密码”的提示"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("显示退出时”再次手动备份“的提示"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    left->addWidget(CheckBox1);
    left->addWidget(CheckBox2);

    // Lays the boxes out four to a row. The six receipt items fill one row and half of the next;
    // the eight delivery-note items fill two rows, with CheckBox9 at row 1, column 2 because it is
    // seventh in kTransferItems. Each box is registered under its key string, which is what
    // FormShow and current() iterate.
    const auto itemGroup = [this](const QString& title, const ItemBox* items, int count) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < count; ++i) {
            auto* check = new QCheckBox(QString::fromUtf8(items[i].caption));
            check->setObjectName(QString::fromLatin1(items[i].objectName));
            itemBoxes_.insert(items[i].key->key(), check);
            grid->addWidget(check, i / 4, i % 4);
        }
        return box;
    };
    right->addWidget(itemGroup(QStringLiteral("收件小票打印项目设置"), kReceiptItems,
                               int(std::size(kReceiptItems))));
    right->addWidget(itemGroup(QStringLiteral("送工厂处理(转出)小票打印项目设置"), kTransferItems,
                               int(std::size(kTransferItems))));

    auto* drawerBox = new QGroupBox(QStringLiteral("小票打印机控制钱箱设置"));
    auto* drawer = new QVBoxLayout(drawerBox);
    BitBtn5 = formButton(QStringLiteral("BitBtn5"), QStringLiteral("查看如何设置开钱箱"));
    drawer->addWidget(BitBtn5);
    drawer->addWidget(redNote(QStringLiteral(
        "钱箱由小票打印机控制：在系统的打印机属性里把打印机驱动的钱箱选项设置好后，打印小票时钱箱会自动打开。")));
    right->addWidget(drawerBox);

    auto* helpBox = new QGroupBox(QStringLiteral("说明"));
    auto* help = new QVBoxLayout(helpBox);
    auto* helpText = new QPlainTextEdit(QStringLiteral(
        "1、请先安装好小票打印机的驱动程序，把小票打印机设为默认打印机，然后重新启动本软件。\n"
        "2、选择打印纸张的宽度、小票的左边距，填写小票尾，选择打印是否预览和默认打印的份数。\n"
        "3、保存后，点击“小票打印测试”检查小票打印机是否可以正常打印。"));
    helpText->setReadOnly(true);
    help->addWidget(helpText);
    right->addWidget(helpBox);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("保存"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(QStringLiteral("小票打印测试"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2 = new QPushButton(QStringLiteral("退出"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Auto-default is off so that Return in a field does not click a button; the event filter and
    // the focus chain decide where Enter goes.
    for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    right->addStretch();

    // Every button handler except exit runs through guardedSlot with context_.prompt; exit only
    // rejects.
    connect(BitBtn1, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { BitBtn3Click(); }));
    connect(Button1, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { Button1Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { BitBtn5Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Only these five text widgets get the Enter handling in eventFilter; every other widget and
    // key is passed on to QDialog.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Memo1, Edit4, Memo2, Edit2})
        w->installEventFilter(this);
    (new EnterFocusChain(this))->press(BitBtn1, BitBtn1);
}

// Return or Enter moves focus forward instead of reaching the widget. The chain runs from shop
// name to scrolling text, then to background path, then to the checked paper width; a second chain
// runs from footer to copies, then to the save button. Because the event is consumed, Enter never
// inserts a line break in Memo1 or Memo2.
bool Tdayinshezhi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit1)
                Memo1->setFocus();
            else if (watched == Memo1)
                enterField(Edit4);
            else if (watched == Edit4)
                focusCheckedWidth();
            else if (watched == Memo2)
                enterField(Edit2);
            else if (watched == Edit2)
                BitBtn1->setFocus();
            else
                return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With no width checked yet, focus goes to the 76 mm button.
void Tdayinshezhi::focusCheckedWidth() {
    if (QAbstractButton* checked = widthGroup_->checkedButton())
        checked->setFocus();
    else
        widthGroup_->button(kWidth76)->setFocus();
}

// Fills every widget from the stored settings, then puts the cursor in the shop name.
void Tdayinshezhi::FormShow() {
    const TicketSettings s = TicketSettingsStore::load(context_);
    Edit1->setText(s.shopName);
    Memo1->setPlainText(s.scrollText);
    Edit4->setText(s.background);
    Edit2->setText(s.copies);
    // indexOf gives -1 for a width not in kWidths, such as "100", and that falls back to the 76 mm
    // button.
    const int width = kWidths.indexOf(s.width);
    widthGroup_->button(width < 0 ? kWidth76 : width)->setChecked(true);
    // Button 0 of the preview group and of the camera group means on.
    previewGroup_->button(s.preview ? 0 : 1)->setChecked(true);
    // Only the exact text "2" selects 0.2 cm; any other text, empty included, selects 0.4 cm.
    marginGroup_->button(s.margin == QLatin1String("2") ? kMargin2 : kMargin4)->setChecked(true);
    cameraGroup_->button(s.camera ? 0 : 1)->setChecked(true);
    CheckBox1->setChecked(s.loginHint);
    CheckBox2->setChecked(s.backupHint);
    // Walks only the boxes that were built, so an item key that has no box is left untouched.
    for (auto it = itemBoxes_.cbegin(); it != itemBoxes_.cend(); ++it)
        it.value()->setChecked(s.items.value(it.key()));
    Memo2->setPlainText(s.footer);
    enterField(Edit1);
}

// Reads the screen back without trimming or checking; BitBtn1Click trims before calling it.
TicketSettings Tdayinshezhi::current() const {
    TicketSettings s;
    s.shopName = Edit1->text();
    s.scrollText = Memo1->toPlainText();
    s.background = Edit4->text();
    s.copies = Edit2->text();
    // checkedId is -1 when nothing is checked, and QStringList::value then returns the "76"
    // default.
    s.width = kWidths.value(widthGroup_->checkedId(), QStringLiteral("76"));
    s.margin = marginGroup_->checkedId() == kMargin2 ? QStringLiteral("2") : QStringLiteral("4");
    // Counted as on unless the off button is checked, so a group with nothing checked reads as
    // preview on, and likewise camera on.
    s.preview = previewGroup_->checkedId() != 1;
    s.camera = cameraGroup_->checkedId() != 1;
    s.loginHint = CheckBox1->isChecked();
    s.backupHint = CheckBox2->isChecked();
    for (auto it = itemBoxes_.cbegin(); it != itemBoxes_.cend(); ++it)
        s.items.insert(it.key(), it.value()->isChecked());
    s.footer = Memo2->toPlainText();
    return s;
}

// Trims the three free texts on screen first, so the widgets show exactly what current() hands to
// the save.
void Tdayinshezhi::BitBtn1Click() {
    Edit1->setText(Edit1->text().trimmed());
    Memo1->setPlainText(Memo1->toPlainText().trimmed());
    Memo2->setPlainText(Memo2->toPlainText().trimmed());
    TicketSettingsSave::Result result;
    // A std::exception from the save shows a failure message and closes the dialog; every other
    // outcome keeps the dialog open.
    try {
        result = TicketSettingsSave(context_).run(current());
    } catch (const std::exception&) {
        context_.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                                Prompt::Icon::Error);
        reject();
        return;
    }
    // Edit2 takes the copies text from the result instead of keeping what was typed.
    Edit2->setText(result.copies);
    // When the save did not finish, the cursor goes back to the shop name.
    if (!result.outcome.done()) enterField(Edit1);
}

// standard is false only for the 0.2 cm margin. widthMm follows the checked button: the 120 mm
// button gives 120, and no checked button gives 76.
TicketTemplate Tdayinshezhi::chosenTemplate() const {
    TicketTemplate ticket;
    ticket.standard = marginGroup_->checkedId() != kMargin2;
    ticket.widthMm = kWidths.value(widthGroup_->checkedId(), QStringLiteral("76")).toInt();
    return ticket;
}

// Without a print backend this throws PrintError, which leaves through the guarded slot. Otherwise
// it previews a test ticket built by chosenTemplate.
void Tdayinshezhi::BitBtn3Click() {
    if (!context_.print) throw PrintError(QStringLiteral("打印功能不可用！"));
    context_.print->preview(TestTicket::document(chosenTemplate()));
}

// The file dialog opens at the current path; an empty or cancelled choice keeps the old text in
// the field.
void Tdayinshezhi::Button1Click() {
    Prompt::FileDialog dialog;
    dialog.directory = Edit4->text();
    const std::optional<QString> chosen = context_.prompt.openFileName(dialog);
    if (chosen && !chosen->isEmpty()) Edit4->setText(*chosen);
    // The path is written and shown even when the choice was cancelled.
    TicketSettingsStore::saveBackground(context_, Edit4->text());
    // The main frame, when present, is told to reapply its appearance after the write.
    if (context_.frame) context_.frame->applyAppearance();
}

void Tdayinshezhi::BitBtn5Click() {
    // Opens the cash-drawer how-to document from the shared files through the desktop.
    context_.desktop.openDocument(context_.paths.shareFile(QStringLiteral("设置开钱箱.DOC")));
}
