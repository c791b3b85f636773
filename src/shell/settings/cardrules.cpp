#include "shell/settings/cardrules.h"

#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

namespace {
const QString kPassword = QStringLiteral("需要密码");
const QString kOverdraft = QStringLiteral("透支");
}  // namespace

CardRules CardRules::load(const ProgramSettings& settings) {
    // Only "否" switches either rule away from its first choice.
    CardRules rules;
    rules.passwordRequired =
        settings.text(kPassword, ProgramSettings::kYes) != ProgramSettings::kNo;
    rules.overdraftAllowed =
        settings.text(kOverdraft, ProgramSettings::kNo) != ProgramSettings::kNo;
    return rules;
}

bool CardRules::save(Context& context) const {
    ProgramSettings& settings = context.settings;
    settings.setFlag(kPassword, passwordRequired);
    settings.setFlag(kOverdraft, overdraftAllowed);
    if (!settings.save()) {
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                               Prompt::Icon::Error);
        return false;
    }
    context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存成功！"),
                           Prompt::Icon::Information);
    return true;
}
