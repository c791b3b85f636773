/*
 * Carries out the tag pool's commands. Each public method wraps its request in its own struct and
 * hands it to CommandRunner::conclude, which reaches the matching prepare, apply and finish
 * overloads. prepare holds every question and check: administrator rights, confirmation, and the
 * new number for a rename. A cancel or refusal there comes back as an Outcome before apply runs.
 * apply issues the SQL through the transaction, and finish reports through done.
 */
#include "shell/tags/tagpoolcommands.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

namespace {

const QString kAsk = QStringLiteral("询问");

QString deleteRefusal() {
    return QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！");
}

}  // namespace

QString TagPoolCommands::listStatement() {
    return QStringLiteral("SELECT \"id\", \"鞋牌\", \"状态1\", \"状态2\" FROM \"鞋牌\"");
}

// newName starts empty; prepare fills it from the operator's answer.
Outcome TagPoolCommands::rename(const TagRow& tag) {
    return CommandRunner::conclude(context_, *this, Rename{tag, {}});
}

Outcome TagPoolCommands::reset(const TagRow& tag) {
    return CommandRunner::conclude(context_, *this, Reset{tag.id});
}

Outcome TagPoolCommands::deleteOne(const TagRow& tag) {
    return CommandRunner::conclude(context_, *this, DeleteOne{tag.id});
}

Outcome TagPoolCommands::deleteAll() {
    return CommandRunner::conclude(context_, *this, DeleteAll{});
}

// Rights are checked first, then confirmation, then the new number is asked for, prefilled with
// the current number trimmed. An empty answer, or one equal to the stored number, cancels without
// a message. A number the pool already holds is refused after a lookup on context_.db, before
// apply.
std::variant<TagPoolCommands::Rename, Outcome> TagPoolCommands::prepare(Rename request) const {
    Prompt& prompt = context_.prompt;
    if (!context_.session.requireAdministrator(
            prompt, kNoticeCaption,
            QStringLiteral("只有系统管理员有修改权限！请用系统管理员身份登陆后进行修改操作！")))
        return Outcome::cancelled();
    if (!prompt.okCancel(kAsk, QStringLiteral("确实要把选中的牌号进行修改？"),
                         Prompt::Icon::Question))
        return Outcome::cancelled();
    const TagRow& tag = request.tag;
    request.newName = prompt
                          .input(QStringLiteral("请输入"), QStringLiteral("请输入新牌号          "),
                                 tag.name.trimmed())
                          .trimmed();
    if (request.newName.isEmpty() || request.newName == tag.name) return Outcome::cancelled();
    if (context_.db
            .scalar(QStringLiteral("SELECT 1 FROM \"鞋牌\" WHERE \"鞋牌\" = ? LIMIT 1"),
                    {request.newName})
            .isValid())
        return Refusal{kNoticeCaption, QStringLiteral("该牌号已经存在！")};
    return request;
}

std::variant<TagPoolCommands::Reset, Outcome> TagPoolCommands::prepare(const Reset& request) const {
    Prompt& prompt = context_.prompt;
    // The question comes before the administrator check.
    if (!prompt.okCancel(
            kAsk,
            // clang-format off
            QStringLiteral("复位前请确定该牌号确实没有被占用同时收件的时候该牌号不在牌号列表里显示，这个情况才可以手动复位牌号，复位后，该牌号恢复到未占用状态！确实要把选中的牌号复位到未占用状态？"),
            // clang-format on
            Prompt::Icon::Question))
        return Outcome::cancelled();
    if (!context_.session.requireAdministrator(
            prompt, kNoticeCaption,
            QStringLiteral("只有系统管理员有复位权限！请用系统管理员身份登陆后进行复位操作！")))
        return Outcome::cancelled();
    return request;
}

// Rights come before the confirmation here, as in rename and the delete-all command.
std::variant<TagPoolCommands::DeleteOne, Outcome> TagPoolCommands::prepare(
    const DeleteOne& request) const {
    Prompt& prompt = context_.prompt;
    if (!context_.session.requireAdministrator(prompt, kNoticeCaption, deleteRefusal()))
        return Outcome::cancelled();
    if (!prompt.okCancel(kAsk, QStringLiteral("确实要把选中的牌号删除？"), Prompt::Icon::Question))
        return Outcome::cancelled();
    return request;
}

std::variant<TagPoolCommands::DeleteAll, Outcome> TagPoolCommands::prepare(
    const DeleteAll& request) const {
    Prompt& prompt = context_.prompt;
    if (!context_.session.requireAdministrator(prompt, kNoticeCaption, deleteRefusal()))
        return Outcome::cancelled();
    if (!prompt.okCancel(kAsk, QStringLiteral("确实要把全部牌号删除？"), Prompt::Icon::Question))
        return Outcome::cancelled();
    return request;
}

// The items and the pool move together, so they never end on different numbers.
void TagPoolCommands::apply(Tx& tx, const Rename& plan) const {
    // Only items not yet taken away (取走 = 0) follow the new number; collected items keep the old
    // one. The items are matched by the old number, which must happen while the pool row still
    // holds it, so the row is renamed second.
    tx.exec(
        QStringLiteral("UPDATE \"收衣明细\" SET \"衣架\" = ? WHERE \"衣架\" = ? AND \"取走\" = 0"),
        {plan.newName, plan.tag.name});
    tx.exec(QStringLiteral("UPDATE \"鞋牌\" SET \"鞋牌\" = ? WHERE \"id\" = ?"),
            {plan.newName, plan.tag.id});
}

void TagPoolCommands::apply(Tx& tx, const Reset& plan) const {
    // These are the same two state columns TagTransitions::release clears to mark a tag
    // unoccupied.
    tx.exec(QStringLiteral("UPDATE \"鞋牌\" SET \"状态1\" = 0, \"状态2\" = 0 WHERE \"id\" = ?"),
            {plan.id});
}

void TagPoolCommands::apply(Tx& tx, const DeleteOne& plan) const {
    tx.exec(QStringLiteral("DELETE FROM \"鞋牌\" WHERE \"id\" = ?"), {plan.id});
}

void TagPoolCommands::apply(Tx& tx, const DeleteAll&) const {
    // There is no WHERE here, so every tag row is deleted whatever its state.
    tx.exec(QStringLiteral("DELETE FROM \"鞋牌\""));
}

// Shared by every finish overload: one information box under kNoticeCaption.
void TagPoolCommands::done(const QString& text) const {
    context_.prompt.message(kNoticeCaption, text, Prompt::Icon::Information);
}

void TagPoolCommands::finish(const Rename&) const { done(QStringLiteral("牌号修改完成！")); }

void TagPoolCommands::finish(const Reset&) const {
    done(QStringLiteral("牌号复位完成！该牌号的现在状态是：未占用！"));
}

void TagPoolCommands::finish(const DeleteOne&) const { done(QStringLiteral("单个牌号删除完成！")); }

void TagPoolCommands::finish(const DeleteAll&) const { done(QStringLiteral("全部牌号删除完成！")); }
