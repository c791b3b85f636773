/*
 * Dialog that picks how line totals are rounded, from three radio items. Each time the window
 * opens, it selects the item that matches the stored method. 保存 hands the selected index to
 * PriceMethodSetting, which writes it and reports the result. The radio items must stay in the
 * same order as PriceMethodSetting's list, because only the index passes between them.
 */
#include "orders/receiving/jiagefangshifrm.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "orders/receiving/pricemethodsetting.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tjiagefangshi::Tjiagefangshi(Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      method_(new RadioGroup(QString(),
                             {QStringLiteral("正常计算"), QStringLiteral("直接削去小数"),
                              QStringLiteral("四舍五入，去掉小数")},
                             this, 3)) {
    setObjectName(QStringLiteral("jiagefangshi"));
    setWindowTitle(QStringLiteral("收件价格计算方式"));
    method_->setObjectName(QStringLiteral("RadioGroup1"));

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Tjiagefangshi::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(method_);
    layout->addLayout(footButtons({saveButton, exitButton}));
}

void Tjiagefangshi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // An unknown stored method gives index -1 here.
    method_->setItemIndex(PriceMethodSetting::selectedItem(context_.settings));
    method_->setFocus();
}

void Tjiagefangshi::save() {
    // accept runs after guarded returns whatever the save's result, so the dialog closes even when
    // the write failed; PriceMethodSetting has already shown "保存成功！" or "保存失败！".
    guarded(context_.prompt, [this] { PriceMethodSetting::save(context_, method_->itemIndex()); });
    accept();
}
