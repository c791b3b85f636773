#include "shell/catalogues/xinxiangmufrm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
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

// Builds the new-item dialog around ItemEntryFields, whose service and item drop-downs take their
// names from ItemCatalogue. Choosing from a list, the discount choice and Enter each move the
// focus on toward save. save hands the trimmed entry to ItemCatalogue::addNew. On success it keeps
// the service part for the next item and calls the refresh callback.
Txinxiangmu::Txinxiangmu(Context& context, std::function<void()> refreshList, QWidget* parent)
    : QDialog(parent), context_(context), refreshList_(std::move(refreshList)) {
    setObjectName(QStringLiteral("xinxiangmu"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("新增服务项目-物品名称-价格"));
    fields_ = new ItemEntryFields(this);
    // The sources are lambdas that build a new ItemCatalogue on each call, so the names are read
    // whenever the fields ask for them and not once here.
    fields_->setSources([this] { return ItemCatalogue(context_).serviceNames(); },
                        [this] { return ItemCatalogue(context_).itemNames(); });
    saveButton_ = formButton(QStringLiteral("BitBtn1"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"), this);

    auto* buttons = footButtons({saveButton_, quit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);

    connect(saveButton_, &QPushButton::clicked, this, &Txinxiangmu::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a service from its list jumps to the item box; choosing an item skips ahead to the
    // quick code.
    connect(fields_, &ItemEntryFields::serviceChosenFromList, this,
            [this] { enterField(fields_->itemBox()); });
    connect(fields_, &ItemEntryFields::itemChosenFromList, this,
            [this] { enterField(fields_->quickCodeEdit()); });
    connect(fields_, &ItemEntryFields::discountClicked, this, [this] { saveButton_->setFocus(); });
    // The discount choice hands the focus to the save button, where Enter presses it.
    fields_->enterChain()->press(saveButton_, saveButton_);
}

void Txinxiangmu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show that opensWindow does not count as an opening keeps what was typed; an opening starts
    // from an empty entry in the service box.
    if (!opensWindow(event)) return;
    fields_->setEntry({});
    enterField(fields_->serviceBox());
}

void Txinxiangmu::save() {
    guarded(context_.prompt, [this] {
        // The trimmed entry is written back before the add, so the fields show exactly the text
        // that was checked.
        const ItemEntry entry = fields_->entry().trimmed();
        fields_->setEntry(entry);
        const CatalogOutcome added = ItemCatalogue(context_).addNew(entry);
        if (!added.done()) {
            // On a refusal the dialog keeps the values for correcting, and the fields follow the
            // refusal's entry when it carries one.
            if (added.entry) fields_->followRefusal(*added.entry);
            return;
        }
        // Service, its initials and the discount choice stay for the next item.
        ItemEntry next = entry;
        // With service A, item B, quick code C and price 5, the next entry keeps A, its initials
        // and the discount choice, and blanks B, B's initials, C and 5.
        next.item.clear();
        next.itemInitials.clear();
        next.quickCode.clear();
        next.price.clear();
        fields_->setEntry(next);
        enterField(fields_->itemBox());
        // The refresh runs after the fields are reset; an empty std::function is skipped.
        if (refreshList_) refreshList_();
    });
}
