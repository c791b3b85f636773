/*
 * Checks a recharge entry and books it. save hands the object to CommandRunner::conclude, a friend
 * that reaches the private stages. prepare reads and checks without writing and builds a Plan.
 * apply writes the balance, the recharge row and the cash row inside a Tx. printInTransaction
 * offers the voucher while that Tx is still open. finish sends the SMS notice that apply prepared.
 * The Plan carries the parsed amounts, the optional type and discount, the voucher figures and the
 * notice from stage to stage.
 */
#include "members/recharge/recharge.h"

#include <QSqlQuery>

#include "members/cards/membercardlookup.h"
#include "members/cards/memberwrites.h"
#include "members/records/discountrule.h"
#include "members/sms/membersmsnotice.h"
#include "platform/db/tx.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/catalogues/salespeople.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/printing/labelledvoucher.h"
#include "shell/printing/voucherprint.h"
#include "shell/settings/appearancesettings.h"

// These are the object names of the form's fields. A refusal carries one of them, and the form
// focuses the field by that name.
const QString Recharge::kCardField = QStringLiteral("Edit2");
const QString Recharge::kPhoneField = QStringLiteral("Edit11");
const QString Recharge::kTypeField = QStringLiteral("ComboBox2");
const QString Recharge::kDiscountField = QStringLiteral("ComboBox3");
const QString Recharge::kAmountField = QStringLiteral("Edit4");
const QString Recharge::kReceivedField = QStringLiteral("Edit5");
const QString Recharge::kSaveQuestion =
    QStringLiteral("会员充值保存成功！打印小票吗？“确定”打印；“取消”不打印！");

namespace {

// The entry as the save reads it and the form shows it back: its texts trimmed.
RechargeEntry trimmed(RechargeEntry e) {
    // Only these six texts are trimmed; the salesperson, the remark and the date pass through
    // unchanged.
    for (QString* text : {&e.card, &e.name, &e.amount, &e.received, &e.type, &e.discount})
        *text = text->trimmed();
    return e;
}

}  // namespace

QStringList Recharge::salespeople() const { return Salespeople::names(context_.db); }

QStringList Recharge::typeNames() const {
    return context_.db.texts(QStringLiteral("SELECT DISTINCT \"会员类型\" FROM \"会员类型\""));
}

// The phone is trimmed and bound as a parameter. ORDER BY with LIMIT 1 makes a phone shared by
// several members always give the same, lowest card.
std::optional<QString> Recharge::cardByPhone(const QString& phone) const {
    const QString trimmed = phone.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QSqlQuery q = context_.db.exec(
        QStringLiteral("SELECT \"会员卡号\" FROM \"会员信息\" WHERE \"联系电话\" = ? ORDER BY "
                       "\"会员卡号\" LIMIT 1"),
        {trimmed});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

Recharge::Result Recharge::save(const RechargeEntry& entry) {
    // The entry is trimmed again here so that the form can show back exactly the texts the checks
    // used.
    return {CommandRunner::conclude(context_, *this, entry), trimmed(entry)};
}

// The checks run in a fixed order and the first failure wins: every emptiness check comes before
// any parsing. For example, amount "abc" with an empty received field is refused for the empty
// received amount, focused on Edit5.
std::variant<Recharge::Plan, Outcome> Recharge::prepare(const RechargeEntry& entry) {
    const RechargeEntry e = trimmed(entry);
    if (e.card.isEmpty())
        return refusal(QStringLiteral("请您刷卡或输入卡号后回车！或者输入电话后回车调出会员信息！"),
                       kCardField);
    if (e.amount.isEmpty()) return refusal(QStringLiteral("请您输入本次充值金额！"), kAmountField);
    if (e.received.isEmpty())
        return refusal(QStringLiteral("请您输入实际收款金额！"), kReceivedField);
    const std::optional<double> amount = DecimalText::parse(e.amount);
    if (!amount) return refusal(QStringLiteral("充值金额和实收金额必须是数字！"), kAmountField);
    const std::optional<double> received = DecimalText::parse(e.received);
    if (!received) return refusal(QStringLiteral("充值金额和实收金额必须是数字！"), kReceivedField);
    if (const auto why = MoneyLimit::exceeded(*amount)) return refusal(*why, kAmountField);
    if (const auto why = MoneyLimit::exceeded(*received)) return refusal(*why, kReceivedField);
    // The box must hold a valid discount either way; it is written only when the
    // operator changed it, so a type-wide change made since the lookup stays.
    const std::variant<double, Refusal> typed =
        DiscountRule::checkTyped(e.discount, kDiscountField);
    if (const Refusal* refused = std::get_if<Refusal>(&typed)) return *refused;
    std::optional<double> discount;
    // The discount text is checked even when unchanged, but its value goes into the plan only when
    // the operator changed it.
    if (e.discountChanged) discount = std::get<double>(typed);
    // The card as the save sees it now: lost or gone since the lookup is refused.
    const MemberCardLookup::Outcome card =
        MemberCardLookup(context_.db).lookup(MemberCardLookup::Form::Tchongzhi, e.card);
    if (const auto* refused = std::get_if<MemberCardLookup::Refused>(&card))
        return Refusal{refused->caption, refused->text, refused->icon, kCardField};
    Plan plan;
    plan.entry = e;
    plan.amount = *amount;
    plan.received = *received;
    // The type text is not checked here; it is written only when it differs from what the lookup
    // filled in.
    if (e.typeChanged) plan.type = e.type;
    plan.discount = discount;
    plan.figures.shopName = context_.settings.text(AppearanceSettings::kShopName);
    return plan;
}

std::optional<Refusal> Recharge::apply(Tx& tx, Plan& plan) {
    const RechargeEntry& en = plan.entry;
    const QString balanceSql =
        QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE \"会员卡号\" = ?");
    // Both balance reads use the same Tx, so the voucher's before and after figures bracket
    // exactly this update.
    QSqlQuery before = tx.exec(balanceSql, {en.card});
    // The member file may have deleted the card since the lookup.
    if (!before.next()) return refusal(QStringLiteral("此卡号不存在!"), kCardField);
    plan.figures.before = DecimalText::format(before.value(0).toDouble());
    // One time is taken, so the recharge row and the cash row carry the same time.
    const QTime now = context_.clock.time();
    const QString op = context_.session.operatorCode();
    MemberWrites writes(tx);
    writes.recharge(en.card, plan.amount, plan.type, plan.discount);
    plan.figures.after = DecimalText::format(tx.scalar(balanceSql, {en.card}).toDouble());
    writes.writeRecharge({en.card, en.name, en.date, now, plan.amount, plan.received, op,
                          en.salesperson, en.remark, false});
    // The cash row books the received amount, not the credited one; they differ when the operator
    // gives a discount, for example 100 credited against 80 received.
    writes.writeCash(
        {plan.received, QStringLiteral("充值"), en.card, en.name, 0.0, en.date, now, op});
    plan.notice =
        MemberSmsNotice(context_).prepare(tx, MemberSmsNotice::Kind::Recharge, en.card, en.amount);
    return std::nullopt;
}

void Recharge::printInTransaction(Tx& tx, const Plan& plan) const {
    // A print error undoes the recharge.
    VoucherPrint(context_, tx)
        .offer(kSaveQuestion, [en = plan.entry,
                               figures = plan.figures](const QString& footer) mutable {
            // The copy of the figures captured by this lambda takes the footer that VoucherPrint
            // passes in, which is why the lambda is mutable. The returned builder makes the
            // voucher for each ticket template asked for.
            figures.footer = footer;
            return [en, figures](const TicketTemplate& t) { return voucher(t, en, figures); };
        });
}

void Recharge::finish(const Plan& plan) { MemberSmsNotice(context_).send(plan.notice); }

PrintDocument Recharge::voucher(const TicketTemplate& ticket, const RechargeEntry& e,
                                const Voucher& figures) {
    // The credited and received amounts print as the trimmed texts the operator typed. Only the
    // before and after balances are reformatted, by DecimalText::format.
    return labelledVoucher(ticket, QStringLiteral("会员卡充值凭证"), figures.shopName,
                           {{QStringLiteral("卡号:"), e.card},
                            {QStringLiteral("姓名:"), e.name},
                            {QStringLiteral("原有金额："), figures.before},
                            {QStringLiteral("本次充值："), e.amount},
                            {QStringLiteral("实收金额:"), e.received},
                            {QStringLiteral("卡内余额:"), figures.after},
                            {QStringLiteral("日期:"), DateTexts::shortDate(e.date)}},
                           figures.footer);
}
