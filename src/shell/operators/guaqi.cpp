/*
 * Locks the screen for a short absence in two states. When it opens unlocked, only 离开 and 取消 show.
 * 离开 sets locked_, shows the password row and 继续使用, and hides the other two buttons. While locked,
 * reject and closeEvent do nothing, and resume accepts only after ScreenLock::unlock returns true
 * for the typed password.
 */
#include "shell/operators/guaqi.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/operators/screenlock.h"

namespace {

const QString kCaption = QStringLiteral("暂时离开");

}  // namespace

Tguaqi::Tguaqi(Context& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      group_(new QGroupBox(kCaption, this)),
      label_(new QLabel(QStringLiteral("密  码"), group_)),
      password_(new QLineEdit(group_)),
      leave_(formButton(QStringLiteral("BitBtn1"), QStringLiteral("离开"), this)),
      cancel_(formButton(QStringLiteral("BitBtn2"), QStringLiteral("取消"), this)),
      resume_(formButton(QStringLiteral("BitBtn3"), QStringLiteral("继续使用"), this)) {
    setObjectName(QStringLiteral("guaqi"));
    keepFromEscape(this);
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    group_->setObjectName(QStringLiteral("GroupBox1"));
    label_->setObjectName(QStringLiteral("Label1"));
    password_->setObjectName(QStringLiteral("Edit1"));
    password_->setEchoMode(QLineEdit::Password);

    auto* row = new QHBoxLayout(group_);
    row->addWidget(label_);
    row->addWidget(password_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(leave_);
    buttons->addWidget(cancel_);
    buttons->addWidget(resume_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addLayout(buttons);

    connect(leave_, &QPushButton::clicked, this, &Tguaqi::leave);
    connect(cancel_, &QPushButton::clicked, this, &Tguaqi::reject);
    connect(resume_, &QPushButton::clicked, this, &Tguaqi::resume);
    connect(password_, &QLineEdit::returnPressed, this, &Tguaqi::resume);
}

void Tguaqi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The reset is skipped while locked, so a dialog shown again in the locked state keeps its
    // password row and 继续使用.
    if (!opensWindow(event)) return;
    if (locked_) return;
    password_->clear();
    label_->hide();
    password_->hide();
    resume_->hide();
}

void Tguaqi::leave() {
    locked_ = true;
    label_->show();
    password_->show();
    resume_->show();
    group_->setTitle(QStringLiteral("继续使用系统"));
    setWindowTitle(QStringLiteral("继续使用系统"));
    // With 取消 and 离开 hidden, 继续使用 is the only button left, and typing goes straight to the focused
    // password field.
    cancel_->hide();
    leave_->hide();
    password_->clear();
    password_->setFocus();
}

void Tguaqi::resume() {
    // Enter in the password field also arrives here. Before 离开 is pressed it does nothing.
    if (!locked_) return;
    guarded(context_.prompt, [this] {
        // A refused password leaves locked_ set and the dialog open. locked_ is cleared before
        // accept so the next showing starts in the unlocked layout.
        if (!ScreenLock(context_).unlock(password_->text())) return;
        locked_ = false;
        accept();
    });
}

void Tguaqi::reject() {
    // Escape and 取消 both come through reject, and while locked both are ignored.
    if (!locked_) QDialog::reject();
}

void Tguaqi::closeEvent(QCloseEvent* event) {
    if (locked_) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
