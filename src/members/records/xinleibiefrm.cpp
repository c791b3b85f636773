/*
 * Adds member types one after another. A name and a discount picked from DiscountRule's choices go
 * to MemberTypes::add, and after each success the form clears and stays open for the next type.
 * Enter moves from the name to the discount to "保存", and leaving the name runs MemberTypes' name
 * check at once. Errors from the check and the save go through guarded() to context_.prompt. The
 * outcome's focus is an object name, so the widgets carry MemberTypes' field names for findChild
 * to find them.
 */
#include "members/records/xinleibiefrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/records/discountrule.h"
#include "members/records/membertypes.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/editablecombo.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Txinleibie::Txinleibie(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("xinleibie"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("新增会员类型"));
    name_ = new QLineEdit(this);
    name_->setObjectName(MemberTypes::kNameField);
    discount_ = new QComboBox(this);
    discount_->setObjectName(MemberTypes::kDiscountField);
    makeEditable(discount_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员类型名称："), name_);
    form->addRow(QStringLiteral("折扣："), discount_);
    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(footButtons({saveButton_, quit}));

    auto* chain = new EnterFocusChain(this);
    chain->chain({name_, discount_, saveButton_});
    chain->press(saveButton_, saveButton_);
    // Picking a discount from the list skips straight to "保存", as Enter in the chain would.
    connect(discount_, &QComboBox::activated, saveButton_, [this] { saveButton_->setFocus(); });
    connect(saveButton_, &QPushButton::clicked, this, &Txinleibie::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the name for another field checks it.
    new FieldLeave(name_, FieldLeave::When::AtOnce,
                   [this] { guarded(context_.prompt, [this] { nameLeft(); }); });
}

void Txinleibie::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that opens the window resets the form; other show events keep what was typed.
    if (!opensWindow(event)) return;
    clearForNext();
}

void Txinleibie::clearForNext() {
    name_->clear();
    discount_->clear();
    // discount_->clear() also dropped the items, so the choices are added again each time, and
    // index 0 is preselected.
    discount_->addItems(DiscountRule::choices());
    discount_->setCurrentIndex(0);
    enterField(name_);
}

void Txinleibie::nameLeft() {
    // An empty name is left alone here; the save reports it.
    if (name_->text().isEmpty()) return;
    // When checkNewName returns true, the name is cleared and focus goes back to it, so the user
    // cannot move on with it.
    if (MemberTypes(context_).checkNewName(name_->text())) {
        name_->clear();
        enterField(name_);
    }
}

void Txinleibie::save() {
    guarded(context_.prompt, [this] {
        const MemberTypes::Result result =
            MemberTypes(context_).add(name_->text(), discount_->currentText());
        // The name field shows the name as the save returned it, whatever the outcome.
        name_->setText(result.name);
        if (result.outcome.done()) {
            clearForNext();
            return;
        }
        const QString focus = result.outcome.focus();
        // The name is cleared only when the outcome points at the name field and a name came back;
        // focus then goes to whichever field the outcome names, if one has that object name.
        if (focus == MemberTypes::kNameField && !result.name.isEmpty()) name_->clear();
        if (auto* field = findChild<QWidget*>(focus)) enterField(field);
    });
}
