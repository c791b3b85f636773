/*
 * Checks a member's change of the card password and stores the new password. prepare refuses three
 * cases, each naming the field to focus: an empty card, a card whose stored password differs from
 * the old one typed, and a new password that differs from its confirmation. apply writes the
 * trimmed confirmation for that card, and finish shows the success message.
 */
#include "members/cardloss/cardpasswordchange.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

namespace {

// Every refusal here uses the same error caption and icon. Its focus is the object name of the
// form field to correct.
Refusal error(const QString& text, const QString& focus) {
    return Refusal{QStringLiteral("错误"), text, Prompt::Icon::Error, focus};
}

}  // namespace

Outcome CardPasswordChange::run(const Entry& entry) {
    return CommandRunner::conclude(context_, *this, entry);
}

std::variant<CardPasswordChange::Plan, Outcome> CardPasswordChange::prepare(
    const Entry& entry) const {
    const QString card = entry.card.trimmed();
    if (card.isEmpty()) return error(QStringLiteral("请将信息填写完整！"), QStringLiteral("Edit1"));
    const QVariant stored = context_.db.scalar(
        QStringLiteral("SELECT \"密码\" FROM \"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"), {card});
    // No member has no password to match.
    if (!stored.isValid() || stored.toString() != entry.oldPassword)
        return error(QStringLiteral("旧密码不正确！"), QStringLiteral("Edit2"));
    // Both sides are compared trimmed, so "abc " and "abc" match and "abc" is what gets stored.
    if (entry.newPassword.trimmed() != entry.confirmation.trimmed())
        return error(QStringLiteral("两次密码不一致！"), QStringLiteral("Edit3"));
    return Plan{card, entry.confirmation.trimmed()};
}

std::optional<Refusal> CardPasswordChange::apply(Tx& tx, Plan& plan) const {
    const int changed =
        tx.update(QStringLiteral("会员信息"), {{QStringLiteral("密码"), plan.password}},
                  QStringLiteral("\"会员卡号\" = ?"), {plan.card});
    // The member deleted meanwhile in another window: never report a success.
    if (changed == 0) return error(QStringLiteral("此卡号不存在!"), QStringLiteral("Edit1"));
    return std::nullopt;
}

void CardPasswordChange::finish(const Plan&) const {
    context_.prompt.message(QStringLiteral("提示"),
                            QStringLiteral("会员卡密码修改成功！请操作人员提醒会员朋友牢记密码！"),
                            Prompt::Icon::Information);
}
