#include "shell/settings/cardrules.h"

#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

// Only "否" switches either rule away from its first choice: the dialog and every
// card payment read them so, and a card is never paid without its password because
// the key holds some other text.
const SettingKey CardRules::kPasswordRequired{"需要密码", "是", SettingRule::NotNoIsTrue};
const SettingKey CardRules::kOverdraftAllowed{"透支", "否", SettingRule::NotNoIsTrue};

QList<SettingKey> CardRules::keys() { return {kPasswordRequired, kOverdraftAllowed}; }

CardRules CardRules::load(const ProgramSettings& programSettings) {
    const ProgramSettings::Reading settings = programSettings.reading();
    CardRules rules;
    rules.passwordRequired = settings.flag(kPasswordRequired);
    rules.overdraftAllowed = settings.flag(kOverdraftAllowed);
    return rules;
}

bool CardRules::save(Context& context) const {
    ProgramSettings& settings = context.settings;
    settings.setFlag(kPasswordRequired, passwordRequired);
    settings.setFlag(kOverdraftAllowed, overdraftAllowed);
    if (!settings.save()) {
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                               Prompt::Icon::Error);
        return false;
    }
    context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存成功！"),
                           Prompt::Icon::Information);
    return true;
}
