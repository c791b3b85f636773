/*
 * Lets the user choose which pickers follow the service and item picker on the receiving desk. The
 * first box only shows that the service and item pickers always appear: it is forced on when
 * loaded and when clicked, and it is never saved. The five other boxes map one to one onto
 * PopupSettings. load fills them each time the window opens, and save writes them back.
 */
#include "shell/settings/tanchushezhifrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/settings/popupsettings.h"

namespace {
// Check box with the given object name, read as a Latin-1 literal, parented to the dialog.
QCheckBox* box(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}  // namespace

Ttanchushezhi::Ttanchushezhi(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      always_(box("CheckBox1", QStringLiteral("服务项目-物品名称"), this)),
      colour_(box("CheckBox3", QStringLiteral("颜色"), this)),
      brand_(box("CheckBox4", QStringLiteral("品牌"), this)),
      remarks_(box("CheckBox5", QStringLiteral("备注(瑕疵)"), this)),
      accessories_(box("CheckBox6", QStringLiteral("附件"), this)),
      tag_(box("CheckBox7", QStringLiteral("牌号"), this)) {
    setObjectName(QStringLiteral("tanchushezhi"));
    setWindowTitle(QStringLiteral("收件时自动弹出界面设置"));
    // The service and item pickers always pop up: the box cannot be cleared.
    connect(always_, &QCheckBox::clicked, always_, [this] { always_->setChecked(true); });

    auto* group = new QGroupBox(QStringLiteral("请选择收件时要自动弹出哪个界面以便选择"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(always_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("（服务项目和物品名称界面总是自动弹出）"), group), 0,
                    1);
    // The five optional boxes go one per row beneath the fixed one, starting at row 1.
    int row = 1;
    for (QCheckBox* b : {colour_, brand_, remarks_, accessories_, tag_})
        grid->addWidget(b, row++, 0);

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Ttanchushezhi::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = footButtons({saveButton, exitButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void Ttanchushezhi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    load();
}

void Ttanchushezhi::load() {
    const PopupSettings s = PopupSettings::load(context_.settings);
    always_->setChecked(true);
    colour_->setChecked(s.colour);
    brand_->setChecked(s.brand);
    remarks_->setChecked(s.remarks);
    accessories_->setChecked(s.accessories);
    tag_->setChecked(s.tag);
    // Focus starts on the first box the user can change.
    colour_->setFocus();
}

void Ttanchushezhi::save() {
    guarded(context_.prompt, [this] {
        // Each of the five fields is set from its box, so none keeps the struct's true default.
        PopupSettings s;
        s.colour = colour_->isChecked();
        s.brand = brand_->isChecked();
        s.remarks = remarks_->isChecked();
        s.accessories = accessories_->isChecked();
        s.tag = tag_->isChecked();
        // On a failed save the dialog stays open with the choices intact; only a successful save
        // emits settingsSaved and closes the dialog.
        if (!s.save(context_)) return;
        emit context_.events.settingsSaved();
        accept();
    });
}
