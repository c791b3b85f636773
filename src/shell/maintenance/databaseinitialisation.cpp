/*
 * Implements the administrator-only database initialisation as a command run by
 * CommandRunner::conclude. prepare checks the rights and asks three times. apply writes the seed
 * data again through SeedData inside the runner's transaction, and finish tells the operator to
 * restart.
 */
#include "shell/maintenance/databaseinitialisation.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/maintenance/seeddata.h"

namespace {
const QString kCaption = QStringLiteral("数据初始化");
const QString kQuestion = QStringLiteral(
    "确实进行数据初始化？如果进行本项操作，将要清空数据库中的全部内容！该操作不可恢复！");
}  // namespace

Outcome DatabaseInitialisation::run() { return CommandRunner::conclude(context_, *this); }

std::variant<DatabaseInitialisation::Plan, Outcome> DatabaseInitialisation::prepare() const {
    if (!context_.session.requireAdministrator(
            context_.prompt, QStringLiteral("提示"),
            QStringLiteral(
                "只有系统管理员有数据初始化权限！请用系统管理员身份登陆后进行数据初始化操作！")))
        return Outcome::cancelled();
    // The same question is asked three times, with a longer prefix each time. Cancelling any one
    // of them returns cancelled before apply runs.
    for (const QString& prefix : {QString(), QStringLiteral("再次核对："),
                                  QStringLiteral("为了防止错误操作，第三次进行核对：")}) {
        if (!context_.prompt.okCancel(kCaption, prefix + kQuestion, Prompt::Icon::Question))
            return Outcome::cancelled();
    }
    return Plan{};
}

// The Plan carries nothing, so apply only calls reinitialise with the transaction.
void DatabaseInitialisation::apply(Tx& tx, const Plan&) const { SeedData::reinitialise(tx); }

void DatabaseInitialisation::finish(const Plan&) const {
    context_.prompt.message(QStringLiteral("提示"),
                            QStringLiteral("初始化成功！请重新打开软件继续使用！"),
                            Prompt::Icon::Information);
}
