/*
 * Builds the form that shows the stored password of a card's member, used when a member has
 * forgotten it. Entering a card and pressing Enter runs the CardFieldLookup entry for
 * Tzhaohuimima. When a member is found, the password goes into the read-only field; when the
 * refusal reports a missing member, that field is cleared. The first show clears both fields.
 */
#include "members/cardloss/zhaohuimimafrm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/cards/membercardlookup.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/mdichildren.h"
#include "shell/common/cardfieldlookup.h"
#include "shell/common/context.h"

Tzhaohuimima::Tzhaohuimima(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("zhaohuimima"));
    setWindowTitle(QStringLiteral("会员密码忘记，重新找回"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Read-only because it only shows the stored password; nothing here writes it back.
    Edit2->setReadOnly(true);
    BitBtn1 = speedButton(QStringLiteral("BitBtn1"), QStringLiteral("退出"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("卡号"), Edit1);
    form->addRow(QString(), new QLabel(QStringLiteral("刷卡或输入卡号后回车！"), this));
    form->addRow(QStringLiteral("密码"), Edit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (const QString& line :
         {QStringLiteral("说明：本功能是为了会员忘记密码后如何找回"),
          QStringLiteral("密码，该功能涉及会员的秘密，应该由专人负责"),
          QStringLiteral("，只有系统管理员有此权限！为会员找回密码的"),
          QStringLiteral("时候请认真核对会员的身份，以免产生不必要的"), QStringLiteral("麻烦！")})
        layout->addWidget(new QLabel(line, this));
    layout->addLayout(footButtons({BitBtn1}));
    resize(360, 280);

    // The password is shown exactly as stored, and focus moves to it.
    const auto found = [this](const CardHolder& member) {
        Edit2->setText(member.password);
        enterField(Edit2);
    };
    lookup = new CardFieldLookup(
        context_, MemberCardLookup(context_.db).entry(MemberCardLookup::Form::Tzhaohuimima, found),
        Edit1);
    connect(lookup, &CardFieldLookup::refused, this, [this](const CardEntry::Refused& refused) {
        // A lost card only empties the card; no member empties both.
        if (refused.missing) Edit2->clear();
    });

    auto* enter = new EnterFocusChain(this);
    enter->link(Edit1, Edit2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Tzhaohuimima::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Clearing happens on the first show only, so a later show keeps the card and password last
    // shown.
    if (placed_) return;
    placed_ = true;
    MdiChildren::place(this, QPoint(300, 0));
    Edit1->clear();
    Edit2->clear();
}
