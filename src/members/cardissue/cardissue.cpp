/*
 * Issues a member card. prepare trims and checks the typed entry and turns it into a Plan. apply
 * writes the introducer's reward, the member row, and the cash and recharge records, and it
 * prepares the SMS notice. printInTransaction offers the voucher while the transaction is open,
 * and finish sends the notice. save hands the entry to CommandRunner::perform and reads back
 * either a Stop, which carries the refusal and the entry as the checks left it, or a Plan, which
 * carries the entry as saved. The field-name constants are the focus values refusals carry.
 */
#include "members/cardissue/cardissue.h"

#include <QSqlQuery>

#include "members/cardissue/introducerpicker.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberwrites.h"
#include "members/points/pointsparameters.h"
#include "members/records/discountrule.h"
#include "members/sms/membersmsnotice.h"
#include "platform/db/sqlvalues.h"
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

const QString CardIssue::kCardField = QStringLiteral("Edit6");
const QString CardIssue::kDiscountField = QStringLiteral("Edit11");
const QString CardIssue::kDepositField = QStringLiteral("Edit4");
const QString CardIssue::kReceivedField = QStringLiteral("Edit5");
const QString CardIssue::kPasswordField = QStringLiteral("Edit7");
const QString CardIssue::kIntroducerField = QStringLiteral("Edit12");
const QString CardIssue::kSaveQuestion =
    QStringLiteral("新增会员保存成功！打印小票吗?\"确定\"打印；\"取消\"不打印！");

namespace {

// Lists the members whose card number or phone equals `value`, in card order. The column text
// itself never reaches the SQL: the card column is chosen on an exact match, anything else falls
// back to the phone column, and `value` is bound.
QList<CardHolder> members(Connection& db, const QString& column, const QString& value) {
    QList<CardHolder> found;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT * FROM \"会员信息\" WHERE %1 = ? ORDER BY "
                               "\"会员卡号\"")
                    .arg(column == QStringLiteral("会员卡号") ? QStringLiteral("\"会员卡号\"")
                                                              : QStringLiteral("\"联系电话\"")),
                {value});
    while (q.next()) found << CardHolder::fromRecord(q.record());
    return found;
}

}  // namespace

// Read from the database on each call.
QStringList CardIssue::salespeople() const { return Salespeople::names(context_.db); }

CardIssue::Result CardIssue::save(const CardIssueEntry& entry) {
    const std::variant<Plan, Stop> carried = CommandRunner::perform(context_, *this, entry);
    if (const Stop* stop = std::get_if<Stop>(&carried)) return {*stop, stop->entry};
    return {Outcome{}, std::get<Plan>(carried).entry};
}

std::variant<CardIssue::Plan, CardIssue::Stop> CardIssue::prepare(const CardIssueEntry& entry) {
    // A working copy, so refusals can return the entry trimmed and with the offending fields
    // cleared.
    CardIssueEntry e = entry;
    auto stop = [&e](const Refusal& refusal) { return Stop{refusal, e}; };
    Plan plan;
    plan.shopName = context_.settings.text(AppearanceSettings::kShopName);
    // Read before any check. apply credits this reward to an introducer.
    plan.reward = PointsParameters::introducerReward(context_.db);
    for (QString* text :
         {&e.card, &e.name, &e.idNumber, &e.phone, &e.address, &e.type, &e.discount, &e.deposit,
          &e.received, &e.salesperson, &e.password, &e.confirmation, &e.introducer})
        *text = text->trimmed();
    // Checks run in a fixed order and the first failure wins: card, discount, both amounts filled,
    // both numeric, each within the money limit, passwords, card free, then introducer.
    if (e.card.isEmpty()) return stop(refusal(QStringLiteral("卡号不能为空！"), kCardField));
    const std::variant<double, Refusal> discount =
        DiscountRule::checkTyped(e.discount, kDiscountField);
    if (const Refusal* refused = std::get_if<Refusal>(&discount)) return stop(*refused);
    // Both amounts are required. For example, a deposit of 100 with an empty received amount is
    // refused, with the focus on the deposit field.
    if (e.deposit.isEmpty() || e.received.isEmpty())
        return stop(refusal(QStringLiteral("请填写正确的充值金额和实际收款金额！"), kDepositField));
    const std::optional<double> deposit = DecimalText::parse(e.deposit);
    const std::optional<double> received = DecimalText::parse(e.received);
    if (!deposit || !received)
        return stop(refusal(QStringLiteral("充值金额和实收金额必须是数字！"), kDepositField));
    if (const auto why = MoneyLimit::exceeded(*deposit)) return stop(refusal(*why, kDepositField));
    if (const auto why = MoneyLimit::exceeded(*received))
        return stop(refusal(*why, kReceivedField));
    // On a mismatch both password fields are emptied so they are typed again. Two empty fields
    // match and pass.
    if (e.password != e.confirmation) {
        e.password.clear();
        e.confirmation.clear();
        return stop(refusal(QStringLiteral("两次密码不一致！"), kPasswordField));
    }
    const MemberCardLookup::Outcome card =
        MemberCardLookup(context_.db).lookup(MemberCardLookup::Form::Txinkafafang, e.card);
    // A card the lookup refuses is emptied, and the stop carries the lookup's own caption, text
    // and icon, with the card field as focus.
    if (const auto* taken = std::get_if<MemberCardLookup::Refused>(&card)) {
        e.card.clear();
        return stop(Refusal{taken->caption, taken->text, taken->icon, kCardField});
    }
    // The introducer is matched by card number first. Only when no card matches is the text tried
    // as a phone number.
    if (!e.introducer.isEmpty() &&
        members(context_.db, QStringLiteral("会员卡号"), e.introducer).isEmpty()) {
        const QList<CardHolder> byPhone =
            members(context_.db, QStringLiteral("联系电话"), e.introducer);
        if (byPhone.isEmpty()) {
            e.introducer.clear();
            return stop(refusal(
                QStringLiteral("该介绍人卡号或电话查不到会员，请重新核对，或不录入介绍人！"),
                kIntroducerField));
        }
        // A single phone match gives its card directly. Several matches, such as two members
        // sharing one phone, go to the picker to choose the card.
        e.introducer = byPhone.size() == 1 ? byPhone.first().card : picker_.pick(byPhone);
    }
    plan.entry = e;
    // Holds a double here, since a Refusal would have returned above.
    plan.discount = std::get<double>(discount);
    plan.deposit = *deposit;
    plan.received = *received;
    return plan;
}

void CardIssue::apply(Tx& tx, Plan& plan) {
    ShopEvents::markMembers(tx);
    const CardIssueEntry& en = plan.entry;
    const QTime now = context_.clock.time();
    const QString op = context_.session.operatorCode();
    MemberWrites writes(tx);
    // The introducer gets plan.reward added and a points record naming the new card. Their name is
    // read back inside the same transaction.
    if (!en.introducer.isEmpty()) {
        writes.addPoints(en.introducer, plan.reward);
        const QString name =
            tx.scalar(
                  QStringLiteral("SELECT \"会员姓名\" FROM \"会员信息\" WHERE \"会员卡号\" = ?"),
                  {en.introducer})
                .toString();
        writes.writePoints({en.introducer, name, plan.reward, QStringLiteral("介绍会员"),
                            QStringLiteral("介绍会员") + en.card + QStringLiteral("，奖励积分。"),
                            en.date, now, op});
    }
    // The new member starts with 0 points and the deposit as the card balance. The cash record
    // gets the amount received; for example, a deposit of 100 with 90 received leaves 100 on the
    // card and 90 in cash.
    tx.insert(QStringLiteral("会员信息"),
              {{QStringLiteral("地址"), en.address},
               {QStringLiteral("会员类型"), en.type},
               {QStringLiteral("折扣"), plan.discount},
               {QStringLiteral("会员卡号"), en.card},
               {QStringLiteral("密码"), en.password},
               {QStringLiteral("会员姓名"), en.name},
               {QStringLiteral("身份证号"), en.idNumber},
               {QStringLiteral("联系电话"), en.phone},
               {QStringLiteral("卡内金额"), DecimalText::round6(plan.deposit)},
               {QStringLiteral("起用日期"), SqlValues::date(en.date)},
               {QStringLiteral("介绍人"), en.introducer},
               {QStringLiteral("积分"), 0}});
    writes.writeCash(
        {plan.received, QStringLiteral("充值"), en.card, en.name, 0.0, en.date, now, op});
    // The recharge record keeps the deposit and the received amount side by side, with the
    // salesperson.
    writes.writeRecharge({en.card, en.name, en.date, now, plan.deposit, plan.received, op,
                          en.salesperson, std::nullopt, true});
    // Prepared inside the transaction from the trimmed deposit text, and stored in the plan, which
    // is why `plan` is not const here.
    plan.notice =
        MemberSmsNotice(context_).prepare(tx, MemberSmsNotice::Kind::Recharge, en.card, en.deposit);
}

void CardIssue::printInTransaction(Tx& tx, const Plan& plan) const {
    // A print error undoes the card.
    VoucherPrint(context_, tx)
        .offer(kSaveQuestion, [en = plan.entry, shop = plan.shopName](const QString& footer) {
            // The entry and shop name are captured by value, so the builder VoucherPrint receives
            // does not refer back to the plan.
            return [en, shop, footer](const TicketTemplate& t) {
                return voucher(t, en, shop, footer);
            };
        });
}

// Sends the notice that apply stored in the plan.
void CardIssue::finish(const Plan& plan) { MemberSmsNotice(context_).send(plan.notice); }

PrintDocument CardIssue::voucher(const TicketTemplate& ticket, const CardIssueEntry& e,
                                 const QString& shopName, const QString& footer) {
    // The voucher prints the texts as typed and trimmed, not the parsed numbers, so a discount
    // typed as "9.5" prints as "9.5".
    return labelledVoucher(ticket, QStringLiteral("新增会员凭证"), shopName,
                           {{QStringLiteral("卡号:"), e.card},
                            {QStringLiteral("姓名:"), e.name},
                            {QStringLiteral("电话："), e.phone},
                            {QStringLiteral("会员类型："), e.type},
                            {QStringLiteral("折扣:"), e.discount},
                            {QStringLiteral("充值:"), e.deposit},
                            {QStringLiteral("实收:"), e.received},
                            {QStringLiteral("日期:"), DateTexts::shortDate(e.date)}},
                           footer);
}
