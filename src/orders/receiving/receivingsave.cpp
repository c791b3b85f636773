/*
 * Saves the receiving desk's lines as an order. run hands this object to CommandRunner::perform,
 * which yields either a Plan or a Stop, and turns that into a Result with the receipt number,
 * notice and field to focus. prepare validates the lines, asks for confirmation, checks the card
 * payment and reads the clock once, all without writing. apply writes points, top-up, receipt,
 * item rows, debit and cash inside one transaction, drawing every number there. finish copies the
 * summary to the clipboard, sends the member notice, clears the desk and offers to print.
 */
#include "orders/receiving/receivingsave.h"

#include "members/cards/cardpayment.h"
#include "members/cards/memberwrites.h"
#include "members/sms/membersmsnotice.h"
#include "orders/receiving/receiptticket.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivingnumbers.h"
#include "orders/receiving/tagreservations.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/parameterdialogs.h"
#include "shell/common/printsettings.h"
#include "shell/common/shopevents.h"
#include "shell/settings/ticketsettings.h"
#include "shell/tags/tagtransitions.h"

namespace {

// Stored as 顾客类型 on every item row of the order.
const QString kMemberText = QStringLiteral("会员");
const QString kWalkInText = QStringLiteral("散客");
// Shown in the confirmation summary and stored as 付款情况 on the item rows.
const QString kPaidText = QStringLiteral("已付款");
const QString kUnpaidText = QStringLiteral("未付款");
// Focus name for refusals about the lines; run does not copy this name into its Result's focus,
// only the row.
const QString kGrid = QStringLiteral("AdvStringGrid1");
// clang-format off
const QString kEmptyTable = QStringLiteral("对不起！收件单表格里没有任何内容，空表不能保存！填写或选择物品详细信息后，请点“添加到收件单”！");
// clang-format on

// The cells that are all blank or all filled on a line: 服务项目 and the five figures.
constexpr int kRequired[] = {ReceivingLines::Service,  ReceivingLines::ListPrice,
                             ReceivingLines::Discount, ReceivingLines::UnitPrice,
                             ReceivingLines::Quantity, ReceivingLines::Total};
// On a filled line each of these must parse as a number, or the line is refused.
constexpr int kNumbers[] = {ReceivingLines::ListPrice, ReceivingLines::Discount,
                            ReceivingLines::UnitPrice, ReceivingLines::Quantity,
                            ReceivingLines::Total};
// The money columns checked against MoneyLimit on each line; discount and quantity are not.
constexpr int kAmounts[] = {ReceivingLines::ListPrice, ReceivingLines::UnitPrice,
                            ReceivingLines::Total};
// The emptiness check looks at the first eleven lines only.
constexpr int kFirstLines = 11;

// Every check reads trimmed text, so a cell holding only spaces counts as blank.
QString cell(const ReceivingDesk& desk, int row, int column) {
    return desk.lines().cell(row, column).trimmed();
}

// A row that passed complete is either fully filled or has all six required cells blank, and this
// picks the former. A row holding only, say, 物品名称 is left out of the order.
bool filled(const ReceivingDesk& desk, int row) {
    return !cell(desk, row, ReceivingLines::Service).isEmpty() &&
           !cell(desk, row, ReceivingLines::Total).isEmpty();
}

// Blank or unparsable text counts as 0, which is how a blank points cell adds nothing.
double number(const QString& text) { return DecimalText::parse(text).value_or(0); }

// A filled line's figures must be numbers and its points blank or a number: the
// columns are numeric and would otherwise store the text.
bool complete(const ReceivingDesk& desk, int row) {
    // Counts blank required cells. For example, 服务项目 and 折前价 typed with the other four blank gives
    // 4, neither 0 nor 6, so the line is refused.
    int blank = 0;
    for (const int c : kRequired)
        if (cell(desk, row, c).isEmpty()) ++blank;
    if (blank == static_cast<int>(std::size(kRequired))) return true;
    if (blank != 0) return false;
    for (const int c : kNumbers)
        if (!DecimalText::parse(cell(desk, row, c))) return false;
    const QString points = cell(desk, row, ReceivingLines::Points);
    return points.isEmpty() || DecimalText::parse(points).has_value();
}

// The refusal of a line whose price or total passes the limit on amounts.
std::optional<QString> amountBeyondLimit(const ReceivingDesk& desk, int row) {
    // The first money column over the limit gives MoneyLimit's refusal text.
    for (const int c : kAmounts)
        if (const auto why = MoneyLimit::exceeded(number(cell(desk, row, c)))) return why;
    return std::nullopt;
}

}  // namespace

ReceivingSave::LineTextKeys ReceivingSave::lineTextKeys(Context& context) {
    LineTextKeys keys;
    // A print width of exactly 120 after trimming selects the wide ticket, whose line texts leave
    // out 服务 and 牌号.
    keys.wide = PrintSettings::load(context.settings).width.trimmed() == QStringLiteral("120");
    const ProgramSettings::Reading s = context.settings.reading();
    keys.colour = s.flag(TicketSettings::kReceiptColour);
    keys.brand = s.flag(TicketSettings::kReceiptBrand);
    keys.accessories = s.flag(TicketSettings::kReceiptAccessories);
    keys.defects = s.flag(TicketSettings::kReceiptDefects);
    keys.tag = s.flag(TicketSettings::kReceiptTag);
    keys.discount = s.flag(TicketSettings::kReceiptDiscount);
    return keys;
}

QString ReceivingSave::lineText(const Line& line, const LineTextKeys& keys) {
    // Numbered from 1, so row 0 starts with "1：". Each part is added only when its switch is on
    // and the cell is not blank: a 颜色 of 红 adds "颜色：红；".
    QString text = QString::number(line.row + 1) + QStringLiteral("：");
    auto part = [&](bool on, const QString& label, int column, const QString& end) {
        const QString value = line.trimmed(column);
        if (on && !value.isEmpty()) text += label + value + end;
    };
    const QString semi = QStringLiteral("；");
    part(!keys.wide, QStringLiteral("服务："), ReceivingLines::Service, semi);
    part(keys.colour, QStringLiteral("颜色："), ReceivingLines::Colour, semi);
    part(keys.brand, QStringLiteral("品牌："), ReceivingLines::Brand, semi);
    part(keys.accessories, QStringLiteral("附件："), ReceivingLines::Accessories, semi);
    part(keys.defects, QStringLiteral("瑕疵："), ReceivingLines::Remarks, semi);
    part(!keys.wide && keys.tag, QStringLiteral("牌号："), ReceivingLines::Tag, semi);
    part(keys.discount, QStringLiteral("折扣："), ReceivingLines::Discount, QStringLiteral("。"));
    return text.trimmed();
}

void ReceivingSave::DeskView::show(ReceivingDesk& desk) const {
    // The card field shows the trimmed card text the save worked with. A non-empty total replaces
    // the desk's total, then the chosen clear is applied.
    desk.customer().card = card;
    if (!total.isEmpty()) desk.setTotal(total);
    switch (clears) {
        case CardPayment::Clear::None:
            break;
        case CardPayment::Clear::Card:
            desk.customer().card.clear();
            break;
        case CardPayment::Clear::MemberFieldsKeepDiscount:
            desk.clearLostCard();
            break;
        case CardPayment::Clear::MemberFields:
            desk.clearMemberFields();
            break;
    }
}

ReceivingSave::Result ReceivingSave::run() {
    Result result;
    const std::variant<Plan, Stop> carried = CommandRunner::perform(context_, *this);
    if (const Stop* stop = std::get_if<Stop>(&carried)) {
        result.outcome = *stop;
        if (stop->focus() != kGrid) result.focus = stop->focus();
        result.currentRow = stop->currentRow;
        result.view = stop->view;
        return result;
    }
    const Plan& plan = std::get<Plan>(carried);
    // On success the customer field takes the focus.
    result.focus = desk_.customerField();
    result.receiptNumber = plan.receiptNumber;
    result.notice = plan.notice;
    return result;
}

std::variant<ReceivingSave::Plan, ReceivingSave::Stop> ReceivingSave::prepare() const {
    const ReceivingDesk::Customer& customer = desk_.customer();
    DeskView view;
    view.card = customer.card.trimmed();
    auto stop = [&view](const QString& text, const QString& focus = {}, int row = -1) {
        return Stop{Refusal{kNoticeCaption, text, Prompt::Icon::Error, focus}, view, row};
    };
    const ReceivingLines& lines = desk_.lines();
    // Both loops run up to the last used row, so blank rows between lines are checked too;
    // complete accepts them.
    const int used = lines.usedRows();

    for (int r = 0; r < used; ++r) {
        // The refusal names the grid and the row so the desk can go to the faulty line.
        if (!complete(desk_, r)) return stop(QStringLiteral("请将收件单表格填写完整！"), kGrid, r);
        if (const auto why = amountBeyondLimit(desk_, r)) return stop(*why, kGrid, r);
    }
    bool empty = true;
    for (int r = 0; r < kFirstLines; ++r)
        if (!cell(desk_, r, ReceivingLines::Service).isEmpty()) empty = false;
    if (empty) return stop(kEmptyTable);
    // An instant pickup is taken away at once, so it must be paid.
    if (desk_.instantPickup() && !desk_.paid())
        return stop(QStringLiteral("对不起！即时取件不允许欠款！"));

    Plan plan;
    plan.member = customer.kind == ReceivingDesk::CustomerKind::Member;
    plan.paid = desk_.paid();
    plan.instant = desk_.instantPickup();
    for (int r = 0; r < used; ++r) {
        const QString total = cell(desk_, r, ReceivingLines::Total);
        // Summing over every used row equals summing over filled rows: a non-blank 总价 makes
        // complete demand all six cells, so such a row is filled.
        if (!total.isEmpty()) plan.total += number(total);
        if (!filled(desk_, r)) continue;
        Line line;
        line.row = r;
        for (int c = 0; c < ReceivingLines::kColumns; ++c) line.cells[c] = lines.cell(r, c);
        plan.lines << line;
        // Points are summed for every filled line, but apply credits them only to a member.
        plan.points += number(line.trimmed(ReceivingLines::Points));
    }
    // Rounded before the limit check, so the check, the summary and the stored 备注4 use one value.
    plan.total = DecimalText::round6(plan.total);
    if (const auto why = MoneyLimit::exceeded(plan.total)) return stop(*why, kGrid);
    plan.points = DecimalText::round6(plan.points);
    plan.totalText = DecimalText::format(plan.total);
    // From here every Stop carries the total, so the desk shows it even when the save goes no
    // further.
    view.total = plan.totalText;

    ParameterDialogs::ReceiptSummary summary;
    summary.pickup =
        plan.instant ? QStringLiteral("即时取件，当时处理当时取走") : QStringLiteral("正常取件");
    summary.payment = plan.paid ? kPaidText : kUnpaidText;
    summary.customer =
        plan.member ? QStringLiteral("会员(会员卡支付)") : QStringLiteral("散客(现金支付)");
    summary.amount = plan.totalText + QStringLiteral(" 元");
    // Not confirmed: the operator goes back to the lines without a message.
    if (!context_.dialogs.confirmReceipt(summary)) return Stop{Outcome::cancelled(), view};

    CardPayment payment(context_, CardPayment::Caller::Receiving);
    CardPayment::Request request;
    request.card = view.card;
    request.amount = plan.total;
    request.member = plan.member;
    // Only a paying member's card is charged now; an unpaid member's card is still looked up for
    // the balance text.
    request.paysNow = plan.member && plan.paid;
    const std::variant<CardPayment::Plan, CardPayment::Stop> paid = payment.prepare(request);
    if (const auto* cardStop = std::get_if<CardPayment::Stop>(&paid)) {
        // The card refusal is shown here and the Stop is marked as already shown. clears tells
        // DeskView::show which member fields to empty.
        cardStop->refusal.show(context_.prompt);
        view.clears = cardStop->clears;
        payment.followUp(*cardStop);
        return Stop{Outcome::shownAlready(cardStop->refusal.focus), view};
    }
    const CardPayment::Plan& card = std::get<CardPayment::Plan>(paid);
    // The trimmed card text becomes the 会员卡号 stored on every item row.
    plan.card = view.card;
    // The member as stored now; the desk is emptied once the order is saved.
    plan.name = card.member ? card.member->name.trimmed() : customer.name;
    plan.phone = card.member ? card.member->phone.trimmed() : customer.phone;
    plan.payment = card;

    plan.walkInName = customer.walkInName;
    plan.walkInPhone = customer.walkInPhone;
    // 备注5: after top-up and debit for a paying member, the balance as read for an
    // unpaid one, "0" for a walk-in.
    plan.balanceText =
        plan.member ? DecimalText::format(card.balanceAfterBooking()) : QStringLiteral("0");
    // The payer columns stay empty on an unpaid order. A paying walk-in is recorded as 现金 under
    // the walk-in name.
    if (plan.paid) {
        plan.payerCard = plan.member ? plan.card : QStringLiteral("现金");
        plan.payerName = plan.member ? plan.name.trimmed() : plan.walkInName.trimmed();
    }
    // One reading of the clock dates the order and numbers it: a desk shown the day
    // before saves under today's date and serial.
    const QDateTime now = context_.clock.now();
    plan.today = now.date();
    plan.date = desk_.recordDate(plan.today);
    plan.time = now.time();
    // An instant pickup is collected on the order date itself.
    plan.pickupDate = plan.instant ? plan.date : desk_.pickupDate(plan.today);
    plan.enteredAt = DateTexts::dateTime(now);
    plan.operatorCode = context_.session.operatorCode();
    plan.keys = lineTextKeys(context_);

    // Change is shown only to a paying walk-in, after every refusal in prepare is behind it.
    if (!plan.member && plan.paid) context_.dialogs.showChange(plan.totalText);
    return plan;
}

void ReceivingSave::apply(Tx& tx, Plan& plan) const {
    MemberWrites writes(tx);
    const CardPayment::Plan& card = plan.payment;
    const CardPayment::Booking booking{plan.date, plan.time, plan.operatorCode};

    // A member's points are credited whether or not the order is paid.
    if (plan.member) {
        writes.addPoints(plan.card, plan.points);
        writes.writePoints({plan.card, plan.name, plan.points, QStringLiteral("收件积分"),
                            QStringLiteral("收件积分"), plan.date, plan.time, plan.operatorCode});
    }
    // The top-up is booked before the item rows and the debit after them, both with the same date,
    // time and operator.
    CardPayment::applyTopUp(writes, card, booking);

    const ReceivingNumbers numbers(tx);
    // Drawn inside the transaction, so the stored number is the maximum seen there plus one, not
    // the number the desk displayed.
    plan.receiptNumber = numbers.nextReceiptNumber();
    plan.serial = numbers.nextSerialNumber(plan.today);
    tx.insert(QStringLiteral("收衣单"), {{QStringLiteral("收衣单号"), plan.receiptNumber},
                                         {QStringLiteral("收衣经手人"), plan.operatorCode}});

    const QString date = SqlValues::date(plan.date);
    const QString time = SqlValues::time(plan.time);
    const QString customerText = plan.member ? kMemberText : kWalkInText;
    const QString paymentText = plan.paid ? kPaidText : kUnpaidText;
    const QString name = plan.member ? plan.name : plan.walkInName;
    const QString phone = plan.member ? plan.phone : plan.walkInPhone;
    // Grows to "单号:57，服务项目：…，价格：…" with one run of fields per saved line.
    plan.clipboard = QStringLiteral("单号:") + QString::number(plan.receiptNumber);
    // The item rows take the ids after the largest, one after another.
    qint64 detailId = numbers.nextDetailId();
    for (const Line& line : plan.lines) {
        auto at = [&line](int column) { return line.at(column); };
        auto trimmedAt = [&line](int column) { return line.trimmed(column); };
        plan.clipboard += QStringLiteral("，服务项目：") + trimmedAt(ReceivingLines::Service) +
                          QStringLiteral("，瑕疵：") + trimmedAt(ReceivingLines::Remarks) +
                          QStringLiteral("，折前价：") + trimmedAt(ReceivingLines::ListPrice) +
                          QStringLiteral("，折扣：") + trimmedAt(ReceivingLines::Discount) +
                          QStringLiteral("，折后价：") + trimmedAt(ReceivingLines::UnitPrice) +
                          QStringLiteral("，数量：") + trimmedAt(ReceivingLines::Quantity) +
                          QStringLiteral("，价格：") + trimmedAt(ReceivingLines::Total);
        const QString tag = trimmedAt(ReceivingLines::Tag);
        // On a normal pickup the tag is marked taken, with 状态1 and 状态2 set to 1. An instant pickup
        // leaves this out and releases the tag once the row is written.
        if (!tag.isEmpty() && !plan.instant)
            tx.update(QStringLiteral("鞋牌"),
                      {{QStringLiteral("状态1"), 1}, {QStringLiteral("状态2"), 1}},
                      QStringLiteral("\"鞋牌\" = ?"), {tag});

        const double listPrice = number(trimmedAt(ReceivingLines::ListPrice));
        const double quantity = number(trimmedAt(ReceivingLines::Quantity));
        // 总折前价格 is list price times quantity: 折前价 30 and 数量 2 give 60.
        Tx::ColumnValues row{
            {QStringLiteral("id"), detailId++},
            // Only a member is credited points: a walk-in's lines carry none.
            {QStringLiteral("优惠"), plan.member ? number(trimmedAt(ReceivingLines::Points)) : 0.0},
            {QStringLiteral("备注2"), QStringLiteral("未转出")},
            {QStringLiteral("付款卡号"), plan.payerCard},
            {QStringLiteral("付款姓名"), plan.payerName},
            {QStringLiteral("备注4"), plan.totalText},
            {QStringLiteral("备注5"), plan.balanceText},
            {QStringLiteral("备注1"), plan.enteredAt},
            {QStringLiteral("照片"), trimmedAt(ReceivingLines::Photo)},
            {QStringLiteral("撤单标志"), QStringLiteral("否")},
            {QStringLiteral("打印序号"), line.row + 1},
            {QStringLiteral("打印"), lineText(line, plan.keys)},
            {QStringLiteral("流水号"), plan.serial},
            {QStringLiteral("总折前价格"), DecimalText::round6(listPrice * quantity)},
            {QStringLiteral("顾客类型"), customerText},
            {QStringLiteral("折前价格"), listPrice},
            {QStringLiteral("折扣"), number(trimmedAt(ReceivingLines::Discount))},
            {QStringLiteral("数量"), quantity},
            {QStringLiteral("总价格"), number(trimmedAt(ReceivingLines::Total))},
            {QStringLiteral("附件"), at(ReceivingLines::Accessories)},
            {QStringLiteral("业务员"), at(ReceivingLines::Salesperson)},
            {QStringLiteral("取走"), SqlValues::yesNo(plan.instant)},
            {QStringLiteral("预计取衣时间"), SqlValues::date(plan.pickupDate)},
            {QStringLiteral("衣架"), tag},
            {QStringLiteral("收衣单号"), plan.receiptNumber},
            {QStringLiteral("会员卡号"), plan.card},
            {QStringLiteral("顾客姓名"), name},
            {QStringLiteral("联系电话"), phone},
            {QStringLiteral("服装类型"), at(ReceivingLines::Item)},
            {QStringLiteral("品牌"), at(ReceivingLines::Brand)},
            {QStringLiteral("服装颜色"), at(ReceivingLines::Colour)},
            {QStringLiteral("服务项目"), at(ReceivingLines::Service)},
            {QStringLiteral("价格"), number(trimmedAt(ReceivingLines::UnitPrice))},
            {QStringLiteral("备注"), trimmedAt(ReceivingLines::Remarks)},
            {QStringLiteral("收衣日期"), date},
            {QStringLiteral("收衣时间"), time},
            {QStringLiteral("收衣经手人"), plan.operatorCode},
            {QStringLiteral("付款情况"), paymentText},
        };
        // An instant pickup is recorded as collected at once, with the receipt's own date, time
        // and operator.
        if (plan.instant)
            row << std::pair{QStringLiteral("取衣日期"), QVariant(date)}
                << std::pair{QStringLiteral("取衣时间"), QVariant(time)}
                << std::pair{QStringLiteral("取衣经手人"), QVariant(plan.operatorCode)};
        // The desk's blank fields are stored as empty texts, not as missing values.
        for (auto& [column, value] : row)
            if (value.typeId() == QMetaType::QString && value.toString().isNull())
                value = QStringLiteral("");
        // Every column's value is already in the row, blank texts turned into empty strings.
        tx.insert(QStringLiteral("收衣明细"), row);
        // Taken at once: the tag is free again unless another open item hangs on it.
        if (plan.instant && !tag.isEmpty())
            TagTransitions::release(tx, tag, TagTransitions::Leaving::Gone);
    }

    // The debit quotes the receipt number and counts the saved lines, not the used rows.
    CardPayment::applyDebit(writes, card, booking, static_cast<int>(plan.lines.size()),
                            QString::number(plan.receiptNumber));
    // A paying walk-in's payment is written as a cash entry for the order total.
    if (!plan.member && plan.paid) {
        MemberWrites::CashEntry cash;
        cash.amount = plan.total;
        cash.category = QStringLiteral("现金");
        cash.name = plan.walkInName.trimmed();
        cash.date = plan.date;
        cash.time = plan.time;
        cash.operatorCode = plan.operatorCode;
        writes.writeCash(cash);
    }
    // releaseAll runs once, after all item rows are written, inside the same transaction.
    TagReservations(tx).releaseAll();

    // The consumption notice is only prepared inside the transaction; finish sends it.
    if (plan.member && plan.paid)
        plan.notice = MemberSmsNotice(context_).prepare(tx, MemberSmsNotice::Kind::Consumption,
                                                        plan.card, plan.totalText);
}

void ReceivingSave::finish(const Plan& plan) {
    // The clipboard gets the order summary built in apply.
    context_.desktop.setClipboardText(plan.clipboard);
    MemberSmsNotice(context_).send(plan.notice);
    // The desk is cleared before the print question; the ticket is loaded from the database by
    // receipt number, not read from the grid.
    desk_.clearAfterSave();

    // The next numbers are shown whatever printing does, so no later save takes this
    // order's number.
    struct NextNumbers {
        ReceivingDesk& desk;
        // The destructor runs on every way out of finish, whether the ticket is printed, declined,
        // or printing throws.
        ~NextNumbers() { desk.showNextNumbers(); }
    } next{desk_};
    if (context_.prompt.okCancel(
            QStringLiteral("询问"),
            QStringLiteral("保存成功！打印小票吗?\"确定\"打印；\"取消\"不打印！"),
            Prompt::Icon::Question))
        ReceiptTicket(context_).print(
            ReceiptTicket::load(
                context_.db, plan.receiptNumber,
                plan.instant ? QStringLiteral("即时取件") : QStringLiteral("正常取件")),
            ReceiptPrinter::Copies::TicketPrompt);
}
