/*
 * Collects the amount of ticked unpaid items through CommandRunner. prepare sums and limits the
 * amount, runs the card checks through CardPayment and fixes the booking date, time and operator.
 * apply writes the top-up, the money and the paid marks in one transaction. printInTransaction
 * offers the voucher before the commit, and finish sends the prepared SMS notice. The caller
 * decides which list state an item must still be in, and the order of paid marks and money rows.
 * save turns the runner's Plan or Stop into the Result the panel reads.
 */
#include "orders/debts/debtpayment.h"

#include "members/cards/memberwrites.h"
#include "members/sms/membersmsnotice.h"
#include "orders/cancellation/openitem.h"
#include "orders/debts/debtvoucher.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/printing/voucherprint.h"
#include "shell/settings/appearancesettings.h"

namespace {

using Caller = CardPayment::Caller;

// The rows are only paid while they are still as the desk's list showed them: on the
// return desk open items, in debt settlement items taken; unpaid and not cancelled.
QString stillListed(Caller caller) {
    // Both forms bind the id and require 未付款: debt settlement wants taken, uncancelled items, and
    // the return desk reuses OpenItem's open definition.
    const QString unpaid = QStringLiteral("\"id\" = ? AND \"付款情况\" = '未付款' AND ");
    if (caller == Caller::DebtSettlement)
        return unpaid + QStringLiteral("\"撤单标志\" = '否' AND \"取走\" = 1");
    return unpaid + OpenItem::openCondition();
}

}  // namespace

// Filled by prepare and takeCard; apply later sets voucher.balanceAfter and notice.
struct DebtPayment::Plan {
    Request request;
    double amount = 0;
    CardPayment::Plan card;
    CardPayment::Booking booking;
    QString payerCard;
    QString payerName;
    DebtVoucher::Data voucher;
    std::optional<SmsNotice> notice;
};

DebtPayment::DebtPayment(Context& context, Caller caller) : context_(context), caller_(caller) {}

QString DebtPayment::nothingToCollectText() {
    return QStringLiteral(
        "无欠款需要补收或者要补收的物品前的勾选没有选中！请仔细核对，然后再次操作补收欠款！");
}

QString DebtPayment::printQuestion(Caller caller) {
    if (caller == Caller::DebtSettlement)
        return QStringLiteral("补收欠款成功！打印小票吗?\"确定\"打印；\"取消\"不打印！");
    return QStringLiteral(
        "补收欠款成功！请您继续进行“付件”操作！打印小票吗?\"确定\"打印；\"取消\"不打印！");
}

QString DebtPayment::changedText(const QString& id) {
    return QStringLiteral(
               "编号为%1的物品已经不是列表中显示的未付款状态（已付款、已撤单或已变动），"
               "本次操作没有做任何修改！请重新检索后再操作！")
        .arg(id);
}

DebtPayment::Stop::Stop(const Plan& plan, const Refusal& refusal)
    : Outcome(refusal), member(plan.card.member) {}

// result.card is the trimmed card field even after a stop, so the panel can write it back.
DebtPayment::Result DebtPayment::save(const Request& request) {
    Result result;
    result.card = request.card.trimmed();
    const std::variant<Plan, Stop> carried = CommandRunner::perform(context_, *this, request);
    // result.outcome keeps the Outcome part of the Stop; member and clears are copied out first.
    if (const Stop* stop = std::get_if<Stop>(&carried)) {
        result.member = stop->member;
        result.clears = stop->clears;
        result.outcome = *stop;
        return result;
    }
    const Plan& plan = std::get<Plan>(carried);
    result.member = plan.card.member;
    // paid lists every requested id, trimmed, in request order; markPaid has already matched each
    // one to exactly one row.
    for (const Item& item : plan.request.items) result.paid << item.id.trimmed();
    result.payerCard = plan.payerCard;
    result.payerName = plan.payerName;
    result.amount = plan.amount;
    return result;
}

std::variant<DebtPayment::Plan, DebtPayment::Stop> DebtPayment::prepare(
    const Request& request) const {
    Plan plan;
    plan.request = request;
    plan.request.card = request.card.trimmed();
    // Example: totals 12.5 and 7.5 sum to 20, and round6 strips float noise. An empty list or a
    // zero sum is refused, and so is NaN, by the negated comparison.
    for (const Item& item : request.items) plan.amount += item.total;
    plan.amount = DecimalText::round6(plan.amount);
    if (!(plan.amount > 0)) return Stop(Refusal{kNoticeCaption, nothingToCollectText()});
    if (const auto why = MoneyLimit::exceeded(plan.amount))
        return Stop(Refusal{kNoticeCaption, *why});

    plan.voucher.shopName = context_.settings.text(AppearanceSettings::kShopName);

    if (request.mode == Mode::Card) {
        if (std::optional<Stop> stopped = takeCard(plan)) return *stopped;
    } else {
        // Cash payments record 现金 as the payer card.
        plan.payerCard = QStringLiteral("现金");
        plan.payerName = QStringLiteral("");  // written as an empty text, not null
    }

    // An invalid picker date falls back to the clock's today; the voucher shows the same date.
    plan.booking.date = request.date.isValid() ? request.date : context_.clock.today();
    plan.booking.time = context_.clock.time();
    plan.booking.operatorCode = context_.session.operatorCode().trimmed();
    plan.voucher.date = plan.booking.date;
    plan.voucher.amount = DecimalText::format(plan.amount);
    // Stays 0 for cash; apply replaces it for card payments.
    plan.voucher.balanceAfter = QStringLiteral("0");
    return plan;
}

// The card's checks, password and any top-up; the payer and the voucher's member
// lines once they pass.
std::optional<DebtPayment::Stop> DebtPayment::takeCard(Plan& plan) const {
    CardPayment payment(context_, caller_);
    CardPayment::Request card;
    card.card = plan.request.card;
    card.amount = plan.amount;
    const std::variant<CardPayment::Plan, CardPayment::Stop> prepared = payment.prepare(card);
    // A card stop is shown and followed up here. The Stop then carries shownAlready with the field
    // to focus, and the fields to clear.
    if (const auto* stop = std::get_if<CardPayment::Stop>(&prepared)) {
        stop->refusal.show(context_.prompt);
        payment.followUp(*stop);
        return Stop(Outcome::shownAlready(stop->refusal.focus), stop->clears);
    }
    plan.card = std::get<CardPayment::Plan>(prepared);
    const CardHolder& member = *plan.card.member;
    plan.payerCard = plan.card.card;
    plan.payerName = member.name.trimmed();
    plan.voucher.card = plan.card.card;
    plan.voucher.name = plan.payerName;
    plan.voucher.phone = member.phone.trimmed();
    plan.voucher.balance = DecimalText::format(member.balance);
    return std::nullopt;
}

std::optional<Refusal> DebtPayment::apply(Tx& tx, Plan& plan) const {
    MemberWrites writes(tx);
    const bool card = plan.request.mode == Mode::Card;

    if (card) CardPayment::applyTopUp(writes, plan.card, plan.booking);
    // The return desk marks items paid before booking the money, settlement books first. In both
    // orders a refusal from markPaid ends apply.
    if (caller_ == Caller::ReturnDesk) {
        if (std::optional<Refusal> refused = markPaid(tx, plan)) return refused;
        bookMoney(writes, plan);
    } else {
        bookMoney(writes, plan);
        if (std::optional<Refusal> refused = markPaid(tx, plan)) return refused;
    }

    // Read back inside the transaction after the debit, so the voucher shows the balance this
    // payment left.
    if (card) {
        plan.voucher.balanceAfter = DecimalText::format(
            tx.scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE "
                                     "\"会员卡号\" = ?"),
                      {plan.card.card})
                .toDouble());
        // Prepared while the rows are visible in the transaction; finish sends it.
        plan.notice = MemberSmsNotice(context_).prepare(tx, MemberSmsNotice::Kind::Consumption,
                                                        plan.card.card, plan.amount);
    }
    return std::nullopt;
}

void DebtPayment::printInTransaction(Tx& tx, const Plan& plan) const {
    // A print error undoes the payment.
    VoucherPrint(context_, tx)
        .offer(printQuestion(caller_), [voucher = plan.voucher](const QString& footer) mutable {
            // Each print gets its own copy of the voucher with the footer set, then builds the
            // document from the ticket template.
            voucher.footer = footer;
            return [voucher](const TicketTemplate& ticket) {
                return DebtVoucher::document(ticket, voucher);
            };
        });
}

// Each update must hit exactly one row still in the listed state; the first item that does not is
// refused with its id.
std::optional<Refusal> DebtPayment::markPaid(Tx& tx, const Plan& plan) const {
    for (const Item& item : plan.request.items) {
        const QString id = item.id.trimmed();
        const int changed = tx.update(QStringLiteral("收衣明细"),
                                      {{QStringLiteral("付款情况"), QStringLiteral("已付款")},
                                       {QStringLiteral("付款卡号"), plan.payerCard},
                                       {QStringLiteral("付款姓名"), plan.payerName}},
                                      stillListed(caller_), {id});
        if (changed != 1) return Refusal{kNoticeCaption, changedText(id)};
    }
    return std::nullopt;
}

// The card's debit, or the cash row.
void DebtPayment::bookMoney(MemberWrites& writes, const Plan& plan) const {
    if (plan.request.mode == Mode::Card) {
        CardPayment::applyDebit(writes, plan.card, plan.booking, 1);
        return;
    }
    MemberWrites::CashEntry cash;
    cash.amount = plan.amount;
    // The cash category comes from the caller's payment profile.
    cash.category = CardPayment::profile(caller_).cashCategory;
    // Debt settlement's cash row carries 优惠 0; the return desk's leaves it out.
    if (caller_ == Caller::DebtSettlement) cash.discount = 0;
    cash.date = plan.booking.date;
    cash.time = plan.booking.time;
    cash.operatorCode = plan.booking.operatorCode;
    writes.writeCash(cash);
}

// Runs after the commit and sends whatever notice apply prepared.
void DebtPayment::finish(const Plan& plan) { MemberSmsNotice(context_).send(plan.notice); }
