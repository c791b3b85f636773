/*
 * A dialog for the shop's appearance settings. Opening it loads the current values into five edits
 * and two radio groups, and the three ellipsis buttons fill the picture and colour edits from a
 * file or colour dialog. 确定 copies every field into an AppearanceSettings and saves it. The dialog
 * announces the change and closes only when the save is done.
 */
#include "shell/settings/beijingfrm.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"
#include "platform/ui/windowscolor.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/settings/appearancesettings.h"

namespace {
// Items of both radio groups: the first means "是".
constexpr int kYesItem = 0;
constexpr int kNoItem = 1;

// Builds one of the "..." buttons that sit beside an edit; the caller connects it and places it.
QToolButton* ellipsis(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    return button;
}
}  // namespace

Tbeijing::Tbeijing(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      shopName_(new QLineEdit(this)),
      background_(new QLineEdit(this)),
      toolColour_(new QLineEdit(this)),
      centreColour_(new QLineEdit(this)),
      slogan_(new QLineEdit(this)),
      centreText_(new RadioGroup(QStringLiteral("是否显示图片中部文字"),
                                 {QStringLiteral("显示"), QStringLiteral("不显示")}, this)),
      factory_(new RadioGroup(QStringLiteral("是否使用“送工厂处理”模块"),
                              {QStringLiteral("使用"), QStringLiteral("停止使用")}, this)) {
    setObjectName(QStringLiteral("beijing"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("更改店铺名称、背景图片、滚动字幕"));
    shopName_->setObjectName(QStringLiteral("Edit5"));
    background_->setObjectName(QStringLiteral("Edit1"));
    toolColour_->setObjectName(QStringLiteral("Edit2"));
    centreColour_->setObjectName(QStringLiteral("Edit3"));
    slogan_->setObjectName(QStringLiteral("Edit4"));
    centreText_->setObjectName(QStringLiteral("RadioGroup1"));
    factory_->setObjectName(QStringLiteral("RadioGroup2"));

    QToolButton* pickPicture = ellipsis("SpeedButton1", this);
    QToolButton* pickToolColour = ellipsis("SpeedButton2", this);
    QToolButton* pickCentreColour = ellipsis("SpeedButton3", this);
    connect(pickPicture, &QToolButton::clicked, this, &Tbeijing::chooseBackground);
    // The two colour buttons share chooseColour(), each passing its own edit through a lambda.
    connect(pickToolColour, &QToolButton::clicked, this, [this] { chooseColour(toolColour_); });
    connect(pickCentreColour, &QToolButton::clicked, this, [this] { chooseColour(centreColour_); });

    auto* fields = new QGridLayout;
    int row = 0;
    // addRow captures row by reference, so the five calls take grid rows 0 to 4; a null button
    // leaves the third column of that row empty.
    auto addRow = [&](const QString& label, QLineEdit* edit, QToolButton* button) {
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(edit, row, 1);
        if (button) fields->addWidget(button, row, 2);
        ++row;
    };
    addRow(QStringLiteral("店铺名称"), shopName_, nullptr);
    addRow(QStringLiteral("背景图片"), background_, pickPicture);
    addRow(QStringLiteral("软件工具栏文字颜色"), toolColour_, pickToolColour);
    addRow(QStringLiteral("图片中部文字颜色"), centreColour_, pickCentreColour);
    addRow(QStringLiteral("滚动字幕"), slogan_, nullptr);

    auto* ok = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    auto* exit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(ok, &QPushButton::clicked, this, &Tbeijing::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(centreText_);
    groups->addWidget(factory_);
    auto* buttons = footButtons({ok, exit});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    resize(520, 300);
}

void Tbeijing::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // load() runs only for shows that opensWindow() accepts; any other show leaves the edits as
    // they are.
    if (!opensWindow(event)) return;
    load();
}

void Tbeijing::load() {
    const AppearanceSettings s = AppearanceSettings::load(context_.settings);
    slogan_->setText(s.slogan);
    shopName_->setText(s.shopName);
    background_->setText(s.background);
    toolColour_->setText(s.toolTextColor);
    centreColour_->setText(s.centreTextColor);
    // Index 0 of each group stands for true: showCentreText false selects 不显示, and factoryEnabled
    // false selects 停止使用.
    centreText_->setItemIndex(s.showCentreText ? kYesItem : kNoItem);
    factory_->setItemIndex(s.factoryEnabled ? kYesItem : kNoItem);
}

void Tbeijing::save() {
    guarded(context_.prompt, [this] {
        AppearanceSettings s;
        s.shopName = shopName_->text();
        s.background = background_->text();
        s.toolTextColor = toolColour_->text();
        s.centreTextColor = centreColour_->text();
        s.slogan = slogan_->text();
        s.showCentreText = centreText_->itemIndex() == kYesItem;
        // Any index other than kYesItem reads as false.
        s.factoryEnabled = factory_->itemIndex() == kYesItem;
        // A refused save leaves the dialog open with focus on the tool bar colour edit, which is
        // the field whose emptiness the save refuses.
        if (!s.save(context_).done()) {
            toolColour_->setFocus();
            return;
        }
        // settingsSaved is emitted before accept(), so listeners hear of the change before the
        // dialog closes.
        emit context_.events.settingsSaved();
        accept();
    });
}

void Tbeijing::chooseBackground() {
    guarded(context_.prompt, [this] {
        Prompt::FileDialog dialog;
        const auto file = context_.prompt.openFileName(dialog);
        // A cancelled dialog or an empty name leaves the current picture path untouched.
        if (file && !file->isEmpty()) background_->setText(*file);
    });
}

void Tbeijing::chooseColour(QLineEdit* edit) {
    // Text that WindowsColor cannot read opens the dialog on black.
    const QColor initial = WindowsColor::fromText(edit->text()).value_or(Qt::black);
    const QColor chosen = QColorDialog::getColor(initial, this);
    // getColor() returns an invalid colour on cancel, so cancelling keeps the old text; a chosen
    // colour is written back in the WindowsColor text form.
    if (chosen.isValid()) edit->setText(WindowsColor::toText(chosen));
}
