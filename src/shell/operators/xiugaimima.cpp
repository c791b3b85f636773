/*
 * An MDI child in which the logged-in operator changes his own password. The first show puts the
 * session's operator code in the label and empties the three masked edits. Return moves from the
 * old password to the new one and the confirmation, and from there saves. save trims each edit in
 * place, passes the texts to PasswordChange, and closes on success or otherwise focuses the child
 * whose object name the refusal gives.
 */
#include "shell/operators/xiugaimima.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"
#include "shell/operators/passwordchange.h"

namespace {

// The object names matter: PasswordChange's refusals name Edit2 and Edit4 as focus, and save finds
// the edit by that name.
QLineEdit* maskedEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Writes the trimmed text back into the edit, as the operator will see it.
QString trimIn(QLineEdit* edit) {
    edit->setText(edit->text().trimmed());
    // Example: " abc " is shown and returned as "abc", so the operator sees exactly what was
    // checked.
    return edit->text();
}

}  // namespace

Txiugaimima::Txiugaimima(Context& context, QWidget* parent)
    : QWidget(parent), context_(context), code_(new QLabel(this)) {
    setObjectName(QStringLiteral("xiugaimima"));
    setWindowTitle(QStringLiteral("修改密码"));
    code_->setObjectName(QStringLiteral("Label1"));

    auto* group = new QGroupBox(QStringLiteral("密码修改"), this);
    oldPassword_ = maskedEdit(QStringLiteral("Edit2"), group);
    newPassword_ = maskedEdit(QStringLiteral("Edit3"), group);
    confirmation_ = maskedEdit(QStringLiteral("Edit4"), group);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("当前操作员："), code_);
    form->addRow(QStringLiteral("旧密码"), oldPassword_);
    form->addRow(QStringLiteral("新密码"), newPassword_);
    form->addRow(QStringLiteral("确认新密码"), confirmation_);

    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = footButtons({save, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(oldPassword_, &QLineEdit::returnPressed, this, [this] { enterField(newPassword_); });
    connect(newPassword_, &QLineEdit::returnPressed, this, [this] { enterField(confirmation_); });
    // Return in the confirmation saves at once, with no stop on the save button.
    connect(confirmation_, &QLineEdit::returnPressed, this, &Txiugaimima::save);
    connect(save, &QPushButton::clicked, this, &Txiugaimima::save);
    connect(quit, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Txiugaimima::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts empty: a restore from minimised keeps what was typed.
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(330, 0));
    // The code is taken from the session once, at the first show.
    code_->setText(context_.session.operatorCode());
    oldPassword_->clear();
    newPassword_->clear();
    confirmation_->clear();
    enterField(oldPassword_);
}

void Txiugaimima::save() {
    guarded(context_.prompt, [this] {
        const QString oldText = trimIn(oldPassword_);
        const QString newText = trimIn(newPassword_);
        const QString confirmText = trimIn(confirmation_);
        const Outcome outcome =
            PasswordChange(context_).change(code_->text().trimmed(), oldText, newText, confirmText);
        if (outcome.done()) {
            MdiChildren::close(this);
        } else if (!outcome.focus().isEmpty()) {
            // findChild searches all descendants, so the edits inside the group box are found by
            // name.
            if (auto* field = findChild<QWidget*>(outcome.focus())) enterField(field);
        }
    });
}
