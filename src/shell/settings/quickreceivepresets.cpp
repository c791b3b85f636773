#include "shell/settings/quickreceivepresets.h"

#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

namespace {
QString key(const char* stem, int n) { return QString::fromUtf8(stem) + QString::number(n); }
const QString kMode = QStringLiteral("正常即时");
const QString kInstant = QStringLiteral("即时");
const QString kNormal = QStringLiteral("正常");
}  // namespace

QuickReceivePresets QuickReceivePresets::load(const ProgramSettings& settings) {
    QuickReceivePresets s;
    for (int n = 1; n <= kCount; ++n) {
        Preset& p = s.presets[static_cast<size_t>(n - 1)];
        p.service = settings.text(key("常用服务项目", n), QString());
        p.item = settings.text(key("常用物品名称", n), QString());
        p.price = settings.text(key("常用价格", n), QString::number(n));
    }
    s.instant = settings.text(kMode, kInstant) == kInstant;
    return s;
}

QuickReceivePresets::SaveResult QuickReceivePresets::save(Context& context) {
    for (const Preset& p : presets) {
        if (p.price.trimmed().isEmpty()) {
            context.prompt.message(QStringLiteral("提示"),
                                   QStringLiteral("请把价格信息填写完整！其他信息可以不写！"),
                                   Prompt::Icon::Error);
            return SaveResult::MissingPrice;
        }
    }
    ProgramSettings& settings = context.settings;
    for (int n = 1; n <= kCount; ++n) {
        Preset& p = presets[static_cast<size_t>(n - 1)];
        p.service = p.service.trimmed();
        p.item = p.item.trimmed();
        p.price = p.price.trimmed();
        settings.setText(key("常用服务项目", n), p.service);
        settings.setText(key("常用物品名称", n), p.item);
        settings.setText(key("常用价格", n), p.price);
    }
    settings.setText(kMode, instant ? kInstant : kNormal);
    if (!settings.save()) {
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                               Prompt::Icon::Error);
        return SaveResult::Failed;
    }
    context.prompt.message(QStringLiteral("提示"), QStringLiteral("常用快捷操作项目保存成功！"),
                           Prompt::Icon::Information);
    return SaveResult::Saved;
}
