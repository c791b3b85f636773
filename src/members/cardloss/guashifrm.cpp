/*
 * Builds the card loss and replacement form and drives its two steps. 继续 calls confirm, which
 * checks the trimmed card and password through CardReplacement::confirm, fills the read-only
 * details and enters the confirmed state. 保存 calls save, which moves the confirmed card to the new
 * number. confirmedCard_ is the shared state: empty means the card still has to be checked,
 * otherwise it holds the number that passed. setConfirmed switches the editable fields and the
 * buttons to match. The first show and each successful save reset the form.
 */
#include "members/cardloss/guashifrm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/cardloss/cardreplacement.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/context.h"

namespace {

// The object name is what a refusal gives as its focus and what focusField looks up with
// findChild.
QLineEdit* lineEdit(const QString& name, QWidget* parent, bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

}  // namespace

Tguashi::Tguashi(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("guashi"));
    setWindowTitle(QStringLiteral("会员卡挂失/换卡"));

    Edit1 = lineEdit(QStringLiteral("Edit1"), this);
    Edit2 = lineEdit(QStringLiteral("Edit2"), this);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = lineEdit(QStringLiteral("Edit3"), this);
    // The member details are read-only; only confirm fills them and only reset clears them.
    Edit4 = lineEdit(QStringLiteral("Edit4"), this, true);
    Edit6 = lineEdit(QStringLiteral("Edit6"), this, true);
    Edit7 = lineEdit(QStringLiteral("Edit7"), this, true);
    Edit8 = lineEdit(QStringLiteral("Edit8"), this, true);
    Edit9 = lineEdit(QStringLiteral("Edit9"), this, true);
    BitBtn3 = formButton(QStringLiteral("BitBtn3"), QStringLiteral("继续"), this);
    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    BitBtn2 = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* card = new QFormLayout;
    card->addRow(QStringLiteral("会员卡号"), Edit1);
    card->addRow(QStringLiteral("会员密码"), Edit2);
    auto* cardRow = new QHBoxLayout;
    cardRow->addLayout(card, 1);
    cardRow->addWidget(BitBtn3, 0, Qt::AlignBottom);

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("会员姓名"), Edit4);
    details->addRow(QStringLiteral("身份证号"), Edit6);
    details->addRow(QStringLiteral("现有金额"), Edit7);
    details->addRow(QStringLiteral("联系电话"), Edit8);
    details->addRow(QStringLiteral("起用日期"), Edit9);
    details->addRow(QStringLiteral("新卡号"), Edit3);

    auto* notes = new QGroupBox(QStringLiteral("说明"), this);
    auto* notesLayout = new QVBoxLayout(notes);
    for (const QString& line :
         {QStringLiteral("请认真核对申请挂失的会员"),
          QStringLiteral("的信息，确认无误后才可进行挂"),
          QStringLiteral("失操作，最好留下有会员签字的"), QStringLiteral("书面记录！")})
        notesLayout->addWidget(new QLabel(line, notes));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("输入卡号和会员密码后点“继续”"), this));
    layout->addLayout(cardRow);
    layout->addLayout(details);
    layout->addWidget(notes);
    layout->addLayout(footButtons({BitBtn1, BitBtn2}));
    resize(380, 460);

    // Enter goes from the card to the password and from the password on to 继续. From the new number
    // it moves focus to 保存 only when 保存 is enabled, that is, after a confirmation.
    auto* enter = new EnterFocusChain(this);
    enter->link(Edit1, Edit2);
    enter->press(Edit2, BitBtn3);
    enter->onEnter(Edit3, [this] {
        if (BitBtn1->isEnabled()) BitBtn1->setFocus(Qt::OtherFocusReason);
    });

    connect(BitBtn3, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { confirm(); }));
    connect(BitBtn1, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] { save(); }));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Tguashi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placing and resetting happen on the first show only, so hiding and showing the child again
    // keeps what was typed.
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(350, 0));
    reset();
}

void Tguashi::reset() {
    setConfirmed(false);
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit6, Edit7, Edit8, Edit9}) edit->clear();
}

void Tguashi::setConfirmed(bool confirmed) {
    // Taken after confirm trimmed the card, so it is exactly the number that passed the check.
    // Unconfirming empties it.
    confirmedCard_ = confirmed ? Edit1->text() : QString();
    Edit1->setReadOnly(confirmed);
    Edit2->setReadOnly(confirmed);
    BitBtn3->setEnabled(!confirmed);
    Edit3->setEnabled(confirmed);
    BitBtn1->setEnabled(confirmed);
}

void Tguashi::focusField(const QString& name) {
    if (name.isEmpty()) return;
    if (auto* field = findChild<QWidget*>(name)) enterField(field);
}

void Tguashi::confirm() {
    // Ignored once confirmed, so the checked card cannot change while a save is pending.
    if (!confirmedCard_.isEmpty()) return;
    // The trimmed text is written back, so the fields show what was checked and confirmedCard_
    // later takes the trimmed number.
    Edit1->setText(Edit1->text().trimmed());
    Edit2->setText(Edit2->text().trimmed());
    const auto outcome = CardReplacement(context_).confirm(Edit1->text(), Edit2->text());
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        refusal->show(context_.prompt);
        focusField(refusal->focus);
        return;
    }
    const CardHolder& member = std::get<CardHolder>(outcome);
    Edit4->setText(member.name);
    Edit6->setText(member.idNumber);
    Edit7->setText(DecimalText::format(member.balance));
    Edit8->setText(member.phone);
    Edit9->setText(member.issued.toString(QStringLiteral("yyyy-MM-dd")));
    setConfirmed(true);
    enterField(Edit3);
}

void Tguashi::save() {
    // Without a confirmed card there is no old number to move from.
    if (confirmedCard_.isEmpty()) return;
    Edit3->setText(Edit3->text().trimmed());
    const Outcome outcome = CardReplacement(context_).replace(confirmedCard_, Edit3->text());
    if (!outcome.done()) {
        const QString focus = outcome.focus();
        // A refused new number is cleared so it can be typed again; for example, a number already
        // held by another member comes back with Edit3 as its focus.
        if (focus == Edit3->objectName() && !Edit3->text().isEmpty()) Edit3->clear();
        // The member has gone since 继续: the card has to be checked afresh.
        if (focus == Edit1->objectName()) setConfirmed(false);
        focusField(focus);
        return;
    }
    reset();
    enterField(Edit1);
}
