#include "shell/operators/passwordchange.h"

#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/operators/operatorstore.h"

namespace {

const QString kMissing = QStringLiteral("当前操作员已不存在，密码未修改！");

}  // namespace

PasswordChange::Outcome PasswordChange::change(const QString& code, const QString& oldPassword,
                                               const QString& newPassword,
                                               const QString& confirmation) {
    Prompt& prompt = context_.prompt;
    const auto stored = OperatorStore(context_.db).find(code);
    if (!stored) {
        prompt.message(QStringLiteral("错误"), kMissing, Prompt::Icon::Error);
        return Outcome::Failed;
    }
    if (oldPassword != stored->password) {
        prompt.message(QStringLiteral("错误"), QStringLiteral("旧密码不正确！"),
                       Prompt::Icon::Error);
        return Outcome::WrongOldPassword;
    }
    if (newPassword != confirmation) {
        prompt.message(QStringLiteral("错误"), QStringLiteral("两次新密码不一致！"),
                       Prompt::Icon::Error);
        return Outcome::Mismatch;
    }

    int changed = 0;
    {
        Tx tx(context_.db);
        changed = OperatorStore::setPassword(tx, code, confirmation);
        if (changed > 0) tx.commit();
    }
    if (changed == 0) {
        prompt.message(QStringLiteral("错误"), kMissing, Prompt::Icon::Error);
        return Outcome::Failed;
    }
    prompt.message(QStringLiteral("提示"),
                   QStringLiteral("操作员密码修改成功！下次登陆请输入新密码！"),
                   Prompt::Icon::Information);
    return Outcome::Changed;
}
