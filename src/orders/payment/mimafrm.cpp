/*
 * A password prompt for member card payments that ends in one of three outcomes kept in its
 * fields: confirmed with the entered text, a request to turn off password checks, or a plain exit.
 * showEvent clears all three before each opening, so an earlier answer never carries over. confirm
 * accepts any text, including an empty one. requestSetup closes the dialog only after an
 * administrator check and marks the request.
 */
#include "orders/payment/mimafrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tmima::Tmima(Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      password_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("mima"));
    setWindowTitle(QStringLiteral("请输入会员卡密码"));
    password_->setObjectName(QStringLiteral("Edit1"));
    // Typed characters are masked in the field.
    password_->setEchoMode(QLineEdit::Password);

    auto* caption = new QLabel(QStringLiteral("会员卡密码"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    auto* help = new QLabel(helpText(), this);
    help->setObjectName(QStringLiteral("Label2"));
    auto* setup = new QToolButton(this);
    setup->setObjectName(QStringLiteral("SpeedButton1"));
    setup->setText(QStringLiteral("取消密码验证"));
    auto* okButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    connect(password_, &QLineEdit::returnPressed, okButton, &QPushButton::click);
    connect(okButton, &QPushButton::clicked, this, &Tmima::confirm);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(setup, &QToolButton::clicked, this, &Tmima::requestSetup);

    auto* entry = new QHBoxLayout;
    entry->addWidget(caption);
    entry->addWidget(password_, 1);
    // The setup button sits in the foot row before 确定 and 退出.
    auto* foot = footButtons({setup, okButton, exitButton});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(help);
    layout->addLayout(foot);
}

QString Tmima::helpText() {
    return QStringLiteral(
        "    注意：如果会员卡没有设置密码，请直接点下边的\n"
        "“确定”按钮！如果不需要验证密码，可以点击“取消\n"
        "密码验证”进行设置。如果取消后要恢复密码验证，请\n"
        "点主界面菜单“会员管理”→“会员密码验证、卡内金\n"
        "额透支设置”来恢复密码验证。");
}

void Tmima::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    confirmed_ = false;
    passwordSetupRequested_ = false;
    enteredPassword_.clear();
    password_->clear();
    enterField(password_);
}

void Tmima::confirm() {
    // Surrounding spaces are trimmed off. An empty field is confirmed as well, which is what the
    // help text asks for a card without a password.
    enteredPassword_ = password_->text().trimmed();
    confirmed_ = true;
    accept();
}

void Tmima::requestSetup() {
    // Changing the card rules is the administrator's alone; the dialog stays open.
    if (!context_.session.requireAdministrator(
            context_.prompt, QStringLiteral("提示"),
            QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！")))
        return;
    // The dialog closes as rejected, so this flag is what tells a setup request apart from 退出 or
    // the close button.
    passwordSetupRequested_ = true;
    reject();
}
