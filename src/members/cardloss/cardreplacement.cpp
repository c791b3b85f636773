/*
 * Moves a member from a lost card number to a new one. confirm, run at 继续, checks three things:
 * the old card is not in the loss log, a member holds it, and the password matches. replace hands
 * prepare, apply and finish to CommandRunner::conclude. prepare checks the new number, apply
 * rewrites 会员卡号 in each moved table and adds the loss row, and finish shows the success message.
 * Refusals that carry a field name tell the form which field to focus.
 */
#include "members/cardloss/cardreplacement.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "members/cards/lostcardcheck.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {

const QString kCardField = QStringLiteral("Edit1");
const QString kNewCardField = QStringLiteral("Edit3");

// Returns nothing when no member row has this card; otherwise the first row read becomes a
// CardHolder. It takes a Connection so it can read both outside the transaction (context_.db) and
// inside it (tx.connection()).
std::optional<CardHolder> memberOf(Connection& db, const QString& card) {
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT * FROM \"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"), {card});
    if (!query.next()) return std::nullopt;
    return CardHolder::fromRecord(query.record());
}

}  // namespace

const QStringList& CardReplacement::movedTables() {
    static const QStringList tables = {QStringLiteral("会员信息"), QStringLiteral("商品销售记录"),
                                       QStringLiteral("会员刷卡记录"), QStringLiteral("充值记录"),
                                       QStringLiteral("收衣明细")};
    return tables;
}

std::variant<CardHolder, Refusal> CardReplacement::confirm(const QString& card,
                                                           const QString& password) const {
    // The loss check comes first, so a lost number is refused as lost before any member lookup.
    if (LostCardCheck(context_.db).isLost(card))
        return refusal(QStringLiteral("此卡号已经挂失完毕！"));
    std::optional<CardHolder> member = memberOf(context_.db, card);
    if (!member) return refusal(QStringLiteral("该卡号不存在！"), kCardField);
    if (member->password != password) return refusal(QStringLiteral("密码不正确！"));
    return *member;
}

Outcome CardReplacement::replace(const QString& oldCard, const QString& newCard) {
    return CommandRunner::conclude(context_, *this, oldCard, newCard);
}

std::variant<CardReplacement::Plan, Outcome> CardReplacement::prepare(
    const QString& oldCard, const QString& newCard) const {
    // The checks run in this order: empty, already held by a member, then in the loss log. Each
    // names Edit3, so the form clears that field and focuses it.
    if (newCard.isEmpty()) return refusal(QStringLiteral("请输入新卡号！"), kNewCardField);
    if (memberOf(context_.db, newCard))
        return refusal(QStringLiteral("此卡号已经存在！"), kNewCardField);
    if (LostCardCheck(context_.db).isLost(newCard))
        return refusal(QStringLiteral("您所输入的新卡号已经挂失完毕！"), kNewCardField);
    return Plan{oldCard, newCard};
}

std::optional<Refusal> CardReplacement::apply(Tx& tx, Plan& plan) const {
    ShopEvents::markMembers(tx);
    // The name and balance logged are the member's as they stand now: another window
    // may have recharged or deleted the member since 继续.
    std::optional<CardHolder> member = memberOf(tx.connection(), plan.oldCard);
    if (!member) return refusal(QStringLiteral("该卡号不存在！"), kCardField);
    // Each table's quoted name fills %1, and the same bound pair, new then old, serves every
    // UPDATE. A table with no rows for the old card is left unchanged.
    for (const QString& table : movedTables())
        tx.exec(QStringLiteral("UPDATE %1 SET \"会员卡号\" = ? WHERE \"会员卡号\" = ?")
                    .arg(quoteIdentifier(table)),
                {plan.newCard, plan.oldCard});
    const QDateTime now = context_.clock.now();
    tx.insert(QStringLiteral("挂失记录"),
              {{QStringLiteral("旧卡号"), plan.oldCard},
               {QStringLiteral("新卡号"), plan.newCard},
               {QStringLiteral("会员姓名"), member->name},
               {QStringLiteral("原有金额"), member->balance},
               {QStringLiteral("日期"), SqlValues::date(now.date())},
               {QStringLiteral("时间"), SqlValues::time(now.time())},
               {QStringLiteral("经手人"), context_.session.operatorCode()}});
    return std::nullopt;
}

void CardReplacement::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("会员卡挂失、补发新卡成功！"),
                            Prompt::Icon::Information);
}
