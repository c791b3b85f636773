/*
 * A dialog that changes one member type's discount. The type name is shown read-only, and the
 * discount is an editable combo box offering DiscountRule's half-step choices. Saving passes both
 * texts to MemberTypes::modify and shows the returned name. On a refusal the dialog stays open
 * with the named field focused; on success it is accepted.
 */
#include "members/records/kaleibiexiugaifrm.h"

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
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tkaleibiexiugai::Tkaleibiexiugai(Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("kaleibiexiugai"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("会员类型修改"));
    Edit1 = new QLineEdit(this);
    // The object names come from MemberTypes, so the focus named by a refusal from modify finds
    // these fields.
    Edit1->setObjectName(MemberTypes::kNameField);
    Edit1->setReadOnly(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(MemberTypes::kDiscountField);
    // The combo box is editable, so any typed discount can be saved, not only a listed one; modify
    // checks it.
    makeEditable(ComboBox1);
    ComboBox1->addItems(DiscountRule::choices());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("会员类型："), Edit1);
    form->addRow(QStringLiteral("折扣："), ComboBox1);
    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(footButtons({saveButton_, quit}));

    auto* chain = new EnterFocusChain(this);
    chain->chain({Edit1, ComboBox1, saveButton_});
    chain->press(saveButton_, saveButton_);
    connect(saveButton_, &QPushButton::clicked, this, &Tkaleibiexiugai::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Tkaleibiexiugai::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The discount box gets the focus only on a show that opensWindow reports as opening the
    // window.
    if (!opensWindow(event)) return;
    enterField(ComboBox1);
}

void Tkaleibiexiugai::save() {
    guarded(context_.prompt, [this] {
        const MemberTypes::Result result =
            MemberTypes(context_).modify(Edit1->text(), ComboBox1->currentText());
        // The returned name is shown whether or not the save succeeded.
        Edit1->setText(result.name);
        if (!result.outcome.done()) {
            if (auto* field = findChild<QWidget*>(result.outcome.focus())) enterField(field);
            return;
        }
        accept();
    });
}
