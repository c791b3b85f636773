/*
 * Builds the card password change form. A CardFieldLookup on the card field sends a found member
 * to showMember, which fills the four labels, enables 确定 and moves to the old password. A refused
 * lookup clears the labels and disables 确定. 确定 runs save, which trims the card and both new
 * passwords and hands all four fields to CardPasswordChange. It then either focuses the field the
 * refusal names or resets the form. The old password is passed as typed.
 */
#include "members/cardloss/kamimaxiugaifrm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/cardloss/cardpasswordchange.h"
#include "members/cards/membercardlookup.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/cardfieldlookup.h"
#include "shell/common/context.h"

namespace {

QLineEdit* passwordEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// These labels only show member details and are never edited.
QLabel* memberLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

Tkamimaxiugai::Tkamimaxiugai(Context& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("kamimaxiugai"));
    setWindowTitle(QStringLiteral("会员卡密码修改"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = passwordEdit(QStringLiteral("Edit2"), this);
    Edit3 = passwordEdit(QStringLiteral("Edit3"), this);
    Edit4 = passwordEdit(QStringLiteral("Edit4"), this);
    nameLabel = memberLabel(QStringLiteral("Label5"), this);
    phoneLabel = memberLabel(QStringLiteral("Label6"), this);
    typeLabel = memberLabel(QStringLiteral("Label7"), this);
    addressLabel = memberLabel(QStringLiteral("Label8"), this);
    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), QStringLiteral("退出"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号"), Edit1);
    form->addRow(QStringLiteral("会员姓名"), nameLabel);
    form->addRow(QStringLiteral("联系电话"), phoneLabel);
    form->addRow(QStringLiteral("会员类型"), typeLabel);
    form->addRow(QStringLiteral("地址"), addressLabel);
    form->addRow(QStringLiteral("旧密码"), Edit2);
    form->addRow(QStringLiteral("新密码"), Edit3);
    form->addRow(QStringLiteral("确认新密码"), Edit4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(footButtons({BitBtn1, SpeedButton1}));
    resize(360, 320);

    const auto found = [this](const CardHolder& member) { showMember(member); };
    // The found callback captures this form, so the Tkamimaxiugai lookup entry fills this form's
    // labels.
    lookup = new CardFieldLookup(
        context_, MemberCardLookup(context_.db).entry(MemberCardLookup::Form::Tkamimaxiugai, found),
        Edit1);
    // A refused card leaves no member shown, so 确定 stays disabled for a card that was not found.
    connect(lookup, &CardFieldLookup::refused, this, &Tkamimaxiugai::clearMember);

    auto* enter = new EnterFocusChain(this);
    // Enter walks through card, old, new and confirmation. From the confirmation it moves to 确定
    // only when a member is shown and 确定 is enabled.
    enter->chain({Edit1, Edit2, Edit3, Edit4});
    enter->onEnter(Edit4, [this] {
        if (BitBtn1->isEnabled()) BitBtn1->setFocus(Qt::OtherFocusReason);
    });
    enter->endOn(BitBtn1);

    connect(BitBtn1, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] { save(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Tkamimaxiugai::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(300, 0));
    reset();
}

// This is also the state after a save, so the next member starts from an empty card field with 确定
// disabled.
void Tkamimaxiugai::reset() {
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) edit->clear();
    clearMember();
    enterField(Edit1);
}

void Tkamimaxiugai::showMember(const CardHolder& member) {
    nameLabel->setText(member.name);
    phoneLabel->setText(member.phone);
    typeLabel->setText(member.type);
    addressLabel->setText(member.address);
    BitBtn1->setEnabled(true);
    enterField(Edit2);
}

void Tkamimaxiugai::clearMember() {
    for (QLabel* label : {nameLabel, phoneLabel, typeLabel, addressLabel}) label->clear();
    BitBtn1->setEnabled(false);
}

void Tkamimaxiugai::save() {
    // Edit2 is not trimmed because the stored password is matched against it as typed.
    Edit1->setText(Edit1->text().trimmed());
    Edit3->setText(Edit3->text().trimmed());
    Edit4->setText(Edit4->text().trimmed());
    const Outcome outcome = CardPasswordChange(context_).run(
        {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()});
    if (!outcome.done()) {
        // Focus names are the Edit object names set above, so a wrong old password focuses Edit2
        // and a mismatch of the new passwords focuses Edit3.
        if (auto* field = findChild<QWidget*>(outcome.focus())) enterField(field);
        return;
    }
    reset();
}
