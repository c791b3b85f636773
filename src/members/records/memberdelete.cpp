/*
 * Deletes a member through CommandRunner::conclude, a friend given the prepare, apply and finish
 * steps. Prepare checks the administrator right, reads the balance and asks three times. Apply
 * removes the card's rows inside the transaction, and finish reports. A non-zero balance ends as
 * an Elsewhere outcome carrying the recharge item, which run turns into closing the member file
 * and pressing that item. deleteRows can also run alone inside another transaction, and it returns
 * the tags it freed.
 */
#include "members/records/memberdelete.h"

#include <QSqlQuery>

#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"
#include "shell/common/shopevents.h"
#include "shell/tags/tagtransitions.h"

namespace {

// The same question three times, the later ones with their prefixes.
const QStringList kQuestions = {
    QStringLiteral(
        "确实要删除当前会员？该操作不可恢复，注意：该会员删除后，与该会员卡号有关的历史记录都将被删除，请仔细核对！"),
    QStringLiteral(
        "再次核对:确实要删除当前会员？该操作不可恢复，注意：该会员删除后，与该会员卡号有关的历史记录都将被删除，请仔细核对！"),
    QStringLiteral(
        "为了防止错误删除，第三次核对:确实要删除当前会员？该操作不可恢复，注意：该会员删除后，与该会员卡号有关的历史记录都将被删除，请仔细核对！"),
};

}  // namespace

QString MemberDelete::rechargeItem() { return QStringLiteral("N15"); }

Outcome MemberDelete::run(const std::optional<QString>& card,
                          const std::function<void()>& closeFile) {
    const Outcome outcome = CommandRunner::conclude(context_, *this, card);
    // Only Elsewhere acts here: the file is closed first, then the item is pressed. Done,
    // cancelled and refused outcomes come back untouched.
    if (outcome.kind() == Outcome::Elsewhere) {
        // The box is shown; the operator is sent to the recharge to settle the balance.
        if (closeFile) closeFile();
        if (context_.frame) context_.frame->pressItem(outcome.where());
    }
    return outcome;
}

std::variant<MemberDelete::Plan, Outcome> MemberDelete::prepare(
    const std::optional<QString>& card) const {
    // The administrator check shows its own box.
    if (!context_.session.requireAdministrator(
            context_.prompt, kNoticeCaption,
            QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！")))
        return Outcome::shownAlready({});
    // No card means the member list had no current row, and the command stops as cancelled without
    // a box.
    if (!card) return Outcome::cancelled();
    const QVariant balance = context_.db.scalar(
        QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {*card});
    // A card with no member row gives an invalid variant and cancels quietly.
    if (!balance.isValid()) return Outcome::cancelled();

    // Only a balance that reads "0" goes on: binary noise is no money.
    const double amount = DecimalText::round6(balance.toDouble());
    if (DecimalText::format(amount) != QLatin1String("0")) {
        // The sign of the rounded amount picks the message. A positive balance asks for a negative
        // recharge, and a negative balance asks for a positive one.
        return Outcome::elsewhere(
            rechargeItem(),
            Refusal{
                kNoticeCaption,
                amount > 0
                    ? QStringLiteral(
                          "当前卡内金额大于0，请先打开“会员充值”对该会员充值负数金额一直到卡内金额为0后才可以删除，这样你的收款报表才正确！")
                    : QStringLiteral(
                          "当前卡内金额小于0，请先打开“会员充值”对该会员充值正数金额一直到卡内金额为0后才可以删除，这样你的收款报表才正确！"),
                Prompt::Icon::Error});
    }

    // Each of the three confirmations must be answered OK. Cancelling any of them stops the
    // command before anything is written.
    for (const QString& question : kQuestions)
        if (!context_.prompt.okCancel(QStringLiteral("删除提醒"), question, Prompt::Icon::Question))
            return Outcome::cancelled();
    return Plan{*card};
}

void MemberDelete::apply(Tx& tx, Plan& plan) const { deleteRows(tx, plan.card); }

void MemberDelete::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption,
                            QStringLiteral("该会员卡信息及与之相关的历史记录删除成功！"),
                            Prompt::Icon::Information);
}

QStringList MemberDelete::deleteRows(Tx& tx, const QString& card) {
    ShopEvents::markMembers(tx);
    // The tags the member's open items hang on, read before the items go.
    QStringList tags;
    // Open items are those on this card not taken away and not cancelled. DISTINCT drops repeated
    // tags, and empty tags are skipped below.
    QSqlQuery hung =
        tx.exec(QStringLiteral(
                    "SELECT DISTINCT trim(\"衣架\") FROM \"收衣明细\" WHERE \"会员卡号\" = ? AND "
                    "\"取走\" = 0 AND \"撤单标志\" = '否'"),
                {card});
    while (hung.next())
        if (const QString tag = hung.value(0).toString(); !tag.isEmpty()) tags << tag;

    // History goes first and the member row last, all inside the caller's transaction. Losses are
    // matched on the old card number only.
    tx.exec(QStringLiteral("DELETE FROM \"充值记录\" WHERE \"会员卡号\" = ?"), {card});
    tx.exec(QStringLiteral("DELETE FROM \"挂失记录\" WHERE \"旧卡号\" = ?"), {card});
    tx.exec(QStringLiteral("DELETE FROM \"会员刷卡记录\" WHERE \"会员卡号\" = ?"), {card});
    tx.exec(QStringLiteral("DELETE FROM \"商品销售记录\" WHERE \"会员卡号\" = ?"), {card});
    // The received items go only after their tags were read, since once they are deleted no rows
    // would be left to find the tags from.
    tx.exec(QStringLiteral("DELETE FROM \"收衣明细\" WHERE \"会员卡号\" = ?"), {card});
    tx.exec(QStringLiteral("DELETE FROM \"会员信息\" WHERE \"会员卡号\" = ?"), {card});

    QStringList freed;
    // Each tag is released only after its items are gone. A tag for which release returns true is
    // collected for the caller.
    for (const QString& tag : tags)
        if (TagTransitions::release(tx, tag, TagTransitions::Leaving::Gone)) freed << tag;
    return freed;
}
