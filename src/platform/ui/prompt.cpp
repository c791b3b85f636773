/*
 * Gives the application title, the error box through message(), and a progress that shows nothing.
 */
#include "platform/ui/prompt.h"

QString applicationTitle() { return QStringLiteral("洗衣店（皮具美容店）管理系统"); }

void Prompt::error(const QString& text) { message(applicationTitle(), text, Icon::Error); }

std::unique_ptr<Prompt::Progress> Prompt::progress(const QString&) {
    return std::make_unique<Progress>();
}
