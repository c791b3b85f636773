/*
 * Edits the member whose card number the caller put in Label13. Each opening loads that member
 * through MemberEdit::load, or shows blank fields dated today when the card has none. Save gathers
 * the fields into MemberFields and hands them to MemberEdit::save. It then shows the fields it
 * returns, and either enters the field the outcome names or accepts. The address and type combos
 * take their items from MemberEdit, and choosing a type copies that type's discount into the
 * discount field.
 */
#include "members/records/xiugaihuiyuanfrm.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/records/memberedit.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

namespace {

// The object name matters: a failed save names its field, and findChild looks it up by this name.
QLineEdit* namedEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

Txiugaihuiyuan::Txiugaihuiyuan(Context& context, std::function<void()> openTypes, QWidget* parent)
    : QDialog(parent), context_(context), openTypes_(std::move(openTypes)) {
    setObjectName(QStringLiteral("xiugaihuiyuan"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("修改会员信息"));

    Label13 = new QLabel(this);
    Label13->setObjectName(QStringLiteral("Label13"));
    name_ = namedEdit(QStringLiteral("Edit1"), this);
    idNumber_ = namedEdit(QStringLiteral("Edit2"), this);
    phone_ = namedEdit(QStringLiteral("Edit3"), this);
    address_ = new RefreshingComboBox(this);
    address_->setObjectName(QStringLiteral("ComboBox1"));
    address_->setItemsSource([this] { return MemberEdit(context_).addresses(); });
    type_ = new RefreshingComboBox(this);
    type_->setObjectName(QStringLiteral("ComboBox2"));
    type_->setItemsSource([this] { return MemberEdit(context_).typeNames(); });
    // Named with MemberEdit::kDiscountField so that an outcome pointing at the discount can be
    // found by findChild.
    discount_ = namedEdit(MemberEdit::kDiscountField, this);
    since_ = datePicker(QStringLiteral("DateTimePicker1"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员卡号："), Label13);
    form->addRow(QStringLiteral("会员姓名："), name_);
    form->addRow(QStringLiteral("身份证号："), idNumber_);
    form->addRow(QStringLiteral("联系电话："), phone_);
    form->addRow(QStringLiteral("地址："), address_);
    form->addRow(QStringLiteral("会员类型："), type_);
    form->addRow(QStringLiteral("折扣："), discount_);
    form->addRow(QStringLiteral("起用日期："), since_);

    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    typesButton_ = formButton(QStringLiteral("BitBtn3"), QStringLiteral("设置会员类型"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(footButtons({typesButton_, saveButton_, quit}));

    auto* chain = new EnterFocusChain(this);
    chain->chain({name_, idNumber_, phone_, address_, type_, since_, saveButton_});
    // The discount is outside the main Enter chain, where the type jumps to the date, but Enter in
    // the discount still leads on to the date.
    chain->link(discount_, since_);
    chain->press(saveButton_, saveButton_);

    connect(type_, &QComboBox::activated, this,
            guardedSlot(context_.prompt, [this] { chooseType(); }));
    connect(saveButton_, &QPushButton::clicked, this, &Txiugaihuiyuan::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(typesButton_, &QPushButton::clicked, this, guardedSlot(context_.prompt, [this] {
                if (openTypes_) openTypes_();
                // After the type list closes, the dialog closes without saving, so whatever was
                // typed here is dropped.
                reject();
            }));
}

void Txiugaihuiyuan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] { load(); });
    // Focus goes to the name even when load failed and the prompt was shown.
    enterField(name_);
}

void Txiugaihuiyuan::load() {
    // The button's state is read from the session again at each opening, not fixed at
    // construction.
    typesButton_->setEnabled(context_.session.hasRight(34));
    const MemberEdit edit(context_);
    const std::optional<MemberFields> fields = edit.load(Label13->text());
    type_->clear();
    // The type list is refilled at each opening, so types added since the last show appear.
    type_->addItems(edit.typeNames());
    // A card without a member leaves nothing of the member shown before.
    MemberFields blank;
    // With no member for the card, every field is empty except the date, which is today.
    blank.since = context_.clock.today();
    showFields(fields.value_or(blank));
}

void Txiugaihuiyuan::showFields(const MemberFields& fields) {
    name_->setText(fields.name);
    idNumber_->setText(fields.idNumber);
    phone_->setText(fields.phone);
    address_->setEditText(fields.address);
    type_->setEditText(fields.type);
    discount_->setText(fields.discount);
    since_->setDate(fields.since);
}

void Txiugaihuiyuan::chooseType() {
    if (const auto discount = MemberEdit(context_).typeDiscount(type_->currentText()))
        discount_->setText(*discount);
}

void Txiugaihuiyuan::save() {
    guarded(context_.prompt, [this] {
        // Positional aggregate initialisation: the order must match MemberFields's members (name,
        // idNumber, phone, address, type, discount, since), or the values land in the wrong
        // fields.
        MemberFields fields{name_->text(),           idNumber_->text(),    phone_->text(),
                            address_->currentText(), type_->currentText(), discount_->text(),
                            since_->date()};
        const MemberEdit::Result result = MemberEdit(context_).save(Label13->text(), fields);
        showFields(result.fields);  // trimmed by the save
        // A failed save keeps the dialog open and enters the field named by the outcome; nothing
        // is entered when no child has that name.
        if (!result.outcome.done()) {
            if (auto* field = findChild<QWidget*>(result.outcome.focus())) enterField(field);
            return;
        }
        accept();
    });
}
