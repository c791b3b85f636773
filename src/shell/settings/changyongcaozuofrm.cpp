/*
 * A dialog for the ten quick-receive presets, each a service, an item name and a price, plus the
 * default pickup mode. The edits are built from kEditNumbers and held per preset in edits_.
 * Opening the dialog fills them from QuickReceivePresets::load(). 保存 copies them back and lets
 * QuickReceivePresets::save() judge them; on a refusal it moves focus to the refused price, and it
 * closes only when the result is Saved.
 */
#include "shell/settings/changyongcaozuofrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {

// The edits' component names, preset by preset: service, item name, price. The
// first five presets do not follow one pattern.
constexpr int kEditNumbers[QuickReceivePresets::kCount][3] = {
    {2, 1, 3},    {5, 4, 6},    {8, 7, 9},    {11, 10, 12}, {13, 14, 15},
    {16, 17, 18}, {19, 20, 21}, {22, 23, 24}, {25, 26, 27}, {28, 29, 30},
};

// Items of the mode group: 正常取件 stands for instant being false, 即时取件 for true.
constexpr int kNormalItem = 0;
constexpr int kInstantItem = 1;

// Creates an edit named "Edit" plus its number, so 14 gives "Edit14", matching the names in the
// preset table.
QLineEdit* edit(int number, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Edit%1").arg(number));
    return e;
}

}  // namespace

Tchangyongcaozuo::Tchangyongcaozuo(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      mode_(new RadioGroup(QStringLiteral("常用快捷操作默认为"),
                           {QStringLiteral("正常取件"), QStringLiteral("即时取件")}, this)) {
    setObjectName(QStringLiteral("changyongcaozuo"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("常用快捷操作设置"));
    mode_->setObjectName(QStringLiteral("RadioGroup1"));

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Tchangyongcaozuo::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    // Prices take digits, the point and the minus sign only.
    const QRegularExpression priceKeys(QStringLiteral("[0-9.\\-]*"));
    auto* presets = new QGridLayout;
    QList<QWidget*> enterOrder;
    for (int n = 0; n < QuickReceivePresets::kCount; ++n) {
        PresetEdits& e = edits_[static_cast<size_t>(n)];
        e.service = edit(kEditNumbers[n][0], this);
        e.item = edit(kEditNumbers[n][1], this);
        e.price = edit(kEditNumbers[n][2], this);
        // The validator limits which characters may be typed, not their order, so text such as
        // "1-.2" still passes it.
        e.price->setValidator(new QRegularExpressionValidator(priceKeys, e.price));
        enterOrder << e.service << e.item << e.price;

        auto* group = new QGroupBox(QString::number(n + 1), this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(QStringLiteral("常用服务项目"), group), 0, 0);
        grid->addWidget(e.service, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("常用物品名称"), group), 1, 0);
        grid->addWidget(e.item, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("常用价格"), group), 2, 0);
        grid->addWidget(e.price, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("元 *"), group), 2, 2);
        // For example, n = 7 gives grid row 2, column 1, so the group titled 8 sits third on the
        // right.
        presets->addWidget(group, n % 5, n / 5);  // 1 to 5 left, 6 to 10 right
    }
    // Enter moves through service, item and price preset by preset, 30 edits in all, and the last
    // price presses 保存.
    auto* enter = new EnterFocusChain(this);
    enter->chain(enterOrder);
    enter->press(enterOrder.last(), saveButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mode_);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(presets);
    layout->addLayout(buttons);
}

void Tchangyongcaozuo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // load() runs only for shows that opensWindow() accepts, so any other show keeps what was
    // typed.
    if (!opensWindow(event)) return;
    load();
}

void Tchangyongcaozuo::load() {
    const QuickReceivePresets s = QuickReceivePresets::load(context_.settings);
    for (size_t i = 0; i < edits_.size(); ++i) {
        edits_[i].service->setText(s.presets[i].service);
        edits_[i].item->setText(s.presets[i].item);
        edits_[i].price->setText(s.presets[i].price);
    }
    mode_->setItemIndex(s.instant ? kInstantItem : kNormalItem);
    enterField(edits_[0].service);
}

void Tchangyongcaozuo::save() {
    guarded(context_.prompt, [this] {
        QuickReceivePresets s;
        for (size_t i = 0; i < edits_.size(); ++i)
            s.presets[i] = {edits_[i].service->text(), edits_[i].item->text(),
                            edits_[i].price->text()};
        s.instant = mode_->itemIndex() == kInstantItem;
        const QuickReceivePresets::SaveResult result = s.save(context_);
        // MissingPrice focuses the first preset's price edit; PriceBeyondLimit instead uses the
        // index that save() leaves in refusedPreset.
        if (result == QuickReceivePresets::SaveResult::MissingPrice) {
            enterField(edits_[0].price);
            return;
        }
        if (result == QuickReceivePresets::SaveResult::PriceBeyondLimit) {
            enterField(edits_[static_cast<size_t>(s.refusedPreset)].price);
            return;
        }
        // Any other result writes s.presets back into the edits as they stand after save(). This
        // happens before the Saved check, so the edits show the values save() left even when the
        // dialog stays open.
        for (size_t i = 0; i < edits_.size(); ++i) {
            edits_[i].service->setText(s.presets[i].service);
            edits_[i].item->setText(s.presets[i].item);
            edits_[i].price->setText(s.presets[i].price);
        }
        // Only Saved announces the change and closes the dialog; any other result leaves it open.
        if (result != QuickReceivePresets::SaveResult::Saved) return;
        emit context_.events.settingsSaved();
        accept();
    });
}
