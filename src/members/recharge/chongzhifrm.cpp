/*
 * The member recharge form: it finds a member by card through CardFieldLookup or by phone through
 * Recharge::cardByPhone, fills in the member's balance, name, phone, type and discount, and hands
 * what the operator typed to Recharge::save. The save button is enabled only by a successful
 * lookup; a refused or empty card, an unknown phone, a reset and a successful save all disable it
 * again. lookedUpType_ and lookedUpDiscount_ hold what the lookup filled in, so the save can tell
 * which of the two boxes the operator changed. The form is cleared and its salesperson list loaded
 * on the first show only.
 */
#include "members/recharge/chongzhifrm.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "members/cards/cardholder.h"
#include "members/cards/membercardlookup.h"
#include "members/recharge/recharge.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/fieldrows.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/mdichildren.h"
#include "platform/ui/refreshingcombobox.h"
#include "shell/common/cardfieldlookup.h"
#include "shell/common/context.h"
#include "shell/common/recorddate.h"

namespace {

// The object name matters: a refusal from Recharge names the field to focus, and save finds it
// with findChild, so these names must equal Recharge's k...Field constants ("Edit2", "Edit4" and
// so on).
QLineEdit* edit(const QString& name, QWidget* parent, bool readOnly = false) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    return field;
}

// Named for the same reason as edit(); the type and discount boxes are the refusal targets
// kTypeField and kDiscountField.
RefreshingComboBox* combo(const QString& name, QWidget* parent) {
    auto* box = new RefreshingComboBox(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

Tchongzhi::Tchongzhi(Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("chongzhi"));
    setWindowTitle(QStringLiteral("会员充值"));

    Edit2 = edit(QStringLiteral("Edit2"), this);
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), this);
    date_ = new RecordDate(context_, DateTimePicker1);
    // Read-only: the name is only ever filled in by a lookup (fill), never typed.
    Edit3 = edit(QStringLiteral("Edit3"), this, true);
    Edit11 = edit(QStringLiteral("Edit11"), this);
    Edit11->setToolTip(QStringLiteral("可以输入电话后回车，调出会员信息！"));
    // Read-only: the balance shown is the one the lookup read, formatted by DecimalText; the save
    // reads the balance afresh inside its transaction for the voucher.
    Edit8 = edit(QStringLiteral("Edit8"), this, true);
    ComboBox2 = combo(QStringLiteral("ComboBox2"), this);
    // The type names are the distinct names in the 会员类型 table, read through Recharge::typeNames.
    ComboBox2->setItemsSource([this] { return Recharge(context_).typeNames(); });
    ComboBox3 = combo(QStringLiteral("ComboBox3"), this);
    // Whole-number discounts from 10 down to 5 only; whatever text the box holds at save time is
    // checked by DiscountRule::checkTyped (0 < d <= 10), not against this list.
    ComboBox3->setItemsSource([] {
        return QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("8"),
                           QStringLiteral("7"),  QStringLiteral("6"), QStringLiteral("5")};
    });
    Edit4 = edit(QStringLiteral("Edit4"), this);
    Edit5 = edit(QStringLiteral("Edit5"), this);
    // The validator only limits the characters to digits, minus signs and dots. A text such as
    // "1.2.3" still gets through here and is refused at save, when Recharge::prepare parses it
    // with DecimalText::parse.
    for (QLineEdit* field : {Edit4, Edit5})
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), field));
    // A plain combo box with no items source: reset() refills it from Recharge::salespeople on
    // every reset.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit6 = edit(QStringLiteral("Edit6"), this);
    BitBtn4 = formButton(QStringLiteral("BitBtn4"), QStringLiteral("保存"), this);
    // Disabled until a card lookup has found a member, so a save always follows a lookup.
    BitBtn4->setEnabled(false);
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), QStringLiteral("退出"), this);

    auto* grid = new QGridLayout;
    FieldRows rows(grid, this);
    grid->addWidget(new QLabel(QStringLiteral("直接刷卡或输入卡号后回车"), this), rows.skip(), 1);
    rows.add(QStringLiteral("会员卡号"), Edit2);
    rows.add(QStringLiteral("日期"), DateTimePicker1);
    rows.add(QStringLiteral("会员姓名"), Edit3);
    rows.add(QStringLiteral("联系电话"), Edit11);
    grid->addWidget(
        new QLabel(QStringLiteral("(可以输入电话后回车调出会员，重复的电话请认真核对!)"), this),
        rows.skip(), 1, 1, 2);
    rows.add(QStringLiteral("卡内金额"), Edit8, QStringLiteral("元"));
    rows.add(QStringLiteral("会员类型"), ComboBox2);
    rows.add(QStringLiteral("享受折扣"), ComboBox3);
    rows.add(QStringLiteral("本次充值"), Edit4, QStringLiteral("元"));
    rows.add(QStringLiteral("实收金额"), Edit5, QStringLiteral("元"));
    rows.add(QStringLiteral("业务员"), ComboBox1);
    rows.add(QStringLiteral("备注"), Edit6);
    auto* note = new QLabel(QStringLiteral("特别说明：“本次充值”是指卡里充入的金额，\n"
                                           "而“实收金额”是指操作人员实际收取的金额，调整\n"
                                           "实收金额可实现不同的整体折扣，比如要实现8折优\n"
                                           "惠，本次充值100元、实收金额80元即可实现。"),
                            this);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(footButtons({BitBtn4, SpeedButton1}));

    // Runs when the card lookup accepts the card. It fills the member's fields, records the type
    // and discount as filled in, enables the save and moves on to the type box.
    const auto found = [this](const CardHolder& member) {
        fill(member);
        // What the save compares with, to write only the boxes the operator changes.
        lookedUpType_ = ComboBox2->currentText();
        lookedUpDiscount_ = ComboBox3->currentText();
        BitBtn4->setEnabled(true);
        enterField(ComboBox2);
    };
    // The lookup is bound to the card field for the Tchongzhi form. lookUpPhone also drives it, by
    // writing a card into Edit2 and calling run().
    lookup_ = new CardFieldLookup(
        context_, MemberCardLookup(context_.db).entry(MemberCardLookup::Form::Tchongzhi, found),
        Edit2);
    // A refused card clears the member's fields, but clearMember leaves Edit2, so the typed card
    // number stays for correction.
    connect(lookup_, &CardFieldLookup::refused, this, [this] {
        clearMember();
        BitBtn4->setEnabled(false);
    });
    // An empty card: nothing was found, the phone may find the member.
    connect(lookup_, &CardFieldLookup::passed, this, [this] {
        clearMember();
        BitBtn4->setEnabled(false);
        enterField(Edit11);
    });

    // Enter walks the form. From the card it goes to the type box (the lookup itself also moves
    // focus there). On the phone it runs the phone lookup instead of moving. It then runs type,
    // discount, amount, cash received and salesperson, and ends on the save button.
    auto* chain = new EnterFocusChain(this);
    chain->link(Edit2, ComboBox2);
    chain->onEnter(Edit11, [this] { lookUpPhone(); });
    chain->chain({ComboBox2, ComboBox3, Edit4, Edit5, ComboBox1});
    // From the salesperson box, Enter goes to the remark, or to the save button if the remark is
    // disabled. It does nothing when the save is disabled as well.
    auto toRemark = [this] {
        if (Edit6->isEnabled())
            enterField(Edit6);
        else if (BitBtn4->isEnabled())
            BitBtn4->setFocus();
    };
    chain->onEnter(ComboBox1, toRemark);
    chain->onEnter(Edit6, [this] {
        if (BitBtn4->isEnabled()) BitBtn4->setFocus();
    });
    chain->endOn(BitBtn4);
    // Picking an item from a drop-down moves on the same way Enter would.
    connect(ComboBox2, &QComboBox::activated, this, [this] { enterField(ComboBox3); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { enterField(Edit4); });

    // Moving on to another field copies the amount, also over a cash amount typed
    // before; a message box or another window taking the focus leaves both as typed.
    new FieldLeave(Edit4, FieldLeave::When::AtOnce, [this] { Edit5->setText(Edit4->text()); });
    connect(BitBtn4, &QPushButton::clicked, this, &Tchongzhi::save);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { MdiChildren::close(this); });
}

void Tchongzhi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts empty: a restore from minimised keeps what was typed.
    if (placed_) return;
    placed_ = true;
    // The window is placed at (200, 120) before reset() empties the fields and reloads the
    // salespeople.
    MdiChildren::place(this, QPoint(200, 120));
    guarded(context_.prompt, [this] { reset(); });
}

// Clears the entry fields and the member's fields (clearMember also clears the phone), reloads the
// salesperson list, disables the save and puts the focus on the card field.
void Tchongzhi::reset() {
    date_->reset();
    Edit2->clear();
    Edit4->clear();
    Edit5->clear();
    Edit6->clear();
    clearMember();
    ComboBox1->clear();
    ComboBox1->addItems(Recharge(context_).salespeople());
    BitBtn4->setEnabled(false);
    enterField(Edit2);
}

// Type and discount are set as edit text, not picked from the items, so a value missing from a
// drop-down still shows exactly as stored.
void Tchongzhi::fill(const CardHolder& member) {
    Edit8->setText(DecimalText::format(member.balance));
    Edit3->setText(member.name);
    Edit11->setText(member.phone);
    ComboBox2->setEditText(member.type);
    ComboBox3->setEditText(member.discountText());
}

// Clears the name, the amount, the balance and the phone, and empties both boxes. The card, the
// cash received, the remark and the salesperson are left as they are.
void Tchongzhi::clearMember() {
    for (QLineEdit* field : {Edit3, Edit4, Edit8, Edit11}) field->clear();
    ComboBox2->setEditText(QString());
    ComboBox3->setEditText(QString());
}

void Tchongzhi::lookUpPhone() {
    guarded(context_.prompt, [this] {
        // An empty phone would match every member stored without one.
        if (Edit11->text().trimmed().isEmpty()) return;
        // With several members on one phone, the lowest card number is taken, which is why the
        // label asks the operator to check repeated phones.
        const std::optional<QString> card = Recharge(context_).cardByPhone(Edit11->text());
        // An unknown phone clears the card and the member's fields and sends the operator back to
        // the phone.
        if (!card) {
            context_.prompt.message(QStringLiteral("提示"), QStringLiteral("此电话不存在！"),
                                    Prompt::Icon::Error);
            BitBtn4->setEnabled(false);
            Edit2->clear();
            clearMember();
            enterField(Edit11);
            return;
        }
        // The found card goes through the same card lookup as a swiped one, so it ends in the same
        // found or refused handlers.
        Edit2->setText(*card);
        lookup_->run();
    });
}

void Tchongzhi::save() {
    guarded(context_.prompt, [this] {
        // The two flags compare each box with what the lookup filled in. For example, a lookup
        // that filled in discount "9", left unchanged, gives discountChanged false, so the
        // recharge leaves the stored discount as it is.
        RechargeEntry e{date_->take(),
                        Edit2->text(),
                        Edit3->text(),
                        Edit8->text(),
                        ComboBox2->currentText(),
                        ComboBox3->currentText(),
                        Edit4->text(),
                        Edit5->text(),
                        ComboBox1->currentText(),
                        Edit6->text(),
                        ComboBox2->currentText() != lookedUpType_,
                        ComboBox3->currentText() != lookedUpDiscount_};
        const Recharge::Result result = Recharge(context_).save(e);
        // After a successful save, the received amount, the card, the remark and the member's
        // fields are cleared. The date and the salesperson stay for the next recharge.
        if (result.outcome.done()) {
            for (QLineEdit* field : {Edit5, Edit2, Edit6}) field->clear();
            clearMember();
            BitBtn4->setEnabled(false);
            enterField(Edit2);
            return;
        }
        // On a refusal the trimmed texts are shown back, and focus goes to the field whose object
        // name the refusal carries, if there is one.
        Edit2->setText(result.entry.card);
        Edit3->setText(result.entry.name);
        Edit4->setText(result.entry.amount);
        Edit5->setText(result.entry.received);
        if (!result.outcome.focus().isEmpty())
            if (auto* field = findChild<QWidget*>(result.outcome.focus())) enterField(field);
    });
}
