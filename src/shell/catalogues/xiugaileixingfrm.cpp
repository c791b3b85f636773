#include "shell/catalogues/xiugaileixingfrm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/counterkeys.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/refreshingcombobox.h"
#include "platform/ui/windowopening.h"
#include "shell/catalogues/itemcatalogue.h"
#include "shell/catalogues/itementryfields.h"
#include "shell/common/context.h"

// Edits one catalogue row at a time and is reused for the next. load() stores the row's key values
// (id, item, service, quick code) and the refresh callback, then fills the fields. save() sends
// the trimmed entry with those old values to ItemCatalogue::modify and closes the dialog on
// success. load must run before each show, since otherwise the old values and the callback are
// those of the previous row.
Txiugaileixing::Txiugaileixing(Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("xiugaileixing"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("修改服务项目/物品名称/价格"));
    fields_ = new ItemEntryFields(this);
    fields_->setSources([this] { return ItemCatalogue(context_).serviceNames(); },
                        [this] { return ItemCatalogue(context_).itemNames(); });
    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存修改"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* buttons = footButtons({saveButton_, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);

    // Enter in either initials edit skips straight to the discount choice.
    auto toDiscount = [this] { enterField(fields_->discountChoice()); };
    fields_->enterChain()->onEnter(fields_->serviceInitialsEdit(), toDiscount);
    fields_->enterChain()->onEnter(fields_->itemInitialsEdit(), toDiscount);

    connect(saveButton_, &QPushButton::clicked, this, &Txiugaileixing::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Unlike the new-item editor, choosing a service goes on to the price edit, since the item is
    // already there.
    connect(fields_, &ItemEntryFields::serviceChosenFromList, this,
            [this] { enterField(fields_->priceEdit()); });
    connect(fields_, &ItemEntryFields::itemChosenFromList, this,
            [this] { enterField(fields_->quickCodeEdit()); });
    connect(fields_, &ItemEntryFields::discountClicked, this, [this] { saveButton_->setFocus(); });
    // The discount choice hands the focus to the save button, where Enter presses it.
    fields_->enterChain()->press(saveButton_, saveButton_);
}

void Txiugaileixing::load(const ItemKey& row, const ItemEntry& values,
                          std::function<void()> refreshList) {
    // The old values come from the row as stored and not from the fields, so they stay the row's
    // key however the operator changes the fields.
    oldId_ = row.id;
    OldItemName = row.item;
    OldService = row.service;
    OldQuickCode = row.quickCode;
    refreshList_ = std::move(refreshList);
    fields_->setEntry(values);
}

void Txiugaileixing::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opensWindow(event)) return;
    // An opening does not reset the fields, because load has filled them with the row.
    enterField(fields_->serviceBox());
}

void Txiugaileixing::save() {
    guarded(context_.prompt, [this] {
        // With no discount choice made, the discount button is checked before the entry is read,
        // so the saved entry always carries a choice.
        if (!fields_->discountChosen()) fields_->discountButton()->setChecked(true);
        const ItemEntry entry = fields_->entry().trimmed();
        fields_->setEntry(entry);
        // Built from the values load stored, which ItemCatalogue::modify gets along with the new
        // entry.
        const ItemKey old{oldId_, OldItemName, OldService, OldQuickCode};
        const CatalogOutcome modified = ItemCatalogue(context_).modify(entry, old);
        if (!modified.done()) {
            if (modified.entry) fields_->followRefusal(*modified.entry);
            return;
        }
        // On success the list is refreshed and accept closes the dialog; after a refusal the
        // dialog has already returned and stays open.
        if (refreshList_) refreshList_();
        accept();
    });
}
