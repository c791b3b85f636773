/*
 * Compares the typed text with the password the session recorded at login, exactly and with case,
 * and shows either the refusal or the welcome back.
 */
#include "shell/operators/screenlock.h"

#include "shell/common/context.h"

bool ScreenLock::unlock(const QString& typed) {
    if (typed != context_.session.operatorPassword()) {
        context_.prompt.message(
            QStringLiteral("提示"),
            QStringLiteral("对不起，密码错误！注意：密码就是您的登陆本软件的密码！"),
            Prompt::Icon::Error);
        return false;
    }
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("系统可以继续使用！"),
                            Prompt::Icon::Information);
    return true;
}
