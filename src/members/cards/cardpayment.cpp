/*
 * Runs the card payment that four desks share. A fixed table of four profiles gives each desk its
 * check order, texts, card field and clears. prepare() walks that order, then asks for the card
 * password and a cash top-up, and returns either a Plan or a Stop. prepare() only reads and asks;
 * the static applyTopUp() and applyDebit() write through MemberWrites. The debit looks the profile
 * up again from the plan's caller to word its record.
 */
#include "members/cards/cardpayment.h"

#include <array>

#include "members/cards/memberwrites.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/context.h"
#include "shell/common/parameterdialogs.h"
#include "shell/settings/cardrules.h"

namespace {

using Caller = CardPayment::Caller;
using Check = CardPayment::Check;
using Clear = CardPayment::Clear;
using Form = MemberCardLookup::Form;
using Wording = LostCardCheck::Wording;

// The table is built once, on the first call; the two local strings serve only its initialisation.
// ReturnDesk and DebtSettlement share their wording and differ in the missing-card text and the
// cash category. GoodsSale has no empty-card check and no empty-card text.
const std::array<CardPayment::Profile, 4>& profiles() {
    const QString payByCard = QStringLiteral("会员卡支付请刷卡或输入卡号后回车！");
    const QString setupDebt = QStringLiteral("下边进行密码验证设置，设置后请重新提交保存补收款！");
    static const std::array<CardPayment::Profile, 4> all = {{
        {Caller::Receiving,
         Form::Tshouyi,
         {Check::LostCard, Check::EmptyCard, Check::Lookup},
         QStringLiteral("会员消费请刷卡或输入正确的卡号后回车！"),
         Wording::Short,
         QStringLiteral("卡号不正确！请刷卡或输入正确的卡号后回车！"),
         QStringLiteral("下边进行密码验证设置，设置后请重新提交保存收件单！"),
         QStringLiteral(
             "该会员卡内金额不足以支付本次消费，请先补足现金！如果您想设置会员卡透支，可以点“会员管理”→“会员密码验证、卡内金额透支设置”来设置会员卡可以透支。"),
         QStringLiteral("现金"),
         QStringLiteral("Edit1"),
         Clear::MemberFieldsKeepDiscount,
         Clear::MemberFields},
        {Caller::ReturnDesk,
         Form::Tquyi,
         {Check::EmptyCard, Check::LostCard, Check::Lookup},
         payByCard,
         Wording::ReuseHint,
         QStringLiteral("该卡号不存在！"),
         setupDebt,
         {},
         QStringLiteral("现金-补收"),
         QStringLiteral("Edit2"),
         Clear::Card,
         Clear::None},
        {Caller::DebtSettlement,
         Form::Tqiankuanjiezhang,
         {Check::EmptyCard, Check::LostCard, Check::Lookup},
         payByCard,
         Wording::ReuseHint,
         QStringLiteral("卡号不正确！"),
         setupDebt,
         {},
         QStringLiteral("现金-统一结账"),
         QStringLiteral("Edit2"),
         Clear::Card,
         Clear::None},
        {Caller::GoodsSale,
         Form::Tpeijianxiaoshou,
         {Check::LostCard, Check::Lookup},
         {},
         Wording::Short,
         QStringLiteral("卡号不正确！"),
         QStringLiteral("下边进行密码验证设置，设置后请重新提交保存商品销售单！"),
         {},
         QStringLiteral("现金-商品销售"),
         QStringLiteral("Edit3"),
         Clear::Card,
         Clear::Card},
    }};
    return all;
}

}  // namespace

// count matters only to Receiving and GoodsSale; the two debt desks write a fixed description.
QString CardPayment::Profile::description(int count) const {
    switch (caller) {
        case Caller::Receiving:
            return QStringLiteral("刷卡收件:%1件。").arg(count);
        case Caller::ReturnDesk:
            return QStringLiteral("付件补收欠款。");
        case Caller::DebtSettlement:
            return QStringLiteral("统一补收欠款");
        case Caller::GoodsSale:
            return QStringLiteral("刷卡销售商品:%1种。").arg(count);
    }
    return {};
}

// Balance 50, top-up 20 and amount 65 give 5. Without the top-up the same plan gives -15. A plan
// that does not debit returns the balance as read.
double CardPayment::Plan::balanceAfterBooking() const {
    if (!member) return 0;
    if (!debits()) return member->balance;
    return DecimalText::round6(member->balance + topUp.value_or(0) - amount);
}

// Each of the four callers has its row, so the search always finds one; the first row, Receiving,
// is only a fallback.
const CardPayment::Profile& CardPayment::profile(Caller caller) {
    for (const Profile& p : profiles())
        if (p.caller == caller) return p;
    return profiles().front();
}

QList<Caller> CardPayment::callers() {
    return {Caller::Receiving, Caller::ReturnDesk, Caller::DebtSettlement, Caller::GoodsSale};
}

CardPayment::CardPayment(Context& context, Caller caller)
    : context_(context), profile_(profile(caller)) {}

// The checks run in the profile's order, and the first one that fails returns its Stop. Outside
// member mode only the lost-card check can stop. The password and top-up questions follow only for
// a member paying now.
std::variant<CardPayment::Plan, CardPayment::Stop> CardPayment::prepare(
    const Request& request) const {
    Plan plan;
    plan.caller = profile_.caller;
    // An empty card is still a text: a loss row of "" refuses it, as it refuses any card.
    plan.card = request.card.isNull() ? QStringLiteral("") : request.card.trimmed();
    // Rounded once, before it is compared or stored: a total summed from binary
    // fractions (9.9 + 8.8) then equals the balance that shows the same figure.
    plan.amount = DecimalText::round6(request.amount);
    plan.paysNow = request.paysNow;

    for (Check check : profile_.order) {
        switch (check) {
            case Check::LostCard:
                // The lost-card stop sets lostCard so the desk can tell it from other refusals,
                // and it clears what the profile's lostClears names.
                if (LostCardCheck(context_.db).isLost(plan.card))
                    return Stop{LostCardCheck::refusal(profile_.lost, profile_.cardField),
                                profile_.lostClears, false, true};
                break;
            case Check::EmptyCard:
                if (request.member && plan.card.isEmpty())
                    return Stop{refusal(profile_.emptyCard, profile_.cardField)};
                break;
            case Check::Lookup: {
                // Outside member mode the lookup is skipped and plan.member stays empty. prepare()
                // then returns right after the loop, and the plan never debits.
                if (!request.member) break;
                // The lost card was refused above, in the desk's own wording.
                MemberCardLookup::Outcome found =
                    MemberCardLookup(context_.db).lookup(profile_.form, plan.card);
                if (auto* member = std::get_if<CardHolder>(&found)) {
                    plan.member = *member;
                } else {
                    return Stop{refusal(profile_.missing, profile_.cardField),
                                profile_.missingClears};
                }
                break;
            }
        }
    }
    if (!plan.member) return plan;
    // This is set before the paysNow test, so a desk that only shows the balance-after still gets
    // it; balance 100 and amount 30.5 give 69.5.
    plan.balanceAfter = DecimalText::round6(plan.member->balance - plan.amount);
    if (!plan.paysNow) return plan;

    const CardRules rules = CardRules::load(context_.settings);
    ParameterDialogs& dialogs = context_.dialogs;
    if (rules.passwordRequired) {
        const std::optional<ParameterDialogs::CardPasswordEntry> entry = dialogs.cardPassword();
        // A setup request is handled before the closed-dialog case. Its stop sets opensCardRules,
        // so followUp() opens the card-rule settings, and it clears no field.
        if (entry && entry->setupRequested)
            return Stop{
                {kNoticeCaption, profile_.setup, Prompt::Icon::Information}, Clear::None, true};
        if (!entry) return Stop{refusal(passwordClosedText())};
        // Stored as typed; a card without a password takes an empty entry.
        if (entry->password != plan.member->password) return Stop{refusal(wrongPasswordText())};
    }
    // The balance is rounded like the amount before the comparison, so equal figures never count
    // as short. With balance 30 and amount 45.5, the top-up dialog is offered a shortfall of 15.5.
    if (!rules.overdraftAllowed && plan.amount > DecimalText::round6(plan.member->balance)) {
        if (!profile_.shortBalance.isEmpty())
            context_.prompt.message(kNoticeCaption, profile_.shortBalance, Prompt::Icon::Error);
        const QString shortfall =
            DecimalText::format(DecimalText::round6(plan.amount - plan.member->balance));
        const std::optional<QString> cash = dialogs.cashTopUp(shortfall);
        // A closed dialog and text that does not parse both end in the same refusal. A parsed
        // amount is stored as given and is not compared with the shortfall here.
        const std::optional<double> given = cash ? DecimalText::parse(*cash) : std::nullopt;
        if (!given) return Stop{refusal(topUpClosedText())};
        plan.topUp = *given;
    }
    return plan;
}

void CardPayment::followUp(const Stop& stop) const {
    if (stop.opensCardRules) context_.dialogs.cardRules();
}

// Returns without writing unless the plan debits and carries a top-up, and a top-up that rounds to
// 0 is dropped. The card is credited first. Then come one recharge row with amount and received
// both equal to the cash, and a cash row with discount 0.
void CardPayment::applyTopUp(MemberWrites& writes, const Plan& plan, const Booking& booking) {
    if (!plan.debits() || !plan.topUp) return;
    const double cash = DecimalText::round6(*plan.topUp);
    // No cash changed hands: no recharge and no receipt of 0.
    if (cash == 0) return;
    writes.addToBalance(plan.card, cash);
    MemberWrites::RechargeEntry recharge;
    recharge.card = plan.card;
    recharge.name = plan.member->name;
    recharge.date = booking.date;
    recharge.time = booking.time;
    recharge.amount = cash;
    recharge.received = cash;
    recharge.operatorCode = booking.operatorCode;
    writes.writeRecharge(recharge);
    MemberWrites::CashEntry receipt;
    receipt.amount = cash;
    receipt.category = QStringLiteral("充值");
    receipt.card = plan.card;
    receipt.name = plan.member->name;
    receipt.discount = 0;
    receipt.date = booking.date;
    receipt.time = booking.time;
    receipt.operatorCode = booking.operatorCode;
    writes.writeCash(receipt);
}

// Subtracts the already rounded plan amount from the card, then writes the card-payment row. The
// description comes from the profile of plan.caller, so the wording follows the desk that prepared
// the plan.
void CardPayment::applyDebit(MemberWrites& writes, const Plan& plan, const Booking& booking,
                             int count, const std::optional<QString>& receiptNumber) {
    if (!plan.debits()) return;
    writes.addToBalance(plan.card, -plan.amount);
    MemberWrites::CardPaymentEntry entry;
    entry.description = profile(plan.caller).description(count);
    entry.receiptNumber = receiptNumber;
    entry.card = plan.card;
    entry.name = plan.member->name;
    entry.amount = plan.amount;
    entry.date = booking.date;
    entry.time = booking.time;
    entry.operatorCode = booking.operatorCode;
    writes.writeCardPayment(entry);
}

QString CardPayment::passwordClosedText() {
    return QStringLiteral(
        "对不起！输入密码界面您直接点了“退出”或者直接关闭了，因此本操作中止，请重新操作点“保存”，输入密码后点“确定”或者直接回车！");
}

QString CardPayment::wrongPasswordText() {
    return QStringLiteral("密码不正确，无法使用！请重新点“保存”，输入正确的密码！");
}

QString CardPayment::topUpClosedText() {
    return QStringLiteral(
        "对不起！补现金界面您直接点了“退出”或者直接关闭了，因此本操作中止，请重新操作点“保存”！");
}
