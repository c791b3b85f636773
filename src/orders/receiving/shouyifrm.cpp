/*
 * Builds the receiving window (收件) over a ReceivingDesk that holds all of its state. Before a desk
 * call, pull() copies the edits, radio groups and combos into the desk; the desk does the work;
 * push() copies the desk back into every control. run() wraps that round trip in guarded() and
 * then focuses the object name the desk returns. The grid model reads the desk's lines and reports
 * cell edits back to it. Pickers, member and walk-in searches, and the camera with its photos all
 * feed the same desk. Save hands the desk to ReceivingSave, and closing only hides the window, so
 * one instance serves every order.
 */
#include "orders/receiving/shouyifrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableView>

#include "members/cards/memberquicksearch.h"
#include "orders/photos/receivingphotos.h"
#include "orders/receiving/jiagefangshifrm.h"
#include "orders/receiving/jiangefrm.h"
#include "orders/receiving/receiptticket.h"
#include "orders/receiving/receivinggrid.h"
#include "orders/receiving/receivinggridmodel.h"
#include "orders/receiving/receivingsave.h"
#include "orders/receiving/walkincustomers.h"
#include "platform/camera/camerapreview.h"
#include "platform/camera/shutter.h"
#include "platform/camera/systemcamera.h"
#include "platform/db/boundquerymodel.h"
#include "platform/ui/enterfocuschain.h"
#include "platform/ui/fieldentry.h"
#include "platform/ui/fieldleave.h"
#include "platform/ui/focusreason.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/screenarea.h"
#include "platform/ui/shownover.h"
#include "platform/ui/windowopening.h"
#include "shell/common/cameralabel.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/printsettings.h"
#include "shell/common/shopevents.h"
#include "shell/settings/popupsettings.h"
#include "shell/settings/ticketsettings.h"

namespace {

// Below the main window's tool bar, at the left edge of the screen.
const QPoint kPlace(0, 80);

// Captions of the boxes: kAsk for the OK/Cancel questions, kNote for plain messages.
const QString kAsk = QStringLiteral("询问");
const QString kNote = QStringLiteral("提示");

using Customer = ReceivingDesk::Customer;
using Entry = ReceivingDesk::Entry;

// A line edit and the desk text it shows, copied as typed both ways: the desk trims
// where it reads a value, so an edit keeps its spaces until then.
template <class Part>
struct TextField {
    // Pointer to the edit's member in ShouyiUi and to the text's member in the desk part, so one
    // table drives both pullTexts and pushTexts.
    QLineEdit* ShouyiUi::*edit;
    QString Part::*value;
};

// Walked whole in both directions, so the order of the rows does not matter. balanceAfter is also
// rewritten by showLinesAndTotals after each push.
const TextField<Customer> kCustomerFields[] = {
    {&ShouyiUi::card, &Customer::card},                  // Edit1
    {&ShouyiUi::memberName, &Customer::name},            // Edit2
    {&ShouyiUi::memberPhone, &Customer::phone},          // Edit6
    {&ShouyiUi::address, &Customer::address},            // Edit17
    {&ShouyiUi::memberType, &Customer::type},            // Edit18
    {&ShouyiUi::balance, &Customer::balance},            // Edit3
    {&ShouyiUi::balanceAfter, &Customer::balanceAfter},  // Edit26
    {&ShouyiUi::walkInName, &Customer::walkInName},      // Edit7
    {&ShouyiUi::walkInPhone, &Customer::walkInPhone},    // Edit9
};

// Only the line edits of the entry; discount, salesperson and quantity are combos and a spin box,
// which pull and push copy on their own.
const TextField<Entry> kEntryFields[] = {
    {&ShouyiUi::service, &Entry::service},          // Edit16
    {&ShouyiUi::item, &Entry::item},                // Edit10
    {&ShouyiUi::colour, &Entry::colour},            // Edit11
    {&ShouyiUi::brand, &Entry::brand},              // Edit15
    {&ShouyiUi::remarks, &Entry::remarks},          // Edit13
    {&ShouyiUi::accessories, &Entry::accessories},  // Edit21
    {&ShouyiUi::tag, &Entry::tag},                  // Edit14
    {&ShouyiUi::price, &Entry::price},              // Edit12
    {&ShouyiUi::quickCode, &Entry::quickCode},      // Edit25
};

// Copies each edit's text untrimmed into the part.
template <class Part, size_t N>
void pullTexts(const ShouyiUi& ui, const TextField<Part> (&fields)[N], Part& part) {
    for (const TextField<Part>& f : fields) part.*f.value = (ui.*f.edit)->text();
}

// setText emits textChanged but not textEdited, so the quick code's trimming handler does not run
// on a push.
template <class Part, size_t N>
void pushTexts(const ShouyiUi& ui, const TextField<Part> (&fields)[N], const Part& part) {
    for (const TextField<Part>& f : fields) (ui.*f.edit)->setText(part.*f.value);
}

// The edits a picker or its launcher writes.
const std::pair<PickerDesk::Field, QLineEdit * ShouyiUi::*> kPickedFields[] = {
    {PickerDesk::Field::Service, &ShouyiUi::service},
    {PickerDesk::Field::ItemName, &ShouyiUi::item},
    {PickerDesk::Field::Price, &ShouyiUi::price},
    {PickerDesk::Field::Colour, &ShouyiUi::colour},
    {PickerDesk::Field::Brand, &ShouyiUi::brand},
    {PickerDesk::Field::Remarks, &ShouyiUi::remarks},
    {PickerDesk::Field::Accessories, &ShouyiUi::accessories},
    {PickerDesk::Field::Tag, &ShouyiUi::tag},
};

// The entry edits a double click fills through a picker (the price has none).
bool isPickerEdit(const ShouyiUi& ui, const QObject* watched) {
    // Price is in the table only for setPickedField; it is skipped here because no picker fills
    // it.
    for (const auto& [field, edit] : kPickedFields)
        if (field != PickerDesk::Field::Price && ui.*edit == watched) return true;
    return false;
}

// Clicks on a radio group's items (not changes made by the program).
void onItemClicked(RadioGroup* group, QObject* context, const std::function<void(int)>& slot) {
    // Each button's index is its place in findChildren order, passed to the slot as the item
    // index. QRadioButton::clicked is not emitted by setChecked, so items set by the program do
    // not call back.
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons[i], &QRadioButton::clicked, context, [slot, i] { slot(i); });
}

}  // namespace

// The grid model is made before setupUi, which hands it to the grid. The desk's cleared-after-save
// hook pushes the emptied desk and enters the customer field, ready for the next order.
Tshouyi::Tshouyi(Context& context, FormCatalog& catalog, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      catalog_(catalog),
      desk_(context),
      pickers_(context, catalog, *this, *this),
      enter_(new EnterFocusChain(this)) {
    setObjectName(QStringLiteral("shouyi"));
    setWindowTitle(QStringLiteral("收件"));

    // The model reads desk_.lines() directly and calls cellEdited for each cell the user changes.
    gridModel_ = new ReceivingGridModel(
        desk_.lines(),
        [this](int row, int column, const QString& text) { cellEdited(row, column, text); }, this);
    // setupUi comes before the camera and the connections below, which all use ui_ members it
    // creates.
    ui_.setupUi(this, context_, gridModel_);
    setUpCamera();
    connectControls();
    connectEntryOrder();
    // Runs when a save finishes and empties the desk, so every control is refreshed without this
    // form calling push itself.
    desk_.whenClearedAfterSave([this] {
        push();
        focusOn(desk_.customerField());
    });
    ScreenArea::fill(*this, kPlace);
}

Tshouyi::~Tshouyi() {
    // The grid shows the desk's lines: it goes before the desk does, not with the
    // other child widgets after it.
    delete ui_.grid;
    // The grid was deleted first, so the model is no longer in use when it goes.
    delete gridModel_;
}

void Tshouyi::connectControls() {
    // Customer kind item 1 is walk-in; payment item 0 is paid; pickup item 1 is instant. These are
    // the same mappings pull() and push() use.
    onItemClicked(ui_.customerKind, this, [this](int i) { customerKindClicked(i); });
    onItemClicked(ui_.payment, this, [this](int i) { desk_.setPaid(i == 0); });
    onItemClicked(ui_.pickupKind, this, [this](int i) { desk_.setInstantPickup(i == 1); });

    connect(ui_.memberText, &QLineEdit::textChanged, this, &Tshouyi::memberSearchChanged);
    connect(ui_.memberGrid, &FooterGrid::rowActivated, this, &Tshouyi::pickSearchedMember);
    connect(ui_.walkInText, &QLineEdit::textChanged, this, &Tshouyi::walkInSearchChanged);
    connect(ui_.walkInGrid, &FooterGrid::rowActivated, this, &Tshouyi::pickSearchedWalkIn);
    // Double clicks on the picker edits, Enter on the search grids, and the search
    // fields starting over on entry.
    for (const auto& [field, edit] : kPickedFields)
        if (field != Field::Price) (ui_.*edit)->installEventFilter(this);
    // The search text fields clear themselves on focus in, and the grid views turn Enter into a
    // pick; both are handled in eventFilter.
    for (QObject* watched :
         {static_cast<QObject*>(ui_.memberText), static_cast<QObject*>(ui_.memberGrid->view()),
          static_cast<QObject*>(ui_.walkInText), static_cast<QObject*>(ui_.walkInGrid->view())})
        watched->installEventFilter(this);

    // Leaving the service or the item for another field of the desk (not for a picker
    // or a message box) takes the catalogue price.
    for (QLineEdit* field : {ui_.service, ui_.item})
        new FieldLeave(field, FieldLeave::When::AtOnce,
                       [this, field] { leftPriceField(field->objectName()); });

    // The pickup date follows the receiving date: the desk recomputes it from the new date, and
    // the edit shows the result.
    connect(ui_.receivingDate, &QDateEdit::userDateChanged, this,
            guardedSlot(context_.prompt, [this](const QDate& date) {
                desk_.setReceivingDate(date);
                ui_.pickupDate->setDate(desk_.expectedPickupDate());
            }));
    connect(ui_.previewOff, &QPushButton::clicked, this, &Tshouyi::switchPreviewOff);
    connect(ui_.intervalButton, &QPushButton::clicked, this, &Tshouyi::setPickupInterval);
    connect(ui_.tagHelpButton, &QPushButton::clicked, this, &Tshouyi::showTagHelp);
    connect(ui_.saveButton, &QPushButton::clicked, this, &Tshouyi::save);
    // A fresh ReceiptTicket is made for each reprint.
    connect(ui_.reprintButton, &QPushButton::clicked, this,
            guardedSlot(context_.prompt, [this] { ReceiptTicket(context_).reprint(); }));
    connect(ui_.exitButton, &QPushButton::clicked, this, &QWidget::close);

    connect(ui_.addButton, &QPushButton::clicked, this, &Tshouyi::addLine);
    connect(ui_.deleteButton, &QPushButton::clicked, this, &Tshouyi::deleteCurrentLine);
    // Quick price buttons are numbered from 1. n is captured by value, so each button keeps its
    // own number.
    for (int n = 1; n <= ui_.quickPrices.size(); ++n)
        connect(ui_.quickPrices[n - 1], &QPushButton::clicked, this, [this, n] { quickPrice(n); });

    connect(ui_.retakeButton, &QPushButton::clicked, this, &Tshouyi::retakePhoto);
    connect(ui_.priceMethodButton, &QPushButton::clicked, this, &Tshouyi::setPriceMethod);
    connect(ui_.deleteLineAction, &QAction::triggered, this, &Tshouyi::deleteCurrentLine);
    connect(ui_.grid, &ReceivingGrid::cellSelected, this, &Tshouyi::cellSelected);
    ui_.cameraHelp->onClicked([this] { showCameraHelp(); });
}

void Tshouyi::connectEntryOrder() {
    // Enter moves through the entry fields in this order. On quantity, Enter presses the add
    // button instead.
    enter_->chain({ui_.service, ui_.item, ui_.colour, ui_.brand, ui_.remarks, ui_.accessories,
                   ui_.tag, ui_.salesperson, ui_.price, ui_.discount, ui_.quantity});
    enter_->press(ui_.quantity, ui_.addButton);
    // Choosing from the salesperson or discount combo moves on to the next field, as Enter would.
    connect(ui_.salesperson, &QComboBox::activated, ui_.price, [this] { enterField(ui_.price); });
    connect(ui_.discount, &QComboBox::activated, ui_.quantity,
            [this] { enterField(ui_.quantity); });
    // Enter on the card or a walk-in field runs the desk's lookup inside a pull/push round trip
    // and then focuses the field the lookup names.
    enter_->onEnter(ui_.card, [this] { run([this] { return desk_.enterCard(); }); });
    enter_->onEnter(ui_.walkInName, [this] { run([this] { return desk_.walkInNameEntered(); }); });
    enter_->onEnter(ui_.walkInPhone,
                    [this] { run([this] { return desk_.walkInPhoneEntered(); }); });
    enter_->onEnter(ui_.quickCode, [this] { quickCodeEntered(); });
    // Enter goes on to the result grid only while the results are shown; otherwise it does
    // nothing.
    enter_->onEnter(ui_.memberText, [this] {
        if (ui_.memberResults->isVisible()) ui_.memberGrid->view()->setFocus();
    });
    enter_->onEnter(ui_.walkInText, [this] {
        if (ui_.walkInResults->isVisible()) ui_.walkInGrid->view()->setFocus();
    });
    // The quick code is kept trimmed as it is typed.
    connect(ui_.quickCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Rewriting only on textEdited does not recurse, because setText emits textChanged and not
        // textEdited.
        if (text != text.trimmed()) ui_.quickCode->setText(text.trimmed());
    });
}

// Returns true to swallow a double click on a picker edit and Enter on a search grid. Every other
// event goes on to QWidget.
bool Tshouyi::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (isPickerEdit(ui_, watched)) {
                guarded(context_.prompt, [this, watched] { pickFor(watched); });
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            // Pressing on the service edit marks entry field "16" on the desk, as pickFor does
            // before starting the service chain.
            if (watched == ui_.service) desk_.setEntryField(QStringLiteral("16"));
            break;
        case QEvent::FocusIn:
            // Entering a search field starts the search over with everything listed;
            // the desk coming back after a box or another window keeps what was typed.
            if (!focusMovedWithinWindow(*static_cast<QFocusEvent*>(event))) break;
            // Clearing emits textChanged, so the search runs again with empty text and shows its
            // results.
            if (watched == ui_.memberText) ui_.memberText->clear();
            if (watched == ui_.walkInText) ui_.walkInText->clear();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
            if (watched == ui_.memberGrid->view()) {
                pickSearchedMember();
                return true;
            }
            if (watched == ui_.walkInGrid->view()) {
                pickSearchedWalkIn();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- state in and out

void Tshouyi::pull() {
    // Copies every control into the desk before a desk call. Customer kind item 1 is walk-in; any
    // other index is member.
    Customer& c = desk_.customer();
    c.kind = ui_.customerKind->itemIndex() == 1 ? ReceivingDesk::CustomerKind::WalkIn
                                                : ReceivingDesk::CustomerKind::Member;
    pullTexts(ui_, kCustomerFields, c);

    Entry& e = desk_.entry();
    pullTexts(ui_, kEntryFields, e);
    e.discount = ui_.discount->currentText();
    e.salesperson = ui_.salesperson->currentText();
    // cleanText gives the spin box text without prefix or suffix; push turns it back into a number
    // with toInt.
    e.quantity = ui_.quantity->cleanText();

    // Any payment index other than 1 counts as paid. Pickup is instant only for item 1.
    desk_.setPaid(ui_.payment->itemIndex() != 1);
    desk_.setInstantPickup(ui_.pickupKind->itemIndex() == 1);
    desk_.setExpectedPickupDate(ui_.pickupDate->date());
}

// Shows the desk's state in every control and enables only the group that belongs to the current
// customer kind.
void Tshouyi::push() {
    const Customer& c = desk_.customer();
    const bool walkIn = c.kind == ReceivingDesk::CustomerKind::WalkIn;
    ui_.customerKind->setItemIndex(walkIn ? 1 : 0);
    ui_.memberGroup->setEnabled(!walkIn);
    ui_.walkInGroup->setEnabled(walkIn);
    pushTexts(ui_, kCustomerFields, c);

    const Entry& e = desk_.entry();
    pushTexts(ui_, kEntryFields, e);
    ui_.discount->setEditText(e.discount);
    // findText returns -1 for a name not in the list, which leaves the combo with no current item.
    ui_.salesperson->setCurrentIndex(ui_.salesperson->findText(e.salesperson));
    // toInt gives 0 for text that is not a number, and the spin box clamps the value into its
    // range.
    ui_.quantity->setValue(e.quantity.toInt());

    ui_.payment->setItemIndex(desk_.paid() ? 0 : 1);
    ui_.pickupKind->setItemIndex(desk_.instantPickup() ? 1 : 0);
    {
        // Blocked so that showing the desk's own date does not reach the receiving-date handler,
        // which would recompute the pickup date over the one the desk holds.
        const QSignalBlocker blocker(ui_.receivingDate);
        ui_.receivingDate->setDate(desk_.receivingDate());
    }
    ui_.pickupDate->setDate(desk_.expectedPickupDate());
    ui_.receiptNumber->setText(desk_.receiptNumber());
    ui_.serialNumber->setText(desk_.serialNumber());
    showLinesAndTotals();
}

void Tshouyi::showLinesAndTotals() {
    // Re-reads the desk's lines into the grid before the totals are shown.
    gridModel_->refresh();
    ui_.total->setText(desk_.total());
    ui_.points->setText(desk_.points());
    ui_.balanceAfter->setText(desk_.customer().balanceAfter);
}

// An empty name leaves the focus where it is, and so does a name that no child carries.
void Tshouyi::focusOn(const QString& objectName) {
    if (objectName.isEmpty()) return;
    if (auto* target = findChild<QWidget*>(objectName)) enterField(target);
}

// The round trip every desk action takes. The call may read the pulled state, and the object name
// it returns is focused only after push has redrawn the form.
void Tshouyi::run(const std::function<QString()>& call) {
    guarded(context_.prompt, [this, &call] {
        pull();
        const QString focus = call();
        push();
        focusOn(focus);
    });
}

// ---- show and close

void Tshouyi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Resetting and starting the camera happen only when the window opens, not on every show.
    if (opensWindow(event)) {
        // The screen may have changed, and the window system's frame is known now.
        ScreenArea::fill(*this, kPlace);
        reset();
        startCamera();
    }
}

// Reloads the desk and everything the settings drive: quick price captions, camera label, date
// layout, column widths and combo lists. It then pushes the fresh desk and focuses what the desk's
// reset returned.
void Tshouyi::reset() {
    guarded(context_.prompt, [this] {
        const QString focus = desk_.reset();
        const QStringList captions = desk_.quickPriceCaptions();
        for (int i = 0; i < ui_.quickPrices.size(); ++i)
            ui_.quickPrices[i]->setText(captions.value(i));
        CameraLabel::apply(*ui_.cameraLabel, context_.settings.flag(TicketSettings::kCamera));
        placeReceivingDate(desk_.previewOn());

        const QList<int> widths = desk_.columnWidths();
        for (int column = 0; column < widths.size(); ++column)
            if (column != ReceivingLines::Photo) ui_.grid->setColumnWidth(column, widths[column]);
        ui_.grid->setColumnHidden(ReceivingLines::Photo, true);

        {
            // Blocked so that refilling the combos emits no change signals.
            const QSignalBlocker s(ui_.salesperson);
            ui_.salesperson->clear();
            ui_.salesperson->addItems(desk_.salespeople());
        }
        {
            const QSignalBlocker d(ui_.discount);
            ui_.discount->clear();
            ui_.discount->addItems(ReceivingDesk::discounts());
        }
        {
            // Blocked because clearing would emit textChanged and start both searches; their
            // result lists are hidden just below.
            const QSignalBlocker m(ui_.memberText);
            const QSignalBlocker w(ui_.walkInText);
            ui_.memberText->clear();
            ui_.walkInText->clear();
        }
        ui_.memberSearch->show();
        ui_.walkInSearch->hide();
        ui_.memberResults->hide();
        ui_.walkInResults->hide();
        push();
        // Set after push, from the desk, so the operator can change the receiving date only where
        // the desk allows it.
        ui_.receivingDate->setEnabled(desk_.receivingDateEnabled());
        focusOn(focus);
    });
}

void Tshouyi::closeEvent(QCloseEvent* event) {
    // Stores the width of every column, the hidden photo column included, in column order.
    QList<int> widths;
    for (int column = 0; column < ReceivingLines::kColumns; ++column)
        widths << ui_.grid->columnWidth(column);
    guarded(context_.prompt, [this, &widths] {
        // The edits are pulled first so the desk's closing settings see what was on screen.
        pull();
        desk_.closeSettings(widths);
    });
    // Hidden, not freed: the desk lives for the whole run. Its window is kept too:
    // closing would give up the native surfaces, and the camera picture's surface,
    // made again at the next show at the same size, would never be drawn again and
    // show the desk's background instead of black or the camera's picture.
    event->ignore();
    hide();
}

void Tshouyi::placeReceivingDate(bool previewShown) {
    ui_.previewOff->setVisible(previewShown);
    // With the preview button shown, the group is 47 high and the date sits at 21; without it, 77
    // and 33.
    ui_.receivingGroup->setFixedHeight(previewShown ? 47 : 77);
    ui_.receivingDate->move(ui_.receivingDate->x(), previewShown ? 21 : 33);
}

// ---- customer and lines

void Tshouyi::customerKindClicked(int index) {
    // Switches the customer kind on the desk, shows the search panel that belongs to the new kind
    // and hides both result lists.
    run([this, index] {
        const QString focus = desk_.setCustomerKind(
            index == 1 ? ReceivingDesk::CustomerKind::WalkIn : ReceivingDesk::CustomerKind::Member);
        ui_.memberSearch->setVisible(index == 0);
        ui_.walkInSearch->setVisible(index == 1);
        ui_.memberResults->hide();
        ui_.walkInResults->hide();
        return focus;
    });
}

void Tshouyi::addLine() {
    run([this] { return desk_.addLine(); });
}

void Tshouyi::save() {
    guarded(context_.prompt, [this] {
        pull();
        ReceivingSave::Result result;
        try {
            result = ReceivingSave(context_, desk_).run();
        } catch (...) {
            // A failed save keeps the desk; one that failed printing shows it emptied.
            push();
            throw;
        }
        // A refused save's view puts the card, the total and any card-payment clears back on the
        // desk before push shows it. A finished save has already emptied the desk through its
        // hook.
        if (!result.outcome.done()) result.view.show(desk_);
        push();
        // -1 means no incomplete line to point at; otherwise that row's service cell becomes
        // current and the grid takes the focus.
        if (result.currentRow >= 0)
            ui_.grid->setCurrentIndex(
                ui_.grid->model()->index(result.currentRow, ReceivingLines::Service));
        if (result.currentRow >= 0) ui_.grid->setFocus();
        focusOn(result.focus);
    });
}

void Tshouyi::deleteCurrentLine() {
    // With no current row (-1) nothing happens. The form is pushed only when the desk reports the
    // deletion done.
    const int row = ui_.grid->currentIndex().row();
    if (row < 0) return;
    guarded(context_.prompt, [this, row] {
        pull();
        if (desk_.deleteLine(row).done()) push();
    });
}

// Shows only the three totals and leaves the edits as typed; there is no pull or push.
void Tshouyi::cellSelected(int row, int column) {
    guarded(context_.prompt, [this, row, column] {
        desk_.selectCell(row, column);
        ui_.total->setText(desk_.total());
        ui_.points->setText(desk_.points());
        ui_.balanceAfter->setText(desk_.customer().balanceAfter);
    });
}

// Called by the grid model for each cell edit; only the total is reshown here.
void Tshouyi::cellEdited(int row, int column, const QString& text) {
    guarded(context_.prompt, [this, row, column, &text] {
        desk_.editCell(row, column, text);
        ui_.total->setText(desk_.total());
    });
}

// field is the object name of the edit that was left. The desk may replace the entry price from
// the catalogue, and the price edit then shows it.
void Tshouyi::leftPriceField(const QString& field) {
    guarded(context_.prompt, [this, &field] {
        pull();
        desk_.takeCataloguePrice(field);
        ui_.price->setText(desk_.entry().price);
    });
}

void Tshouyi::quickCodeEntered() {
    guarded(context_.prompt, [this] {
        pull();
        const bool found = desk_.enterQuickCode();
        push();
        // When no quick code matches, the focus returns to the quick code edit and no picker runs.
        if (!found) {
            enterField(ui_.quickCode);
            return;
        }
        // On to the salesperson, where the tag picker leaves it; each picker that
        // runs moves the focus on from there, and with none the next Enter goes on
        // through salesperson, price, discount and quantity.
        enterField(ui_.salesperson);
        pickers_.optional(PopupSettings::load(context_.settings));
    });
}

void Tshouyi::quickPrice(int n) {
    run([this, n] { return desk_.quickPrice(n); });
}

// ---- pickers

void Tshouyi::setPickedField(Field field, const QString& value) {
    // Writes the value into every edit mapped to the field.
    for (const auto& [picked, edit] : kPickedFields)
        if (picked == field) (ui_.*edit)->setText(value);
}

QString Tshouyi::pickedService() const { return ui_.service->text(); }

// The service starts the whole chain of pickers; each other edit launches its own picker.
void Tshouyi::pickFor(QObject* field) {
    if (field == ui_.service) {
        desk_.setEntryField(QStringLiteral("16"));
        pickers_.chain(PopupSettings::load(context_.settings));
        return;
    }
    const std::pair<QObject*, PickerKind> launchers[] = {{ui_.item, PickerKind::ItemName},
                                                         {ui_.colour, PickerKind::Colour},
                                                         {ui_.brand, PickerKind::Brand},
                                                         {ui_.remarks, PickerKind::Defects},
                                                         {ui_.accessories, PickerKind::Accessories},
                                                         {ui_.tag, PickerKind::Tag}};
    for (const auto& [edit, kind] : launchers)
        if (edit == field) pickers_.launch(kind);
}

// steps is indexed by static_cast<int>(kind), so row i belongs to the kind whose value is i. For
// example, a colour picker that leaves the colour empty focuses colour again; once colour is
// filled, the focus moves to brand. The service row moves straight on to colour.
void Tshouyi::pickerFinished(PickerKind kind) {
    // On to the next field once this one is filled, else back to it.
    const std::pair<QLineEdit*, QWidget*> steps[] = {
        {ui_.service, ui_.colour}, {ui_.item, ui_.colour},         {ui_.colour, ui_.brand},
        {ui_.brand, ui_.remarks},  {ui_.remarks, ui_.accessories}, {ui_.accessories, ui_.tag},
        {ui_.tag, ui_.salesperson}};
    const auto& [field, next] = steps[static_cast<int>(kind)];
    enterField(field->text().trimmed().isEmpty() ? static_cast<QWidget*>(field) : next);
}

// ---- searches

void Tshouyi::memberSearchChanged() {
    guarded(context_.prompt, [this] {
        const SqlStatement s = MemberQuickSearch::statement(ui_.memberText->text());
        ui_.memberGrid->setStatement(s.sql, s.values);
        ui_.memberGrid->view()->setColumnWidth(0, 70);
        ui_.memberGrid->view()->setColumnWidth(1, 60);
        ui_.memberGrid->view()->setColumnWidth(2, 85);
        ui_.memberResults->show();
    });
}

void Tshouyi::walkInSearchChanged() {
    guarded(context_.prompt, [this] {
        const SqlStatement s = WalkInCustomers::search(ui_.walkInText->text());
        ui_.walkInGrid->setStatement(s.sql, s.values);
        // The walk-in grid's widths are set by column caption, not by position.
        ui_.walkInGrid->setColumnWidth(QStringLiteral("顾客姓名"), 65);
        ui_.walkInGrid->setColumnWidth(QStringLiteral("联系电话"), 120);
        ui_.walkInResults->show();
    });
}

void Tshouyi::pickSearchedMember() {
    // With no current row (-1), nothing is picked.
    const int row = ui_.memberGrid->currentRow();
    if (row < 0) return;
    run([this, row] {
        const QString focus =
            desk_.pickMember(CardHolder::fromRecord(ui_.memberGrid->model()->record(row)));
        ui_.memberResults->hide();
        ui_.memberSearch->show();
        ui_.walkInSearch->hide();
        return focus;
    });
}

void Tshouyi::pickSearchedWalkIn() {
    if (!ui_.walkInGrid->hasCurrentRow()) return;
    // Name and phone are read from the grid before run pulls the edits into the desk.
    const QString name = ui_.walkInGrid->currentValue(QStringLiteral("顾客姓名")).toString();
    const QString phone = ui_.walkInGrid->currentValue(QStringLiteral("联系电话")).toString();
    run([this, &name, &phone] {
        const QString focus = desk_.pickWalkIn(name, phone);
        ui_.walkInResults->hide();
        return focus;
    });
}

// ---- desk settings and help

void Tshouyi::setPickupInterval() {
    guarded(context_.prompt, [this] {
        {
            // The dialog is closed and destroyed before the desk follows the interval and the
            // pickup date is shown again.
            Tjiange dialog(context_, this);
            dialog.exec();
        }
        desk_.followInterval();
        ui_.pickupDate->setDate(desk_.expectedPickupDate());
    });
}

void Tshouyi::setPriceMethod() {
    guarded(context_.prompt, [this] {
        // Only an administrator may continue. After that, all three OK/Cancel questions must be
        // answered OK; any Cancel stops before the dialog opens.
        if (!context_.session.isAdministrator()) {
            context_.prompt.message(
                kNote, QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"),
                Prompt::Icon::Error);
            return;
        }
        const QString questions[] = {
            QStringLiteral(
                "价格计算方式可以设置为：1、正常计算；2、削去小数，保留整数；3、四舍五入，保留整数。请根据自己的实际情况选择。确实要修改价格计算方式吗？"),
            QStringLiteral(
                "价格计算方式可以设置为：1、正常计算；2、削去小数，保留整数；3、四舍五入，保留整数。请根据自己的实际情况选择。再次核对：确实要修改价格计算方式吗？"),
            QStringLiteral(
                "价格计算方式可以设置为：1、正常计算；2、削去小数，保留整数；3、四舍五入，保留整数。请根据自己的实际情况选择。为了防止错误操作，第三次进行核对：确实要修改价格计算方式吗？"),
        };
        for (const QString& question : questions)
            if (!context_.prompt.okCancel(kAsk, question, Prompt::Icon::Question)) return;
        Tjiagefangshi dialog(context_, this);
        dialog.exec();
    });
}

void Tshouyi::switchPreviewOff() {
    guarded(context_.prompt, [this] {
        if (!context_.prompt.okCancel(
                kAsk,
                QStringLiteral(
                    "您现在的打印模式是：预览后打印，建议您关闭预览直接打印，这样可以大大提高处理速度。关闭预览后，您可以在需要打印预览时到“系统设置”→“小票打印、拍照功能及店铺名称设置”里恢复打印预览。点\"确定\"关闭打印预览；点\"取消\"不关闭打印预览！"),
                Prompt::Icon::Question))
            return;
        // The flag is changed in the settings first. If saving the settings fails, a message names
        // where to turn the preview off by hand, and the layout is left unchanged.
        context_.settings.setFlag(PrintSettings::kPreview, false);
        if (!context_.settings.save()) {
            context_.prompt.message(
                kNote,
                QStringLiteral(
                    "打印预览关闭失败，您可以到“系统设置”→“小票打印、拍照功能及店铺名称设置”里关闭打印预览！"),
                Prompt::Icon::Error);
            return;
        }
        context_.prompt.message(kNote, QStringLiteral("打印预览关闭成功！"),
                                Prompt::Icon::Information);
        // Shows the date layout without the preview button.
        placeReceivingDate(false);
    });
}

void Tshouyi::showTagHelp() {
    // If the catalogue returns no dialog, nothing is shown.
    if (auto* help = catalog_.instance<QDialog>(QStringLiteral("paihaoshuoming")))
        execOver(*help, this);
}

// ---- camera and photos

void Tshouyi::setUpCamera() {
    // The shutter sound comes from the shared files and is played for each still taken.
    shutter_ = new Shutter(context_.paths.shareFile(QStringLiteral("sound/camera.wav")), this);
    // The camera asks for the video output through this lambda instead of being handed it now.
    setCamera(std::make_unique<SystemCamera>([this] { return ui_.videoWindow->videoOutput(); }));
    // The desk takes photos through this hook, which always reaches the photos_ of the current
    // camera, since setCamera replaces it.
    desk_.setPhotoTaker([this](const QString& id) { photos_->take(id); });
    connect(&context_.events, &ShopEvents::cameraSwitched, this,
            [this](bool on) { CameraLabel::apply(*ui_.cameraLabel, on); });
}

void Tshouyi::setCamera(std::unique_ptr<Camera> camera) {
    // Stills still awaited from the old camera are dropped with it.
    photos_.reset();
    camera_ = std::move(camera);
    // The photos hold the desk's lines and the new camera, and play the shutter for each still.
    photos_ = std::make_unique<ReceivingPhotos>(context_, desk_.lines(), *camera_,
                                                [this] { shutter_->play(); });
}

void Tshouyi::startCamera() {
    // A missing or failing camera leaves the picture black and says nothing.
    try {
        // Only std::exception is caught. With no camera set, start is not called.
        if (camera_) camera_->start();
    } catch (const std::exception&) {
    }
}

void Tshouyi::retakePhoto() {
    // row is -1 when no line is current, and it is passed to retake as it is.
    const int row = ui_.grid->currentIndex().row();
    guarded(context_.prompt, [this, row] {
        if (photos_) photos_->retake(row);
    });
}

void Tshouyi::showCameraHelp() {
    // The camera hint text comes from ShouyiUi and is shown as an information message.
    context_.prompt.message(kNote, ShouyiUi::cameraHint(), Prompt::Icon::Information);
}
