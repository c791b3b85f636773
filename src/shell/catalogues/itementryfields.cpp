/*
 * Builds the fields both item editors share and keeps them in step: typing a service or item name
 * refills its initials, Enter walks service, item, quick code and price and then a discount
 * button, and picks from a list or discount clicks go out as signals. entry() reads the widgets
 * back and setEntry writes them. followRefusal turns a CatalogRefusal from the catalogue's checks
 * into clearing and focus on the matching widget.
 */
#include "shell/catalogues/itementryfields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/sys/pinyininitials.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/refreshingcombobox.h"

ItemEntryFields::ItemEntryFields(QWidget* parent) : QWidget(parent) {
    service_ = new RefreshingComboBox(this);
    service_->setObjectName(QStringLiteral("ComboBox1"));
    item_ = new RefreshingComboBox(this);
    item_->setObjectName(QStringLiteral("ComboBox2"));
    serviceInitials_ = new QLineEdit(this);
    serviceInitials_->setObjectName(QStringLiteral("Edit1"));
    itemInitials_ = new QLineEdit(this);
    itemInitials_->setObjectName(QStringLiteral("Edit2"));
    quickCode_ = new QLineEdit(this);
    quickCode_->setObjectName(QStringLiteral("Edit3"));
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("Edit4"));
    // Only what a price is typed with; the save still parses the text strictly.
    price_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), price_));

    auto* discountGroup = new QGroupBox(QStringLiteral("是否享受折扣"), this);
    discountGroup->setObjectName(QStringLiteral("RadioGroup1"));
    // Both radios have discountGroup as parent, so auto-exclusivity makes checking one uncheck the
    // other; neither starts checked.
    discount_ = new QRadioButton(QStringLiteral("享受折扣"), discountGroup);
    discount_->setObjectName(QStringLiteral("RadioButton1"));
    noDiscount_ = new QRadioButton(QStringLiteral("不享受折扣"), discountGroup);
    noDiscount_->setObjectName(QStringLiteral("RadioButton2"));
    auto* radios = new QHBoxLayout(discountGroup);
    radios->addWidget(discount_);
    radios->addWidget(noDiscount_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("服务项目"), this), 0, 0);
    grid->addWidget(service_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("拼音"), this), 0, 2);
    grid->addWidget(serviceInitials_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("物品名称"), this), 1, 0);
    grid->addWidget(item_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("拼音"), this), 1, 2);
    grid->addWidget(itemInitials_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("快捷编号"), this), 2, 0);
    grid->addWidget(quickCode_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("价格"), this), 3, 0);
    grid->addWidget(price_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("元"), this), 3, 2);
    grid->addWidget(discountGroup, 4, 0, 1, 4);

    // Any change of a name's edit text rewrites its initials, whether typed, set by setEntry or
    // cleared by followRefusal; the initials edits are not in the Enter chain, and a hand
    // correction there lasts only until the name changes again.
    connect(service_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { serviceInitials_->setText(PinyinInitials::of(text)); });
    connect(item_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { itemInitials_->setText(PinyinInitials::of(text)); });
    connect(service_, &QComboBox::activated, this, [this] { emit serviceChosenFromList(); });
    connect(item_, &QComboBox::activated, this, [this] { emit itemChosenFromList(); });
    connect(discount_, &QRadioButton::clicked, this, &ItemEntryFields::discountClicked);
    connect(noDiscount_, &QRadioButton::clicked, this, &ItemEntryFields::discountClicked);

    // Enter on the price asks discountChoice at that moment, so focus lands on whichever radio is
    // then checked.
    chain_ = new EnterFocusChain(this);
    chain_->link(service_, item_);
    chain_->link(item_, quickCode_);
    chain_->link(quickCode_, price_);
    chain_->onEnter(price_, [this] { enterField(discountChoice()); });
}

void ItemEntryFields::setSources(std::function<QStringList()> services,
                                 std::function<QStringList()> items) {
    service_->setItemsSource(std::move(services));
    item_->setItemsSource(std::move(items));
}

ItemEntry ItemEntryFields::entry() const {
    // Texts come back as shown, untrimmed. With neither radio checked the discount reads false, so
    // only discountChosen can tell "no choice" apart from "no discount".
    return {service_->currentText(), serviceInitials_->text(), item_->currentText(),
            itemInitials_->text(),   quickCode_->text(),       price_->text(),
            discount_->isChecked()};
}

// Checking the matching radio unchecks the other, so after setEntry exactly one discount button is
// checked.
void ItemEntryFields::setEntry(const ItemEntry& e) {
    service_->setEditText(e.service);
    item_->setEditText(e.item);
    serviceInitials_->setText(e.serviceInitials);
    itemInitials_->setText(e.itemInitials);
    quickCode_->setText(e.quickCode);
    price_->setText(e.price);
    (e.discount ? discount_ : noDiscount_)->setChecked(true);
}

bool ItemEntryFields::discountChosen() const {
    return discount_->isChecked() || noDiscount_->isChecked();
}

// An auto-exclusive checked button ignores setChecked(false), so exclusivity is switched off to
// clear both, then back on so that user clicks stay exclusive; afterwards discountChosen returns
// false.
void ItemEntryFields::clearDiscountChoice() {
    discount_->setAutoExclusive(false);
    noDiscount_->setAutoExclusive(false);
    discount_->setChecked(false);
    noDiscount_->setChecked(false);
    discount_->setAutoExclusive(true);
    noDiscount_->setAutoExclusive(true);
}

QWidget* ItemEntryFields::discountChoice() const {
    // With neither button checked, the discount button is returned.
    return noDiscount_->isChecked() ? noDiscount_ : discount_;
}

QWidget* ItemEntryFields::field(CatalogRefusal::Field f) const {
    // Name, Item and any value outside the listed cases fall through to the item box.
    switch (f) {
        case CatalogRefusal::Field::Service:
            return service_;
        case CatalogRefusal::Field::QuickCode:
            return quickCode_;
        case CatalogRefusal::Field::Price:
            return price_;
        case CatalogRefusal::Field::Name:
        case CatalogRefusal::Field::Item:
            break;
    }
    return item_;
}

void ItemEntryFields::followRefusal(const CatalogRefusal& refusal) {
    // Clearing the combo texts fires editTextChanged, so both initials fields are rewritten as
    // well.
    if (refusal.clearServiceAndItem) {
        service_->setEditText(QString());
        item_->setEditText(QString());
    }
    if (refusal.clearFocused) {
        // A field is either a line edit or a combo box, so only one of the two casts succeeds and
        // that one clears it.
        if (auto* edit = qobject_cast<QLineEdit*>(field(refusal.focus))) edit->clear();
        if (auto* box = qobject_cast<QComboBox*>(field(refusal.focus))) box->setEditText(QString());
    }
    // Focus moves to the refusal's field whether or not anything was cleared.
    enterField(field(refusal.focus));
}
