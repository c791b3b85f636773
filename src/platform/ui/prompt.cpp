#include "platform/ui/prompt.h"

QString applicationTitle() { return QStringLiteral("洗衣店（皮具美容店）管理系统"); }

void Prompt::error(const QString& text) { message(applicationTitle(), text, Icon::Error); }
