#include "platform/ui/guard.h"

#include "platform/db/dberror.h"

bool guarded(Prompt& prompt, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const DbError& e) {
        prompt.error(e.text());
    } catch (const std::exception& e) {
        prompt.error(QString::fromUtf8(e.what()));
    } catch (...) {
        prompt.error(QStringLiteral("未知错误"));
    }
    return false;
}
