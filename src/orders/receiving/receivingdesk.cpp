/*
 * Implements the receiving desk model that the form drives. The form copies typed text into entry_
 * and customer_, calls a method, then redraws the whole state; methods that move the focus return
 * the object name of the control to focus. reset() loads settings, numbers and salespeople and
 * frees tag reservations. Card and walk-in methods fill the customer fields. addLine() and
 * deleteLine() hand the desk itself to LineAddition and LineDeletion. editCell(), recomputeLine()
 * and recalcOrderTotals() keep the grid cells, total_, points_ and the balance after in step as
 * decimal text. Points depend on the customer kind, so a change of kind recomputes every line's
 * points.
 */
#include "orders/receiving/receivingdesk.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>
#include <variant>

#include "members/cards/membercardlookup.h"
#include "members/points/linepricing.h"
#include "orders/receiving/itemlookups.h"
#include "orders/receiving/lineaddition.h"
#include "orders/receiving/linedeletion.h"
#include "orders/receiving/pickupinterval.h"
#include "orders/receiving/receivingdesksettings.h"
#include "orders/receiving/receivingnumbers.h"
#include "orders/receiving/tagreservations.h"
#include "orders/receiving/walkincustomers.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/catalogues/salespeople.h"
#include "shell/common/context.h"
#include "shell/common/printsettings.h"
#include "shell/common/refusal.h"
#include "shell/settings/quickreceivepresets.h"

namespace {
// Written into the item when a quick-price preset has no item.
const QString kNone = QStringLiteral("无");
// The full-price discount: recomputeLine multiplies by discount × 0.1, so "10" leaves the list
// price unchanged.
const QString kTen = QStringLiteral("10");
const QString kOne = QStringLiteral("1");

// Blank text gives nullopt without reaching the parser, so callers can tell an empty cell from a
// zero.
std::optional<double> number(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    return DecimalText::parse(text);
}
}  // namespace

// The lambda holds the context by reference, so the context must outlive the desk.
ReceivingDesk::ReceivingDesk(Context& context)
    : context_(context), days_([&context](const QDate& received) {
          // 间隔 is read again each time the pickup date follows.
          return PickupInterval::expectedPickup(context.settings, received);
      }) {}

// Offered from "10" down to "5", in whole 折 steps.
QStringList ReceivingDesk::discounts() {
    return {kTen,
            QStringLiteral("9"),
            QStringLiteral("8"),
            QStringLiteral("7"),
            QStringLiteral("6"),
            QStringLiteral("5")};
}

bool ReceivingDesk::receivingDateEnabled() const { return context_.session.isAdministrator(); }

// The order matters: settings first, then dates, lines, fresh numbers, emptied customer and entry,
// salespeople, and finally the reservations. paid_ comes from the saved settings here, unlike
// clearAfterSave, which forces 已付款.
QString ReceivingDesk::reset() {
    const ProgramSettings& settings = context_.settings;
    paid_ = ReceivingDeskSettings::load(settings).paid;

    const QuickReceivePresets presets = QuickReceivePresets::load(settings);
    quickPriceCaptions_.clear();
    for (const QuickReceivePresets::Preset& p : presets.presets)
        quickPriceCaptions_ << p.price + QStringLiteral("元");
    quickPickupInstant_ = ReceivingDeskSettings::quickPickupInstant(settings);
    previewOn_ = settings.flag(PrintSettings::kPreview);

    instantPickup_ = false;
    days_.reset(context_.clock.today());

    lines_.clear();
    const ReceivingNumbers numbers(context_.db);
    receiptNumber_ = QString::number(numbers.nextReceiptNumber());
    // The serial number depends on the day, so it is read for today's date.
    serialNumber_ = numbers.nextSerialNumber(context_.clock.today());

    customer_ = Customer{};
    entry_ = Entry{};
    total_.clear();
    points_.clear();

    salespeople_ = Salespeople::names(context_.db);
    // With no salespeople, value(0) gives an empty string, so the box starts blank.
    entry_.salesperson = salespeople_.value(0);
    entry_.discount = kTen;

    {
        // Scoped so that the transaction ends before the focus name is returned.
        Tx tx(context_.db);
        TagReservations(tx).releaseAll();
        tx.commit();
    }
    return QStringLiteral("Edit1");
}

QList<int> ReceivingDesk::columnWidths() const {
    return ReceivingDeskSettings::load(context_.settings).widths;
}

void ReceivingDesk::closeSettings(const QList<int>& columnWidths) {
    ReceivingDeskSettings s;
    // Storing paid_ here is what lets the next reset() restore the payment choice.
    s.paid = paid_;
    s.widths = columnWidths;
    // The desk closes whether or not the file could be written.
    s.saveOnClose(context_.settings);
}

QString ReceivingDesk::enterCard() {
    const auto form = MemberCardLookup::Form::Tshouyi;
    // The normalised card text is stored back first, so the lookup and the form both see it.
    customer_.card = MemberCardLookup::cardText(form, customer_.card);
    const MemberCardLookup::Outcome outcome =
        MemberCardLookup(context_.db).lookup(form, customer_.card);
    if (const CardHolder* member = std::get_if<CardHolder>(&outcome)) {
        fillMemberFields(*member);
        return QStringLiteral("Edit16");
    }
    // Only a refusal clears the fields; any other outcome that is not a card holder leaves them as
    // typed and keeps the focus on Edit1.
    if (const auto* refusal = std::get_if<MemberCardLookup::Refused>(&outcome)) {
        refusal->show(context_.prompt);
        clearMemberFields();
    }
    return QStringLiteral("Edit1");
}

void ReceivingDesk::fillMemberFields(const CardHolder& member) {
    customer_.name = member.name;
    customer_.phone = member.phone;
    customer_.balance = DecimalText::format(member.balance);
    if (total_.trimmed().isEmpty()) total_ = QStringLiteral("0");
    // Example: a balance of 100 and a total of "35" show "65"; a blank total was set to "0" just
    // above, so the full balance shows.
    customer_.balanceAfter = DecimalText::format(member.balance - number(total_).value_or(0));
    customer_.address = member.address;
    customer_.type = member.type;
    // A member without a discount leaves the box blank: adding a line makes it "10".
    entry_.discount = member.discountText();
}

QString ReceivingDesk::pickMember(const CardHolder& member) {
    // Works on a trimmed copy, because the search grid's values may carry padding.
    CardHolder trimmed = member;
    trimmed.name = member.name.trimmed();
    trimmed.phone = member.phone.trimmed();
    trimmed.address = member.address.trimmed();
    trimmed.type = member.type.trimmed();
    customer_.card = member.card.trimmed();
    fillMemberFields(trimmed);
    // Recomputes points only if the desk was showing a walk-in.
    changeCustomerKind(CustomerKind::Member);
    return QStringLiteral("Edit16");
}

void ReceivingDesk::clearMemberFields() {
    customer_.card.clear();
    customer_.name.clear();
    customer_.balance.clear();
    customer_.phone.clear();
    customer_.address.clear();
    customer_.type.clear();
    customer_.balanceAfter.clear();
    entry_.discount = kTen;
}

void ReceivingDesk::clearLostCard() {
    // clearMemberFields resets the discount to "10", so the discount is saved and put back
    // afterwards.
    const QString discount = entry_.discount;
    clearMemberFields();
    entry_.discount = discount;
}

QString ReceivingDesk::clearAfterSave() {
    lines_.clear();
    const CustomerKind kind = customer_.kind;
    // The entry row is not touched, so the salesperson, discount and any half-typed entry survive
    // the save.
    customer_ = Customer{};
    customer_.kind = kind;
    total_.clear();
    points_.clear();
    instantPickup_ = false;
    paid_ = true;
    // Called before returning, so the form redraws the emptied desk before the save's print
    // question appears.
    if (showCleared_) showCleared_();
    return customerField();
}

QString ReceivingDesk::customerField() const {
    return customer_.kind == CustomerKind::Member ? QStringLiteral("Edit1")
                                                  : QStringLiteral("Edit7");
}

void ReceivingDesk::showNextNumbers() {
    const QDate today = context_.clock.today();
    const ReceivingNumbers numbers(context_.db);
    receiptNumber_ = QString::number(numbers.nextReceiptNumber());
    serialNumber_ = numbers.nextSerialNumber(today);
    // Passes today to the dates, so a receiving date the administrator did not set moves on to
    // today.
    days_.take(today);
}

void ReceivingDesk::changeCustomerKind(CustomerKind kind) {
    // A repeat of the same kind is a no-op and leaves the points as they are.
    if (customer_.kind == kind) return;
    customer_.kind = kind;
    showPointsOfCustomer();
}

QString ReceivingDesk::setCustomerKind(CustomerKind kind) {
    // The form may have taken the new kind from its radio group already.
    customer_.kind = kind;
    // Unlike changeCustomerKind, this recomputes even when the kind looks unchanged.
    showPointsOfCustomer();
    if (kind == CustomerKind::WalkIn) {
        clearMemberFields();
        return QStringLiteral("Edit7");
    }
    customer_.walkInName.clear();
    customer_.walkInPhone.clear();
    // Leaving walk-in mode restores the full-price discount, and a card entered next may replace
    // it.
    entry_.discount = kTen;
    return QStringLiteral("Edit1");
}

QString ReceivingDesk::walkInNameEntered() {
    // A phone already typed is kept; only a blank one is looked up from the name.
    if (customer_.walkInPhone.isEmpty())
        customer_.walkInPhone = WalkInCustomers(context_.db).phoneOf(customer_.walkInName);
    return QStringLiteral("Edit9");
}

QString ReceivingDesk::walkInPhoneEntered() {
    // A name already typed is kept; only a blank one is looked up from the phone.
    if (customer_.walkInName.isEmpty())
        customer_.walkInName = WalkInCustomers(context_.db).nameOf(customer_.walkInPhone);
    return QStringLiteral("Edit16");
}

QString ReceivingDesk::pickWalkIn(const QString& name, const QString& phone) {
    customer_.walkInName = name.trimmed();
    customer_.walkInPhone = phone.trimmed();
    changeCustomerKind(CustomerKind::WalkIn);
    return QStringLiteral("Edit16");
}

ReceivingDesk::Entry ReceivingDesk::emptiedEntry(const Entry& entry) {
    Entry emptied;
    emptied.salesperson = entry.salesperson;
    emptied.discount = entry.discount;
    return emptied;
}

QString ReceivingDesk::linePoints(const QString& total) const {
    if (customer_.kind == CustomerKind::WalkIn) return QStringLiteral("0");
    // When the points rule yields nothing, the line shows "0".
    return LinePricing::computeLinePoints(context_.db, total).value_or(QStringLiteral("0"));
}

// The lines show the points of the customer now on the desk: a line added for a
// walk-in earns the member its points once the order becomes the member's.
void ReceivingDesk::showPointsOfCustomer() {
    // All kRows rows are scanned; rows with a blank total keep their points cell untouched.
    for (int r = 0; r < ReceivingLines::kRows; ++r) {
        const QString total = lines_.cell(r, ReceivingLines::Total);
        if (!total.trimmed().isEmpty())
            lines_.setCell(r, ReceivingLines::Points, linePoints(total));
    }
    recalcOrderTotals();
}

QString ReceivingDesk::addLine() {
    const Outcome outcome = LineAddition(context_, *this).run();
    if (!outcome.done()) return outcome.focus();
    // The next line is entered where this one was begun.
    return entryField_ == QStringLiteral("25") ? QStringLiteral("Edit25")
                                               : QStringLiteral("Edit16");
}

bool ReceivingDesk::enterQuickCode() {
    const QString code = entry_.quickCode.trimmed();
    // The trimmed code is written back, so the form shows what was looked up.
    entry_.quickCode = code;
    if (code.isEmpty()) {
        context_.prompt.message(kNoticeCaption, QStringLiteral("请输入快捷编号后回车！"),
                                Prompt::Icon::Error);
        return false;
    }
    const std::optional<ItemLookups::Item> item = ItemLookups(context_.db).byCode(code);
    if (!item) {
        context_.prompt.message(kNoticeCaption, QStringLiteral("该快捷编号不存在！"),
                                Prompt::Icon::Error);
        // An unknown code is cleared, so the operator retypes it from empty.
        entry_.quickCode.clear();
        return false;
    }
    entryField_ = QStringLiteral("25");
    entry_.item = item->name.trimmed();
    entry_.service = item->service.trimmed();
    entry_.price = item->price.trimmed();
    return true;
}

QString ReceivingDesk::quickPrice(int n) {
    const QuickReceivePresets presets = QuickReceivePresets::load(context_.settings);
    // The presets are read again here rather than taken from reset(); n is 1-based, so button 1
    // uses element 0.
    const QuickReceivePresets::Preset& preset = presets.presets.at(static_cast<size_t>(n - 1));
    entry_.colour.clear();
    entry_.brand.clear();
    entry_.remarks.clear();
    entry_.accessories.clear();
    entry_.item = preset.item.trimmed().isEmpty() ? kNone : preset.item;
    entry_.service = preset.service;
    entry_.price = preset.price;
    // Uses the mode read at reset(), not the radio group's current choice.
    instantPickup_ = quickPickupInstant_;
    paid_ = true;
    return addLine();
}

void ReceivingDesk::takeCataloguePrice(const QString& leftField) {
    // Leaving Edit16 (service) checks the item; leaving Edit10 checks the service. Nothing happens
    // until both halves are present.
    const QString& other = leftField == QStringLiteral("Edit16") ? entry_.item : entry_.service;
    if (other.isEmpty()) return;
    const std::optional<ItemLookups::Item> item =
        ItemLookups(context_.db).find(entry_.item, entry_.service);
    // An item and service pair that is not in the catalogue empties the price rather than leaving
    // the old one.
    entry_.price = item ? item->price : QString();
}

void ReceivingDesk::editCell(int row, int column, const QString& text) {
    lines_.setCell(row, column, text);
    // Only edits from the list price to the quantity reprice the line; other columns just store
    // the text.
    if (column >= ReceivingLines::ListPrice && column <= ReceivingLines::Quantity)
        recomputeLine(row, column);
    double sum = 0;
    for (int r = 0; r < ReceivingLines::kRows; ++r)
        sum += number(lines_.cell(r, ReceivingLines::Total)).value_or(0);
    total_ = DecimalText::format(sum);
}

// Text that is not a number (a half-typed "-", an empty factor) ends the
// recalculation quietly; the cells keep what was computed last.
void ReceivingDesk::recomputeLine(int row, int column) {
    const QString method = LinePricing::priceMethod(context_.settings);
    auto cell = [&](int c) { return number(lines_.cell(row, c)); };
    // Example: a list price of 50 and a discount of 8 give a unit price of 50 × 8 × 0.1 = 40.
    if (column == ReceivingLines::ListPrice || column == ReceivingLines::Discount) {
        const std::optional<double> list = cell(ReceivingLines::ListPrice);
        const std::optional<double> discount = cell(ReceivingLines::Discount);
        if (!list || !discount) return;
        lines_.setCell(row, ReceivingLines::UnitPrice,
                       DecimalText::format(*list * *discount * 0.1));
    } else if (column == ReceivingLines::UnitPrice) {
        const std::optional<double> unit = cell(ReceivingLines::UnitPrice);
        const std::optional<double> list = cell(ReceivingLines::ListPrice);
        if (!unit || !list) return;
        // The discount in whole tenths of 折; a line without a list price keeps its
        // discount, and its total still follows the unit price.
        if (*list != 0) {
            const double tenths =
                std::trunc(LinePricing::fifteenDigits(*unit * 100 / *list).toDouble());
            lines_.setCell(row, ReceivingLines::Discount, DecimalText::format(tenths * 0.1));
        }
    }
    // Every repricing path, a quantity edit included, ends here. The total uses the price method
    // from the settings.
    const std::optional<double> unit = cell(ReceivingLines::UnitPrice);
    const std::optional<double> quantity = cell(ReceivingLines::Quantity);
    if (!unit || !quantity) return;
    const QString total = DecimalText::format(LinePricing::lineTotal(*unit, *quantity, method));
    lines_.setCell(row, ReceivingLines::Total, total);
    lines_.setCell(row, ReceivingLines::Points, linePoints(total));
}

bool ReceivingDesk::selectCell(int row, int column) {
    Q_UNUSED(row);
    recalcOrderTotals();
    // The total column cannot be edited.
    return column != ReceivingLines::Total;
}

Outcome ReceivingDesk::deleteLine(int row) { return LineDeletion(context_, *this).run(row); }

void ReceivingDesk::recalcOrderTotals() {
    double sum = 0;
    double pointSum = 0;
    for (int r = 0; r < ReceivingLines::kRows; ++r) {
        sum += number(lines_.cell(r, ReceivingLines::Total)).value_or(0);
        pointSum += number(lines_.cell(r, ReceivingLines::Points)).value_or(0);
    }
    total_ = DecimalText::format(sum);
    // Only a member with a read balance gets a balance after; a walk-in's stays blank.
    if (!customer_.balance.trimmed().isEmpty() && !total_.trimmed().isEmpty())
        customer_.balanceAfter = DecimalText::format(number(customer_.balance).value_or(0) - sum);
    // Without a line that has points the order has none: the points of deleted lines
    // must not stay on show.
    points_ = DecimalText::format(pointSum);
}
