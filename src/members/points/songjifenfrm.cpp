/*
 * Dialog that gives the same number of points to every member. It has one amount field that
 * accepts digits, minus signs and dots, which allows negative amounts. Confirming passes the text
 * to PointsGift::giveAll and puts the trimmed amount back in the field. The dialog closes only
 * when the outcome is done.
 */
#include "members/points/songjifenfrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "members/points/pointsgift.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tsongjifen::Tsongjifen(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("songjifen"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("全部会员赠送积分"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The validator limits the characters only, so text such as "1-2." still reaches giveAll,
    // which does the number check.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), Edit1));
    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    BitBtn2 = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("赠送积分"), this));
    row->addWidget(Edit1, 1);
    auto* note = new QLabel(QStringLiteral("本操作对全部的会员赠送积分，\n"
                                           "赠送的积分没有历史记录，无法删\n"
                                           "除，请确定后再进行赠送积分操作！"),
                            this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setStyleSheet(QStringLiteral("color: red"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(note);
    layout->addLayout(footButtons({BitBtn1, BitBtn2}));

    auto* chain = new EnterFocusChain(this);
    chain->link(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tsongjifen::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tsongjifen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The field is cleared and focused only when opensWindow accepts the event.
    if (!opensWindow(event)) return;
    Edit1->clear();
    Edit1->setFocus();
}

void Tsongjifen::save() {
    guarded(context_.prompt, [this] {
        // A fresh PointsGift is built for each click and shares the dialog's context.
        const PointsGift::AllResult result = PointsGift(context_).giveAll(Edit1->text());
        Edit1->setText(result.amount);
        // A refused or cancelled gift keeps the dialog open, with the corrected text in the field
        // and the focus on it.
        if (!result.outcome.done()) {
            Edit1->setFocus();
            return;
        }
        accept();
    });
}
