/*
 * Edits the two member-card payment rules with a pair of two-button radio groups. In both groups,
 * index 0 means yes (password needed, overdraft allowed) and index 1 means no. Each time the
 * window opens, showEvent reloads CardRules from context_.settings, so a reused instance drops
 * choices that were never saved. save converts the indexes back to CardRules and writes them. It
 * emits settingsSaved only on success, then closes with accept or reject accordingly.
 */
#include "shell/settings/huiyuancanshufrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/settings/cardrules.h"

Thuiyuancanshu::Thuiyuancanshu(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      password_(new RadioGroup(
          QStringLiteral("会员卡密码验证设置"),
          {QStringLiteral("付款需要输入密码"), QStringLiteral("付款不需要输入密码")}, this)),
      overdraft_(new RadioGroup(
          QStringLiteral("会员卡内金额透支设置"),
          {QStringLiteral("会员卡可以透支"), QStringLiteral("会员卡不可以透支")}, this)) {
    setObjectName(QStringLiteral("huiyuancanshu"));
    setWindowTitle(QStringLiteral("会员密码验证、卡内金额透支设置"));
    password_->setObjectName(QStringLiteral("RadioGroup1"));
    overdraft_->setObjectName(QStringLiteral("RadioGroup2"));

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Thuiyuancanshu::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = footButtons({saveButton, exitButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(password_);
    layout->addWidget(overdraft_);
    layout->addLayout(buttons);
}

void Thuiyuancanshu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    load();
}

void Thuiyuancanshu::load() {
    const CardRules rules = CardRules::load(context_.settings);
    password_->setItemIndex(rules.passwordRequired ? 0 : 1);
    overdraft_->setItemIndex(rules.overdraftAllowed ? 0 : 1);
}

void Thuiyuancanshu::save() {
    // Stays false when the lambda throws or CardRules::save reports failure; either way the dialog
    // ends with reject.
    bool saved = false;
    guarded(context_.prompt, [this, &saved] {
        CardRules rules;
        rules.passwordRequired = password_->itemIndex() == 0;
        rules.overdraftAllowed = overdraft_->itemIndex() == 0;
        saved = rules.save(context_);
        if (saved) emit context_.events.settingsSaved();
    });
    // The dialog closes whether the save succeeded or not.
    if (saved)
        accept();
    else
        reject();
}
