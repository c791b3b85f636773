#include "shell/operators/operatorlogin.h"

#include "shell/common/context.h"
#include "shell/operators/dateformatprobe.h"

const QString OperatorLogin::kGuideDocument = QStringLiteral("修改电脑的短日期格式.DOC");

QList<OperatorRecord> OperatorLogin::operators() const { return OperatorStore(context_.db).all(); }

QString OperatorLogin::nameOf(const QString& code) const {
    const auto record = OperatorStore(context_.db).find(code);
    return record ? record->name : QString();
}

int OperatorLogin::find(const QList<OperatorRecord>& listed, const QString& typed) {
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i).code.compare(typed, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

OperatorLogin::Outcome OperatorLogin::logIn(const QList<OperatorRecord>& listed,
                                            const QString& typedCode,
                                            const QString& typedPassword) {
    // The probe comes first, at every press, so a database that refuses the
    // program's dates ends the run before anyone works with it.
    if (!probe_.accepts(context_.db, context_.clock.today())) {
        context_.prompt.message(
            QStringLiteral("提示"),
            QStringLiteral(
                "您电脑的短日期格式的设置跟本软件不兼容，请仔细按下边讲解的步骤在控制面板里修改您电脑的短日期格式为yyyy-M-d后继续使用本软件！windows7和windowsXP的修改方法略有不同。"),
            Prompt::Icon::Warning);
        context_.desktop.openDocument(context_.paths.shareFile(kGuideDocument));
        return Outcome::Quit;
    }

    const int index = find(listed, typedCode);
    if (index < 0) {
        context_.prompt.message(QStringLiteral("提示"), QStringLiteral("不存在的操作员！"),
                                Prompt::Icon::Error);
        return Outcome::UnknownOperator;
    }
    const OperatorRecord& chosen = listed.at(index);
    if (chosen.password.compare(typedPassword, Qt::CaseInsensitive) != 0) {
        context_.prompt.message(QStringLiteral("提示"), QStringLiteral("密码错误，请重新输入！"),
                                Prompt::Icon::Error);
        return Outcome::WrongPassword;
    }

    // The stored code, not the typed spelling, is what records will carry. A row that
    // vanished since the list was read still logs in, with no rights.
    Session& session = context_.session;
    session.logIn(chosen.code, typedPassword);
    const auto row = OperatorStore(context_.db).find(chosen.code);
    for (int column = 1; column <= Session::kRightCount; ++column)
        session.setRight(column, row && row->rights.contains(column));
    return Outcome::LoggedIn;
}
