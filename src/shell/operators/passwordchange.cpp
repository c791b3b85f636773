/*
 * Implements the change of one's own password as a command handed to CommandRunner::conclude,
 * which reaches prepare, apply and finish through the friend declaration. prepare refuses a
 * vanished operator, a wrong old password or a mismatched confirmation. apply writes the new
 * password and turns zero changed rows into the same vanished-operator refusal. finish shows the
 * success message.
 */
#include "shell/operators/passwordchange.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/operators/operatorstore.h"

namespace {

// Password refusals stand under "错误", unlike the everyday refusal().
Refusal wrong(const QString& text, const QString& focus = {}) {
    return Refusal{QStringLiteral("错误"), text, Prompt::Icon::Error, focus};
}

Refusal missing() { return wrong(QStringLiteral("当前操作员已不存在，密码未修改！")); }

}  // namespace

Outcome PasswordChange::change(const QString& code, const QString& oldPassword,
                               const QString& newPassword, const QString& confirmation) {
    const Request request{code, oldPassword, newPassword, confirmation};
    return CommandRunner::conclude(context_, *this, request);
}

std::variant<PasswordChange::Plan, Outcome> PasswordChange::prepare(const Request& request) const {
    const auto stored = OperatorStore(context_.db).find(request.code);
    if (!stored) return missing();
    // An exact, case-sensitive comparison, unlike the login, which compares the password without
    // regard to case.
    if (request.oldPassword != stored->password)
        return wrong(QStringLiteral("旧密码不正确！"), QStringLiteral("Edit2"));
    if (request.newPassword != request.confirmation)
        return wrong(QStringLiteral("两次新密码不一致！"), QStringLiteral("Edit4"));
    // The confirmation equals the new password at this point, so either could be stored.
    return Plan{request.code, request.confirmation};
}

std::optional<Refusal> PasswordChange::apply(Tx& tx, const Plan& plan) const {
    // Zero rows means the operator's row went away between prepare and apply.
    if (OperatorStore::setPassword(tx, plan.code, plan.password) > 0) return std::nullopt;
    return missing();
}

void PasswordChange::finish(const Plan&) const {
    context_.prompt.message(QStringLiteral("提示"),
                            QStringLiteral("操作员密码修改成功！下次登陆请输入新密码！"),
                            Prompt::Icon::Information);
}
