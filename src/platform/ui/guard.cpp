#include "platform/ui/guard.h"

#include <QDebug>

#include "platform/db/dberror.h"
#include "platform/db/listwait.h"
#include "platform/db/sqlitefailure.h"

namespace {

// Every box opens with a Chinese sentence saying what failed. A library's own text
// (SQLite's, the system's) follows it on a line of its own, and goes to the log.
QString boxText(const QString& text, const QString& whatFailed) {
    if (SqliteFailure::inChinese(text.section(QLatin1Char('\n'), 0, 0))) return text;
    qWarning("%s", qUtf8Printable(text));
    return text.isEmpty() ? whatFailed : whatFailed + QLatin1Char('\n') + text;
}

}  // namespace

bool guarded(Prompt& prompt, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const ListWait::GivenUp&) {
        // The list stands as it was, and the window's close question follows.
    } catch (const DbError& e) {
        prompt.error(boxText(
            e.text(), SqliteFailure::sentenceForText(e.text().section(QLatin1Char('\n'), 0, 0))));
    } catch (const std::exception& e) {
        prompt.error(
            boxText(QString::fromUtf8(e.what()), QStringLiteral("程序出错，操作没有完成！")));
    } catch (...) {
        prompt.error(QStringLiteral("未知错误"));
    }
    return false;
}
