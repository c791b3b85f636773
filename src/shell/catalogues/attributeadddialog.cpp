/*
 * A dialog that adds names to one AttributeList one after another. Typing a name overwrites the
 * initials with PinyinInitials of the new text. Enter moves from the name to the initials, and
 * Enter on the initials saves. save() trims both fields and calls AttributeCatalogue::add. On
 * success it refreshes the caller's list and empties the name for the next entry. Each real
 * opening clears both fields.
 */
#include "shell/catalogues/attributeadddialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/sys/pinyininitials.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowopening.h"
#include "shell/catalogues/attributecatalogue.h"
#include "shell/common/context.h"

AttributeAddDialog::AttributeAddDialog(Context& context, const AttributeList& list,
                                       std::function<void()> refreshList, QWidget* parent)
    : QDialog(parent), context_(context), list_(list), refreshList_(std::move(refreshList)) {
    setWindowTitle(list_.dialogCaption);
    keepFromEscape(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    name_ = new QLineEdit(group);
    name_->setObjectName(QStringLiteral("Edit1"));
    initials_ = new QLineEdit(group);
    initials_->setObjectName(QStringLiteral("Edit2"));
    auto* form = new QFormLayout(group);
    form->addRow(list_.nameLabel, name_);
    form->addRow(QStringLiteral("拼音"), initials_);

    auto* saveButton = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);
    auto* buttons = footButtons({saveButton, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    auto* chain = new EnterFocusChain(this);
    chain->link(name_, initials_);
    chain->onEnter(initials_, [this] { save(); });
    // Any later edit to the name replaces initials the operator typed by hand.
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { initials_->setText(PinyinInitials::of(text)); });
    connect(saveButton, &QPushButton::clicked, this, &AttributeAddDialog::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void AttributeAddDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening resets the fields.
    if (!opensWindow(event)) return;
    name_->clear();
    initials_->clear();
    enterField(name_);
}

void AttributeAddDialog::save() {
    guarded(context_.prompt, [this] {
        const QString name = name_->text().trimmed();
        const QString initials = initials_->text().trimmed();
        // setText(name) fires textChanged, which recomputes the initials, so the trimmed initials
        // must be written back after it.
        name_->setText(name);
        initials_->setText(initials);  // as the operator left them, not recomputed
        const CatalogOutcome added = AttributeCatalogue(context_, list_).add(name, initials);
        if (!added.done()) {
            // A duplicate refusal sets clearFocused, so the name is emptied; an empty-name refusal
            // leaves it as it is. Either way the list is not refreshed.
            if (added.entry && added.entry->clearFocused) name_->clear();
            enterField(name_);
            return;
        }
        // refreshList_ may be an empty function, which is why it is tested before the call.
        if (refreshList_) refreshList_();
        // Clearing the name fires textChanged, so the initials are rewritten from the empty name.
        name_->clear();
        enterField(name_);
    });
}
