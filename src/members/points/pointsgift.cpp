/*
 * Validates and applies a points gift or redemption for one card, and a gift of points to every
 * member. The save and giveAll entries pass this object to CommandRunner::conclude. The prepare,
 * apply and finish overloads are the steps it works with. prepare checks only the typed texts.
 * apply rechecks the card inside the Tx and writes. finish shows the success message.
 */
#include "members/points/pointsgift.h"

#include <QSqlQuery>

#include "members/cards/cardholder.h"
#include "members/cards/lostcardcheck.h"
#include "members/cards/memberwrites.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

const QString PointsGift::kCardField = QStringLiteral("Edit1");
const QString PointsGift::kAmountField = QStringLiteral("Edit5");

PointsGift::Result PointsGift::save(Kind kind, const Entry& typed) {
    // A trimmed copy is judged, and it is returned in the result so the form can show it.
    Entry entry = typed;
    for (QString* text : {&entry.card, &entry.name, &entry.amount, &entry.remark})
        *text = text->trimmed();
    return {CommandRunner::conclude(context_, *this, kind, entry), entry};
}

PointsGift::AllResult PointsGift::giveAll(const QString& amount) {
    const QString trimmed = amount.trimmed();
    return {CommandRunner::conclude(context_, *this, trimmed), trimmed};
}

std::variant<PointsGift::Plan, Outcome> PointsGift::prepare(Kind kind, const Entry& entry) const {
    const bool gift = kind == Kind::Gift;
    // Checks run in order: blank card, blank amount, then an amount that is not a number. The
    // first failure wins and names its field for focus.
    if (entry.card.isEmpty()) return refusal(QStringLiteral("会员卡号不能为空！"), kCardField);
    if (entry.amount.isEmpty())
        return refusal(gift ? QStringLiteral("本次赠送积分不能为空！")
                            : QStringLiteral("本次兑换积分不能为空！"),
                       kAmountField);
    const std::optional<double> amount = DecimalText::parse(entry.amount);
    if (!amount)
        return refusal(gift ? QStringLiteral("本次赠送积分必须是数字！")
                            : QStringLiteral("本次兑换积分必须是数字！"),
                       kAmountField);
    // The amount stays unsigned here; apply makes it negative for a redemption.
    return Plan{kind, entry.card, entry.remark, *amount};
}

std::optional<Refusal> PointsGift::apply(Tx& tx, Plan& plan) const {
    const bool gift = plan.kind == Kind::Gift;
    // The card is checked again where it is written: the form's lookup may be old, and
    // the points held are those of this transaction.
    if (auto lost = LostCardCheck(tx.connection())
                        .check(plan.card, LostCardCheck::Wording::Short, kCardField))
        return lost;
    QSqlQuery q =
        tx.exec(QStringLiteral("SELECT * FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {plan.card});
    // The card passed the loss check, but a card with no member row is refused here.
    if (!q.next()) return refusal(QStringLiteral("卡号不正确！"), kCardField);
    const CardHolder member = CardHolder::fromRecord(q.record());
    // Held points are rounded to six decimals first. For example, 9.9999999999 held covers a
    // redemption of 10, while 10.5 against 10 held is refused.
    if (!gift && plan.amount > DecimalText::round6(member.points))
        return refusal(QStringLiteral("本次兑换积分大于现有积分，不能保存！"), kAmountField);
    const double signedAmount = gift ? plan.amount : -plan.amount;
    MemberWrites writes(tx);
    // The balance change and the ledger row share the transaction. If either throws, neither is
    // kept.
    writes.addPoints(plan.card, signedAmount);
    writes.writePoints({plan.card, member.name, signedAmount,
                        gift ? QStringLiteral("赠送积分") : QStringLiteral("兑换积分"), plan.remark,
                        context_.clock.today(), context_.clock.time(),
                        context_.session.operatorCode()});
    return std::nullopt;
}

void PointsGift::finish(const Plan& plan) const {
    context_.prompt.message(QStringLiteral("提示"),
                            plan.kind == Kind::Gift ? QStringLiteral("赠送积分成功！")
                                                    : QStringLiteral("积分兑换成功！"),
                            Prompt::Icon::Information);
}

std::variant<PointsGift::GiftToAll, Outcome> PointsGift::prepare(const QString& amountText) const {
    // Both refusals name kCardField as their focus target.
    if (amountText.isEmpty()) return refusal(QStringLiteral("请输入赠送积分数量！"), kCardField);
    const std::optional<double> amount = DecimalText::parse(amountText);
    if (!amount) return refusal(QStringLiteral("赠送积分必须是数字！"), kCardField);
    return GiftToAll{*amount};
}

void PointsGift::apply(Tx& tx, GiftToAll& plan) const {
    // The count of changed members is not used, so an empty member table still ends in the success
    // message.
    MemberWrites(tx).addPointsToAll(plan.amount);
}

void PointsGift::finish(const GiftToAll&) const {
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("全部会员赠送积分成功！"),
                            Prompt::Icon::Information);
}
