/*
 * One dialog class serves all seven receiving pickers, shaped by the PickerConfig of its kind.
 * Opening the window clears the chosen value and the filter and fills the list from PickerCatalog,
 * and typing refills it. A click, or 确定, Enter or a double-click on multi-pickers, sets
 * ChosenValue, writes it into the desk the lookup returns, and accepts. execWithoutDesk and
 * takeSelectedWithoutWriting yield a value without writing the desk.
 */
#include "orders/pickers/receivingpicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "orders/pickers/pickerdesk.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/shownover.h"
#include "platform/ui/ticklist.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

ReceivingPicker::ReceivingPicker(Context& context, PickerKind kind, FormCatalog& catalog,
                                 DeskLookup desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      config_(PickerConfig::of(kind)),
      catalog_(catalog),
      desk_(std::move(desk)),
      lists_(context.db),
      filter_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
    setObjectName(config_.instanceName);
    setWindowTitle(config_.caption);
    setModal(true);
    resize(config_.multi ? 560 : 520, 440);

    filter_->setObjectName(QStringLiteral("Edit1"));
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setViewMode(QListView::ListMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    // Each entry as wide as its own name: the entries' names differ in length, and a
    // name cut short can be taken for another of the same beginning.
    list_->setSpacing(2);
    // Key presses in the list reach eventFilter first, so Enter and the pick keys become picks
    // before the list acts on them.
    list_->installEventFilter(this);

    auto* listGroup = new QGroupBox(config_.listCaption, this);
    (new QVBoxLayout(listGroup))->addWidget(list_);

    auto* filterGroup = new QGroupBox(config_.filterCaption, this);
    auto* filterRow = new QHBoxLayout(filterGroup);
    if (!config_.filterLabel.isEmpty()) filterRow->addWidget(new QLabel(config_.filterLabel));
    filterRow->addWidget(filter_, 1);
    auto* showAll = formButton(config_.showAllButton, QStringLiteral("显示全部"), filterGroup);
    filterRow->addWidget(showAll);

    auto* buttons = new QHBoxLayout;
    auto* settings = formButton(config_.settingsButton, QStringLiteral("设置自动弹出界面"), this);
    buttons->addWidget(settings);
    buttons->addStretch();
    if (!config_.backButton.isEmpty()) {
        back_ = formButton(config_.backButton, QStringLiteral("上一步"), this);
        buttons->addWidget(back_);
        connect(back_, &QPushButton::clicked, this, &ReceivingPicker::openPrevious);
    }
    if (!config_.okButton.isEmpty()) {
        auto* ok = formButton(config_.okButton, QStringLiteral("确定"), this);
        buttons->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &ReceivingPicker::confirmTicks);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addWidget(filterGroup);
    layout->addLayout(buttons);

    connect(filter_, &QLineEdit::textChanged, this, &ReceivingPicker::filterChanged);
    connect(showAll, &QPushButton::clicked, filter_, &QLineEdit::clear);
    connect(settings, &QPushButton::clicked, this, &ReceivingPicker::openPopupSettings);
    if (config_.multi) {
        ticks_ = new TickList(list_);
        // A double-click confirms all ticked entries, not only the one clicked.
        connect(list_, &QListWidget::itemDoubleClicked, this, &ReceivingPicker::confirmTicks);
    } else {
        connect(list_, &QListWidget::itemClicked, this, &ReceivingPicker::picked);
    }
}

void ReceivingPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events that opensWindow rejects leave the list, ticks and ChosenValue as they are.
    if (!opensWindow(event)) return;
    ChosenValue.clear();
    list_->clear();
    {
        // The filter is cleared with its signals blocked so the clear does not start its own
        // refill. The single refill follows.
        const QSignalBlocker blocker(filter_);
        filter_->clear();
    }
    // The refill runs under guarded with the prompt, and its result is ignored, so the dialog
    // still shows when the list could not be filled.
    guarded(context_.prompt, [this] { refill(); });
    filter_->setFocus();
}

void ReceivingPicker::filterChanged() {
    // setText below emits textChanged again. This flag makes that nested call return, so one edit
    // refills once.
    if (trimming_) return;
    // For example, typing " 衬" in a trimming picker rewrites the edit to "衬" and refills with "衬".
    // Non-trimming pickers keep the space in the pattern.
    if (config_.trimsFilter && filter_->text() != filter_->text().trimmed()) {
        trimming_ = true;
        filter_->setText(filter_->text().trimmed());
        trimming_ = false;
    }
    guarded(context_.prompt, [this] { refill(); });
}

void ReceivingPicker::refill() {
    list_->clear();
    // Pickers with emptiesOnRefill forget an earlier value whenever the list is rebuilt.
    if (config_.emptiesOnRefill) ChosenValue.clear();
    const QList<PickerEntry> entries =
        lists_.entries(config_.kind, filter_->text(), serviceFilter_);
    for (const PickerEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.caption, list_);
        // The plain value rides in UserRole because the caption may carry a number prefix. Picks
        // read the role, not the text.
        item->setData(Qt::UserRole, entry.value);
        // Ticked through the tick list, so that a click on the box and a click on the
        // text do the same.
        if (config_.multi) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

// The service picker's writeDesk calls this to switch the item list to the chosen service,
// clearing the filter quietly and refilling once.
void ReceivingPicker::listService(const QString& service) {
    serviceFilter_ = service;
    {
        const QSignalBlocker blocker(filter_);
        filter_->clear();
    }
    // This call is not guarded: a failure reaches writeDesk, which itself runs under guarded.
    refill();
}

void ReceivingPicker::picked(QListWidgetItem* item) {
    if (item == nullptr) return;
    // ChosenValue is set before the desk write, so it stays set even when the write fails and the
    // dialog stays open.
    ChosenValue = item->data(Qt::UserRole).toString();
    // A pick that cannot be written leaves the picker open, as a failed pick should.
    if (!guarded(context_.prompt, [this] { writeDesk(); })) return;
    accept();
}

void ReceivingPicker::confirmTicks() {
    QStringList ticked;
    if (ticks_)
        for (int row : ticks_->tickedRows())
            ticked << list_->item(row)->data(Qt::UserRole).toString();
    // No ticks give an empty ChosenValue, which is still written to the desk and accepted.
    ChosenValue = PickerCatalog::joinPicked(ticked);
    if (!guarded(context_.prompt, [this] { writeDesk(); })) return;
    accept();
}

void ReceivingPicker::takeSelectedWithoutWriting() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) return;
    // The desk is not written here, so the launcher's copy after exec is what reaches it.
    ChosenValue = item->data(Qt::UserRole).toString();
    accept();
}

bool ReceivingPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = isEnterKey(key);
        // The multi-pickers tick on Space (their tick list) and confirm on Enter; the
        // single pickers take the current entry on either key as on a click, but for
        // the picker whose Enter takes it without writing the desk.
        if (enter && config_.multi) {
            confirmTicks();
            return true;
        }
        if (enter && config_.enterPicks) {
            takeSelectedWithoutWriting();
            return true;
        }
        // A single picker picks only when an entry is current; otherwise the key goes on to the
        // list.
        if (isPickKey(key) && !config_.multi && list_->currentItem() != nullptr) {
            picked(list_->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int ReceivingPicker::execWithoutDesk() {
    // The flag stops writeDesk for this exec only. The back button is hidden for that span and
    // shown again whatever the dialog returned.
    withoutDesk_ = true;
    if (back_ != nullptr) back_->hide();
    const int result = exec();
    withoutDesk_ = false;
    if (back_ != nullptr) back_->show();
    return result;
}

void ReceivingPicker::writeDesk() {
    // A picker writes only into the window that opened it.
    if (withoutDesk_) return;
    // The item picker is pointed at the new service even when no desk is found below.
    if (config_.kind == PickerKind::Service) {
        if (auto* items = catalog_.instance<ReceivingPicker>(
                PickerConfig::of(PickerKind::ItemName).instanceName)) {
            items->listService(ChosenValue);
        }
    }
    // desk_ is called at each write, so the value goes to whichever desk it returns at that
    // moment. An empty lookup or a null desk means no write.
    PickerDesk* desk = desk_ ? desk_() : nullptr;
    if (desk == nullptr) return;
    using Field = PickerDesk::Field;
    switch (config_.kind) {
        case PickerKind::Service:
            desk->setPickedField(Field::Service, ChosenValue);
            break;
        case PickerKind::ItemName:
            desk->setPickedField(Field::ItemName, ChosenValue);
            // The desk's service is trimmed for the price lookup, so a service field with spaces
            // still finds the item's price.
            desk->setPickedField(Field::Price,
                                 lists_.itemPrice(ChosenValue, desk->pickedService().trimmed()));
            break;
        case PickerKind::Colour:
            desk->setPickedField(Field::Colour, ChosenValue);
            break;
        case PickerKind::Brand:
            desk->setPickedField(Field::Brand, ChosenValue);
            break;
        case PickerKind::Defects:
            desk->setPickedField(Field::Remarks, ChosenValue.trimmed());
            break;
        case PickerKind::Accessories:
            desk->setPickedField(Field::Accessories, ChosenValue);
            break;
        // The tag is not written here; the launcher copies it after exec.
        case PickerKind::Tag:
            break;
    }
}

void ReceivingPicker::openPrevious() {
    if (!config_.previous) return;
    auto* previous =
        catalog_.instance<ReceivingPicker>(PickerConfig::of(*config_.previous).instanceName);
    if (previous == nullptr) return;
    // The previous picker runs modally over this one, and this one is reactivated when it closes.
    execOver(*previous, this);
    activateWindow();
}

void ReceivingPicker::openPopupSettings() {
    // Created fresh per click and deleted afterwards. exec runs only when the created widget is a
    // QDialog.
    QWidget* dialog = catalog_.create(QStringLiteral("Ttanchushezhi"), context_, this);
    auto* modal = qobject_cast<QDialog*>(dialog);
    if (modal != nullptr) modal->exec();
    delete dialog;
}
