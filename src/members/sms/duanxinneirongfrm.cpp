/*
 * Asks for a message text. The caller fills the memo, runs the dialog and reads confirmed(). Only
 * "确定" sets the flag before accepting, and each opening clears it first.
 */
#include "members/sms/duanxinneirongfrm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/windowopening.h"

Tduanxinneirong::Tduanxinneirong(QWidget* parent)
    : QDialog(parent), memo_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("duanxinneirong"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("短信内容"));
    memo_->setObjectName(QStringLiteral("Memo1"));
    auto* okButton = formButton(QStringLiteral("Button1"), QStringLiteral("确定"), this);
    connect(okButton, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addLayout(footButtons({okButton}));
}

void Tduanxinneirong::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // Reset at each opening, so a confirmation from an earlier run cannot pass through a later
    // close without "确定".
    confirmed_ = false;
    memo_->setFocus();
}
