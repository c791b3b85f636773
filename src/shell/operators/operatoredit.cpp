/*
 * Adds, modifies and deletes operators as commands run through CommandRunner::conclude. Each
 * prepare overload checks the input or asks for confirmation and returns either a plan or an
 * Outcome. Each apply writes the plan through the given transaction, and each finish shows the
 * success message. add and modify also return the trimmed code. mayModify is a separate check made
 * before editing that refuses the administrator's code.
 */
#include "shell/operators/operatoredit.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

// Object names of the input fields that refusals are tied to.
QString OperatorEdit::codeField() { return QStringLiteral("Edit1"); }

QString OperatorEdit::passwordField() { return QStringLiteral("Edit3"); }

OperatorEdit::Result OperatorEdit::add(const Input& input) {
    // The trimmed code is returned because that is the form in which prepare stores it.
    return {CommandRunner::conclude(context_, *this, input), input.code.trimmed()};
}

OperatorEdit::Result OperatorEdit::modify(const QString& editedCode, const Input& input) {
    return {CommandRunner::conclude(context_, *this, editedCode, input), input.code.trimmed()};
}

bool OperatorEdit::mayModify(const QString& code) {
    if (code != Session::kAdministratorCode) return true;
    context_.prompt.message(
        kNoticeCaption,
        QStringLiteral(
            "对不起！系统管理员的信息不能修改！如要修改操作人员密码，请点击“系统设置→操作人员密码修改”修改密码！"),
        Prompt::Icon::Error);
    return false;
}

Outcome OperatorEdit::remove(const QString& code, const QString& name) {
    return CommandRunner::conclude(context_, *this, Removal{code}, name);
}

// The first failing check wins, in this order: empty code, code already stored (only when
// checkTaken), then password mismatch. For example, " A01 " is trimmed to "A01" and refused if
// "A01" exists. Modify passes false, so keeping the edited operator's own code is not refused.
std::optional<Refusal> OperatorEdit::refuseInput(const Input& input, bool checkTaken) const {
    const QString code = input.code.trimmed();
    if (code.isEmpty()) return refusal(QStringLiteral("编号不能为空！"), codeField());
    if (checkTaken && OperatorStore(context_.db).find(code))
        return refusal(QStringLiteral("此编号已经存在！"), codeField());
    if (input.password != input.repeat)
        return refusal(QStringLiteral("两次密码不一致！"), passwordField());
    return std::nullopt;
}

std::variant<OperatorEdit::Addition, Outcome> OperatorEdit::prepare(const Input& input) const {
    if (auto refused = refuseInput(input, true)) return *refused;
    return Addition{{input.code.trimmed(), input.name, input.password, input.rights}};
}

std::variant<OperatorEdit::Change, Outcome> OperatorEdit::prepare(const QString& editedCode,
                                                                  const Input& input) const {
    if (auto refused = refuseInput(input, false)) return *refused;
    return Change{editedCode, {input.code.trimmed(), input.name, input.password, input.rights}};
}

std::variant<OperatorEdit::Removal, Outcome> OperatorEdit::prepare(const Removal& removal,
                                                                   const QString& name) const {
    // The administrator is refused only when both the code and the name match.
    if (removal.code == Session::kAdministratorCode && name == QStringLiteral("系统管理员"))
        return refusal(QStringLiteral("对不起！系统管理员不能删除！"));
    const QStringList asked{
        QStringLiteral("确实删除该操作员？该操作不可恢复！"),
        QStringLiteral("再次核对：确实删除该操作员？该操作不可恢复！"),
        QStringLiteral("为了防止错误操作，第三次进行核对：确实删除该操作员？该操作不可恢复！")};
    // Three confirmations come in turn. Cancel at any of them returns cancelled before anything is
    // written.
    for (const QString& text : asked) {
        if (!context_.prompt.okCancel(QStringLiteral("删除记录"), text, Prompt::Icon::Question))
            return Outcome::cancelled();
    }
    return removal;
}

void OperatorEdit::apply(Tx& tx, const Addition& plan) const {
    OperatorStore::insert(tx, plan.record);
}

std::optional<Refusal> OperatorEdit::apply(Tx& tx, const Change& plan) const {
    // update returns the number of rows changed, so zero means no operator with editedCode exists
    // any more.
    if (OperatorStore::update(tx, plan.editedCode, plan.record) > 0) return std::nullopt;
    // Deleted since the list was read: nothing was saved, so say so.
    return Refusal{QStringLiteral("错误"), QStringLiteral("该操作员已不存在，修改未保存！")};
}

void OperatorEdit::apply(Tx& tx, const Removal& plan) const {
    OperatorStore::remove(tx, plan.code);
}

void OperatorEdit::finish(const Addition&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("新增操作人员成功！"),
                            Prompt::Icon::Information);
}

void OperatorEdit::finish(const Change&) const {
    context_.prompt.message(kNoticeCaption,
                            QStringLiteral("修改操作人员成功！请操作人员牢记编号和密码！"),
                            Prompt::Icon::Information);
}

void OperatorEdit::finish(const Removal&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("删除操作人员成功！"),
                            Prompt::Icon::Information);
}
