/*
 * Adds the entry row to the order in three steps that CommandRunner::perform drives. prepare
 * checks and prices the row without writing anything. apply reserves the line's tag inside the
 * transaction. After the commit, finish takes the photo, fills the cells, sums the totals and
 * resets the entry row. A Stop from prepare carries the entry row that run puts back on the desk.
 */
#include "orders/receiving/lineaddition.h"

#include <optional>

#include "members/points/linepricing.h"
#include "orders/photos/receivingphotos.h"
#include "orders/receiving/itemlookups.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivingdesksettings.h"
#include "orders/receiving/tagreservations.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

namespace {

const QString kNone = QStringLiteral("无");
const QString kTen = QStringLiteral("10");

}  // namespace

Outcome LineAddition::run() {
    const std::variant<Plan, Stop> carried = CommandRunner::perform(context_, *this);
    if (const Stop* stop = std::get_if<Stop>(&carried)) {
        // The desk takes the Stop's entry row before the refusal goes back, so the edits show
        // either the emptied row or the filled-in defaults.
        desk_.entry() = stop->entry;
        return *stop;
    }
    return Outcome{};
}

std::variant<LineAddition::Plan, LineAddition::Stop> LineAddition::prepare() const {
    const ReceivingDesk::Customer& customer = desk_.customer();
    // A member with a blank balance-after text has no accepted card: the whole row is emptied and
    // the focus goes to Edit1.
    if (customer.kind == ReceivingDesk::CustomerKind::Member &&
        customer.balanceAfter.trimmed().isEmpty()) {
        ReceivingDesk::Entry emptied = ReceivingDesk::emptiedEntry(desk_.entry());
        return Stop{
            refusal(QStringLiteral("请您刷卡或输入正确的卡号后回车！"), QStringLiteral("Edit1")),
            emptied};
    }

    // The entry row as the line takes it; the edits show these values even when the
    // line is refused below.
    ReceivingDesk::Entry entry = desk_.entry();
    // Quantity is parsed before the row is changed. For a typed "-2", the entry shows "0" but
    // quantity still holds -2; the total below parses the entry's text again and so uses 0.
    const std::optional<double> quantity = DecimalText::parse(entry.quantity);
    if (quantity && *quantity < 0) entry.quantity = QStringLiteral("0");
    if (entry.discount.trimmed().isEmpty()) entry.discount = kTen;
    if (entry.service.trimmed().isEmpty()) entry.service = kNone;
    if (entry.item.trimmed().isEmpty()) entry.item = kNone;
    // The lambda captures entry by reference, so each refusal carries the row with the defaults
    // already filled in.
    auto stop = [&entry](const QString& text, const QString& focus) {
        return Stop{refusal(text, focus), entry};
    };

    const std::optional<double> price = DecimalText::parse(entry.price);
    if (!price) return stop(QStringLiteral("请您填写折前价格！"), QStringLiteral("Edit12"));
    std::optional<double> discount = DecimalText::parse(entry.discount);
    if (!discount) return stop(QStringLiteral("请您填写正确的折扣！"), QStringLiteral("ComboBox2"));
    if (!quantity)
        return stop(QStringLiteral("请您填写正确的数量！"), QStringLiteral("AdvSpinEdit1"));

    Plan plan;
    plan.discount = entry.discount.trimmed();
    const std::optional<ItemLookups::Item> item =
        ItemLookups(context_.db).find(entry.item.trimmed(), entry.service.trimmed());
    // An item whose 享受折扣 is off is charged its full price: the line shows "10" and the factor
    // becomes 10/10. An item not found in the catalogue keeps the typed discount.
    if (item && !item->discounted) {
        plan.discount = kTen;
        discount = 10;
    }
    // The line's figures as its cells will show them; none may pass the limit.
    plan.unitPrice = DecimalText::format(*price * (*discount / 10));
    const double unitPrice = DecimalText::parse(plan.unitPrice).value_or(0);
    const double total =
        LinePricing::lineTotal(unitPrice, DecimalText::parse(entry.quantity).value_or(0),
                               LinePricing::priceMethod(context_.settings));
    // The list price, unit price and total are checked in that order, and the first that exceeds
    // MoneyLimit refuses with Edit12 focused.
    for (const double money : {*price, unitPrice, total})
        if (const auto why = MoneyLimit::exceeded(money))
            return stop(*why, QStringLiteral("Edit12"));
    plan.total = DecimalText::format(total);
    plan.points = desk_.linePoints(plan.total);

    // With every row full, row stays -1 and the plan still goes ahead: apply reserves nothing, and
    // finish takes any photo and empties the entry row but writes no cells.
    plan.row = desk_.lines().firstEmptyRow();
    plan.item = entry.item.trimmed();
    plan.colour = entry.colour.trimmed();
    plan.brand = entry.brand.trimmed();
    plan.service = entry.service.trimmed();
    plan.listPrice = entry.price.trimmed();
    plan.quantity = entry.quantity.trimmed();
    plan.remarks = entry.remarks.trimmed();
    plan.accessories = entry.accessories.trimmed();
    plan.salesperson = entry.salesperson.trimmed();
    plan.tag = entry.tag.trimmed();
    plan.takesPhoto = ReceivingDeskSettings::takesPhotos(context_.settings);
    if (plan.takesPhoto) plan.photoId = ReceivingPhotos::newId(context_, desk_.lines());
    // This is the untrimmed typed or defaulted discount, not plan.discount, so a forced "10" for a
    // non-discounted item does not carry over to the next line.
    plan.nextDiscount = entry.discount;
    return plan;
}

void LineAddition::apply(Tx& tx, Plan& plan) const {
    // ownTag keeps what reserve returns; a tag typed on a full desk is never reserved.
    if (plan.row >= 0 && !plan.tag.isEmpty()) plan.ownTag = TagReservations(tx).reserve(plan.tag);
}

void LineAddition::finish(const Plan& plan) {
    if (plan.takesPhoto) desk_.takePhoto(plan.photoId);
    if (plan.row >= 0) {
        ReceivingLines& lines = desk_.lines();
        const int row = plan.row;
        lines.setCell(row, ReceivingLines::Item, plan.item);
        lines.setCell(row, ReceivingLines::Colour, plan.colour);
        lines.setCell(row, ReceivingLines::Brand, plan.brand);
        lines.setCell(row, ReceivingLines::Service, plan.service);
        lines.setCell(row, ReceivingLines::ListPrice, plan.listPrice);
        lines.setCell(row, ReceivingLines::Discount, plan.discount);
        lines.setCell(row, ReceivingLines::Quantity, plan.quantity);
        lines.setCell(row, ReceivingLines::Remarks, plan.remarks);
        lines.setCell(row, ReceivingLines::Accessories, plan.accessories);
        lines.setCell(row, ReceivingLines::Salesperson, plan.salesperson);
        lines.setCell(row, ReceivingLines::Photo, plan.photoId);
        if (!plan.tag.isEmpty()) {
            lines.setCell(row, ReceivingLines::Tag, plan.tag);
            // Only a reservation this line made is recorded on the row. LineDeletion releases only
            // what reservedTag returns, so deleting a line that reuses another line's tag frees
            // nothing.
            if (plan.ownTag) lines.setReservedTag(row, plan.tag);
        }
        lines.setCell(row, ReceivingLines::UnitPrice, plan.unitPrice);
        lines.setCell(row, ReceivingLines::Total, plan.total);
        lines.setCell(row, ReceivingLines::Points, plan.points);
        desk_.recalcOrderTotals();
    }
    desk_.clearEntryRow();
    // clearEntryRow is followed by the discount being put back, so the next line starts with the
    // same discount text.
    desk_.entry().discount = plan.nextDiscount;
}
