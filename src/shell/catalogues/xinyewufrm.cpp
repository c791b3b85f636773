#include "shell/catalogues/xinyewufrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/catalogues/salespeople.h"
#include "shell/common/context.h"

// Runs the add-salesperson dialog: one name edit in which Enter presses save. save hands the raw
// text to Salespeople::add, which trims and checks it. The dialog then stays open with an empty
// edit for the next name.
Txinyewu::Txinyewu(Context& context, std::function<void()> added, QWidget* parent)
    : QDialog(parent), context_(context), added_(std::move(added)), name_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("xinyewu"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("新增业务员"));
    name_->setObjectName(QStringLiteral("Edit1"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("业务员"), name_);

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* exitButton = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    connect(saveButton, &QPushButton::clicked, this, &Txinyewu::save);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    (new EnterFocusChain(this))->press(name_, saveButton);

    auto* buttons = footButtons({saveButton, exitButton});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void Txinyewu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only an opening empties the name; any other show keeps the text.
    if (!opensWindow(event)) return;
    name_->clear();
    enterField(name_);
}

void Txinyewu::save() {
    guarded(context_.prompt, [this] {
        const Salespeople::AddResult result = Salespeople(context_).add(name_->text());
        // The callback runs only when the name was stored, not on a refusal or a cancel.
        if (result.outcome.done() && added_) added_();
        // Added or refused, the edit ends empty: a name refused as empty trims to nothing.
        name_->clear();
        enterField(name_);
    });
}
