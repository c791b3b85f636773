/*
 * The new-member dialog. It builds its fields with fixed object names, chains Enter from field to
 * field, puts a card lookup on the card field, and on save gathers the texts into a CardIssueEntry
 * for CardIssue::save. Each showing that opens the window resets the fields, reloads salespeople
 * and member types, and fills the discount from the chosen type. A save that is done clears the
 * member's own fields and returns to the card; a refused one writes back the entry as the save
 * left it and moves the focus to the field the outcome names, which is found by these object
 * names.
 */
#include "members/cardissue/xinkafafangfrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "members/cardissue/cardissue.h"
#include "members/cards/membercardlookup.h"
#include "members/records/memberedit.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/fieldrows.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/windowopening.h"
#include "shell/common/cardfieldlookup.h"
#include "shell/common/context.h"
#include "shell/common/recorddate.h"

namespace {

QLineEdit* edit(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// The pattern only limits characters, so text such as "1-.2" is accepted here; whether it is a
// number is decided by the save.
void numbersOnly(QLineEdit* field) {
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), field));
}

}  // namespace

Txinkafafang::Txinkafafang(Context& context, Links links, QWidget* parent)
    : QDialog(parent), context_(context), links_(std::move(links)) {
    setObjectName(QStringLiteral("xinkafafang"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("新增会员"));

    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), this);
    // The save reads the date through date_ and each reset goes through it, not through the picker
    // directly.
    date_ = new RecordDate(context_, DateTimePicker1);
    Edit6 = edit(QStringLiteral("Edit6"), this);
    Edit1 = edit(QStringLiteral("Edit1"), this);
    Edit2 = edit(QStringLiteral("Edit2"), this);
    Edit3 = edit(QStringLiteral("Edit3"), this);
    ComboBox4 = new RefreshingComboBox(this);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    ComboBox4->setItemsSource([this] { return MemberEdit(context_).addresses(); });
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Edit11 = edit(QStringLiteral("Edit11"), this);
    Edit4 = edit(QStringLiteral("Edit4"), this);
    Edit5 = edit(QStringLiteral("Edit5"), this);
    // Discount, first deposit and cash received take only digits, '.' and '-'.
    for (QLineEdit* field : {Edit11, Edit4, Edit5}) numbersOnly(field);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit7 = edit(QStringLiteral("Edit7"), this);
    Edit8 = edit(QStringLiteral("Edit8"), this);
    Edit7->setEchoMode(QLineEdit::Password);
    Edit8->setEchoMode(QLineEdit::Password);
    Edit12 = edit(QStringLiteral("Edit12"), this);

    BitBtn1 = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    BitBtn2 = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    BitBtn3 = formButton(QStringLiteral("BitBtn3"), QStringLiteral("显示全部会员"), this);
    BitBtn4 = formButton(QStringLiteral("BitBtn4"), QStringLiteral("设置会员类型"), this);
    BitBtn5 = formButton(QStringLiteral("BitBtn5"), QStringLiteral("批量导入会员信息"), this);

    auto* grid = new QGridLayout;
    FieldRows rows(grid, this);
    rows.add(QStringLiteral("日期 *"), DateTimePicker1);
    rows.add(QStringLiteral("会员卡号 *"), Edit6);
    rows.add(QStringLiteral("会员姓名"), Edit1);
    rows.add(QStringLiteral("身份证号"), Edit2);
    rows.add(QStringLiteral("联系电话"), Edit3);
    rows.add(QStringLiteral("地址"), ComboBox4);
    rows.add(QStringLiteral("会员类型 *"), ComboBox2);
    rows.add(QStringLiteral("折扣 *"), Edit11, QStringLiteral("(0<折扣≤10)"));
    rows.add(QStringLiteral("首次充值 *"), Edit4, QStringLiteral("元"));
    rows.add(QStringLiteral("实收金额 *"), Edit5, QStringLiteral("元"));
    rows.add(QStringLiteral("业务员"), ComboBox1);
    rows.add(QStringLiteral("顾客密码"), Edit7);
    rows.add(QStringLiteral("确认密码"), Edit8);
    rows.add(QStringLiteral("介绍人卡号(或电话)"), Edit12);
    auto* required = new QLabel(QStringLiteral("带“*”的为必须填写的项目"), this);
    required->setStyleSheet(QStringLiteral("color: red"));
    auto* note = new QLabel(QStringLiteral("首次充值是充入卡内的金额，实收金额是实际收取的现金。"
                                           "\n例如充值100元、实收80元，相当于打8折。"),
                            this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(required);
    layout->addWidget(note);
    layout->addLayout(footButtons({BitBtn3, BitBtn4, BitBtn5}));
    layout->addLayout(footButtons({BitBtn1, BitBtn2}));

    auto* chain = new EnterFocusChain(this);
    // Enter runs down this list. Edit12 is outside the chain and linked to Edit4 on its own, and
    // Enter on Edit8 moves to Save only while it is enabled.
    chain->chain({DateTimePicker1, Edit6, Edit1, Edit2, Edit3, ComboBox4, ComboBox2, Edit11, Edit4,
                  Edit5, ComboBox1, Edit7, Edit8});
    chain->onEnter(Edit8, [this] {
        if (BitBtn1->isEnabled()) BitBtn1->setFocus();
    });
    chain->endOn(BitBtn1);
    chain->link(Edit12, Edit4);
    // The card is refused on leaving when it was lost or is taken; the card entry
    // moves a free number on to the name.
    new CardFieldLookup(
        context_, MemberCardLookup(context_.db).entry(MemberCardLookup::Form::Txinkafafang), Edit6);

    // Moving on to another field copies the deposit, also over a cash amount typed
    // before; a message box or another window taking the focus leaves both as typed.
    new FieldLeave(Edit4, FieldLeave::When::AtOnce, [this] { Edit5->setText(Edit4->text()); });
    // Each type change overwrites the discount, also one typed by hand.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { fillDiscount(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Txinkafafang::save);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn3, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] {
                if (links_.showMemberFile) links_.showMemberFile();
            }));
    connect(BitBtn4, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] {
                if (links_.showTypes) links_.showTypes();
                // The form closes after the type list; its next opening resets it and reloads the
                // type names.
                close();
            }));
    connect(BitBtn5, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] {
                if (links_.showImport) links_.showImport();
            }));
}

void Txinkafafang::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show event that opens the window resets the form; other show events keep what is
    // typed.
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] { reset(); });
}

void Txinkafafang::reset() {
    // The two buttons follow the session's rights, checked again on each opening.
    BitBtn3->setEnabled(context_.session.hasRight(10));
    BitBtn4->setEnabled(context_.session.hasRight(34));
    for (QLineEdit* field :
         {Edit11, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit12})
        field->clear();
    date_->reset();
    ComboBox1->clear();
    // The salespeople are read through CardIssue, which is built with the picker, so the picker
    // must be available here as well.
    ComboBox1->addItems(CardIssue(context_, *links_.picker()).salespeople());
    ComboBox4->clear();
    ComboBox4->setEditText(QString());
    {
        // Blocking signals keeps the clear and the refill from calling fillDiscount for each
        // change; fillDiscount runs once after, for the type left current.
        const QSignalBlocker block(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItems(MemberEdit(context_).typeNames());
    }
    fillDiscount();
    enterField(Edit6);
}

void Txinkafafang::fillDiscount() {
    guarded(context_.prompt, [this] {
        // A type without a discount leaves the field empty.
        Edit11->setText(
            MemberEdit(context_).typeDiscount(ComboBox2->currentText()).value_or(QString()));
    });
}

void Txinkafafang::save() {
    guarded(context_.prompt, [this] {
        CardIssueEntry e{date_->take(),
                         Edit6->text(),
                         Edit1->text(),
                         Edit2->text(),
                         Edit3->text(),
                         ComboBox4->currentText(),
                         ComboBox2->currentText(),
                         Edit11->text(),
                         Edit4->text(),
                         Edit5->text(),
                         ComboBox1->currentText(),
                         Edit7->text(),
                         Edit8->text(),
                         Edit12->text()};
        const CardIssue::Result result = CardIssue(context_, *links_.picker()).save(e);
        // Edit11 is not cleared, so the discount stays with the type still chosen for the next
        // card.
        if (result.outcome.done()) {
            for (QLineEdit* field :
                 {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit12})
                field->clear();
            enterField(Edit6);
            return;
        }
        // The texts as the save trimmed them, the introducer as it was resolved.
        e = result.entry;
        const QList<std::pair<QLineEdit*, QString>> back{
            {Edit6, e.card},       {Edit1, e.name},      {Edit2, e.idNumber},
            {Edit3, e.phone},      {Edit11, e.discount}, {Edit4, e.deposit},
            {Edit5, e.received},   {Edit7, e.password},  {Edit8, e.confirmation},
            {Edit12, e.introducer}};
        for (const auto& [field, text] : back) field->setText(text);
        // The address combo is editable, so its text is written as edit text rather than picked
        // from the list.
        ComboBox4->setEditText(e.address);
        // An empty focus name or a name no child carries leaves the focus where it was.
        if (!result.outcome.focus().isEmpty())
            if (auto* target = findChild<QWidget*>(result.outcome.focus())) enterField(target);
    });
}
