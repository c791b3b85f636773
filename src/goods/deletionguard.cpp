/*
 * Guards irreversible goods deletions in two steps, run in this order by check: a refusal for
 * anyone but the administrator, then three OK/Cancel questions. Each step answers nothing to let
 * the deletion go on.
 */
#include "goods/deletionguard.h"

#include "shell/common/context.h"

std::optional<Outcome> DeletionGuard::check(Context& context, Kind kind, const QString& subject) {
    if (std::optional<Outcome> refused = refuseOthers(context, kind)) return refused;
    return ask(context, kind, subject);
}

std::optional<Outcome> DeletionGuard::refuseOthers(Context& context, Kind kind) {
    if (context.session.isAdministrator()) return std::nullopt;
    return Refusal{kNoticeCaption,
                   kind == Kind::HistoryRecord
                       ? QStringLiteral("只有系统管理员有删除权限！"
                                        "请用系统管理员身份登陆后进行删除操作！")
                       : QStringLiteral("只有系统管理员有此权限！"
                                        "请用系统管理员身份登陆后进行操作！"),
                   Prompt::Icon::Error};
}

std::optional<Outcome> DeletionGuard::ask(Context& context, Kind kind, const QString& subject) {
    const bool record = kind == Kind::HistoryRecord;
    const QString question = QStringLiteral("确实要删除%1？该操作不可恢复！").arg(subject);
    // Only the first question's wording depends on the kind. The second and third always repeat
    // the general question behind a numbered-check prefix.
    const std::pair<QString, QString> questions[] = {
        {kNoticeCaption,
         record ? QStringLiteral("确实删除%1？该操作不可恢复！").arg(subject) : question},
        {QStringLiteral("再次核对"),
         QStringLiteral("为了防止错误操作，第二次进行核对：") + question},
        {QStringLiteral("第三次核对"),
         QStringLiteral("为了防止错误操作，第三次进行核对：") + question}};
    // The first Cancel stops at once and later questions are never asked, so all three must be
    // confirmed.
    for (const auto& [title, text] : questions)
        if (!context.prompt.okCancel(title, text, Prompt::Icon::Question))
            return Outcome::cancelled();
    return std::nullopt;
}
