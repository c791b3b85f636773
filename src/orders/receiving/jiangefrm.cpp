/*
 * Dialog that edits the pickup interval in days. When the window opens, it shows the stored text
 * and enters the field, and an EnterFocusChain links the field to 保存. 保存 passes the text to
 * PickupInterval::save, which checks it, writes it and shows the outcome. The dialog stays open on
 * a refusal and closes once the value is saved.
 */
#include "orders/receiving/jiangefrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "orders/receiving/pickupinterval.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tjiange::Tjiange(Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      days_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("jiange"));
    setWindowTitle(QStringLiteral("取件间隔时间设置"));
    days_->setObjectName(QStringLiteral("Edit1"));
    // Digits, "." and "-" only, as the key filter of the field lets through.
    days_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), days_));

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Tjiange::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    (new EnterFocusChain(this))->press(days_, saveButton);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("收件后默认"), this));
    row->addWidget(days_);
    row->addWidget(new QLabel(QStringLiteral("天后取件"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(footButtons({saveButton, exitButton}));
}

void Tjiange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // The stored text is shown as it stands, even one that PickupInterval::days would count as the
    // default 3.
    days_->setText(PickupInterval::text(context_.settings));
    enterField(days_);
}

void Tjiange::save() {
    guarded(context_.prompt, [this] {
        // save returns the refusal it has already shown, and the field is entered again for
        // correction instead of closing. For example "-2" stays open, while a blank field saves
        // "3" and closes.
        if (PickupInterval::save(context_, days_->text())) {
            enterField(days_);
            return;
        }
        accept();
    });
}
