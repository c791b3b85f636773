#include "shell/settings/appearancesettings.h"

#include <stdexcept>

#include "platform/db/tx.h"
#include "platform/ini/programsettings.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"

// The main window reads the shop name with a default of its own (MainAppearance).
const SettingKey AppearanceSettings::kShopName{"店铺名称", "", SettingRule::Text};
const SettingKey AppearanceSettings::kSlogan{"广告语", "", SettingRule::Text};
// Empty means the shipped picture, wherever the main window shows it.
const SettingKey AppearanceSettings::kBackground{"背景", "", SettingRule::Text};
const SettingKey AppearanceSettings::kToolTextColor{"工具文字颜色", "7996684", SettingRule::Colour};
const SettingKey AppearanceSettings::kCentreTextColor{"中部文字颜色", "32768", SettingRule::Colour};
const SettingKey AppearanceSettings::kShowCentreText{"显示中部文字", "是", SettingRule::YesIsTrue};
const SettingKey AppearanceSettings::kFactoryEnabled{"启用送工厂", "是", SettingRule::YesIsTrue};

QList<SettingKey> AppearanceSettings::keys() {
    return {kShopName,        kSlogan,         kBackground,    kToolTextColor,
            kCentreTextColor, kShowCentreText, kFactoryEnabled};
}

AppearanceSettings AppearanceSettings::load(const ProgramSettings& settings) {
    AppearanceSettings s;
    s.slogan = settings.text(kSlogan);
    s.shopName = settings.text(kShopName);
    s.background = settings.text(kBackground);
    s.toolTextColor = settings.text(kToolTextColor);
    s.centreTextColor = settings.text(kCentreTextColor);
    s.showCentreText = settings.flag(kShowCentreText);
    s.factoryEnabled = settings.flag(kFactoryEnabled);
    return s;
}

bool AppearanceSettings::save(Context& context) const {
    if (toolTextColor.trimmed().isEmpty()) {
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("请您选择颜色!"),
                               Prompt::Icon::Error);
        return false;
    }
    ProgramSettings& settings = context.settings;
    settings.setText(kSlogan, slogan);
    settings.setText(kShopName, shopName);
    settings.setText(kBackground, background);
    settings.setText(kToolTextColor, toolTextColor);
    settings.setText(kCentreTextColor, centreTextColor);
    settings.setFlag(kShowCentreText, showCentreText);
    settings.setFlag(kFactoryEnabled, factoryEnabled);
    if (!settings.save())
        throw std::runtime_error(
            QStringLiteral("无法写入设置文件：%1").arg(settings.path()).toStdString());

    {
        Tx tx(context.db);
        tx.exec(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?"), {shopName.trimmed()});
        tx.commit();
    }
    if (context.frame) context.frame->applyAppearance();
    return true;
}
