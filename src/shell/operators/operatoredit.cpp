#include "shell/operators/operatoredit.h"

#include "platform/db/tx.h"
#include "shell/common/context.h"
#include "shell/operators/operatorstore.h"

namespace {

const QString kCaption = QStringLiteral("提示");

}  // namespace

void OperatorEdit::refuse(const QString& text) {
    context_.prompt.message(kCaption, text, Prompt::Icon::Error);
}

// The first check of both editors: the code, trimmed, must not be empty.
bool OperatorEdit::refuseInput(const Input& input, Result& result) {
    result.code = input.code.trimmed();
    if (result.code.isEmpty()) {
        refuse(QStringLiteral("编号不能为空！"));
        result.refused = Field::Code;
        return true;
    }
    return false;
}

OperatorEdit::Result OperatorEdit::add(const Input& input) {
    Result result;
    if (refuseInput(input, result)) return result;
    if (OperatorStore(context_.db).find(result.code)) {
        refuse(QStringLiteral("此编号已经存在！"));
        result.refused = Field::Code;
        return result;
    }
    if (input.password != input.repeat) {
        refuse(QStringLiteral("两次密码不一致！"));
        result.refused = Field::Passwords;
        return result;
    }

    {
        Tx tx(context_.db);
        OperatorStore::insert(tx, {result.code, input.name, input.password, input.rights});
        tx.commit();
    }
    result.saved = true;
    context_.prompt.message(kCaption, QStringLiteral("新增操作人员成功！"),
                            Prompt::Icon::Information);
    return result;
}

OperatorEdit::Result OperatorEdit::modify(const QString& editedCode, const Input& input) {
    Result result;
    if (refuseInput(input, result)) return result;
    if (input.password != input.repeat) {
        refuse(QStringLiteral("两次密码不一致！"));
        result.refused = Field::Passwords;
        return result;
    }

    int changed = 0;
    {
        Tx tx(context_.db);
        changed = OperatorStore::update(tx, editedCode,
                                        {result.code, input.name, input.password, input.rights});
        if (changed > 0) tx.commit();
    }
    if (changed == 0) {
        // Deleted since the list was read: nothing was saved, so say so.
        context_.prompt.message(QStringLiteral("错误"),
                                QStringLiteral("该操作员已不存在，修改未保存！"),
                                Prompt::Icon::Error);
        return result;
    }
    result.saved = true;
    context_.prompt.message(kCaption,
                            QStringLiteral("修改操作人员成功！请操作人员牢记编号和密码！"),
                            Prompt::Icon::Information);
    return result;
}

bool OperatorEdit::mayModify(const QString& code) {
    if (code != Session::kAdministratorCode) return true;
    refuse(QStringLiteral(
        "对不起！系统管理员的信息不能修改！如要修改操作人员密码，请点击“系统设置→操作人员密码修改”修改密码！"));
    return false;
}

bool OperatorEdit::remove(const QString& code, const QString& name) {
    if (code == Session::kAdministratorCode && name == QStringLiteral("系统管理员")) {
        refuse(QStringLiteral("对不起！系统管理员不能删除！"));
        return false;
    }
    const QStringList asked{
        QStringLiteral("确实删除该操作员？该操作不可恢复！"),
        QStringLiteral("再次核对：确实删除该操作员？该操作不可恢复！"),
        QStringLiteral("为了防止错误操作，第三次进行核对：确实删除该操作员？该操作不可恢复！")};
    for (const QString& text : asked) {
        if (!context_.prompt.okCancel(QStringLiteral("删除记录"), text, Prompt::Icon::Question))
            return false;
    }
    {
        Tx tx(context_.db);
        OperatorStore::remove(tx, code);
        tx.commit();
    }
    context_.prompt.message(kCaption, QStringLiteral("删除操作人员成功！"),
                            Prompt::Icon::Information);
    return true;
}
