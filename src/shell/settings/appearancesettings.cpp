#include "shell/settings/appearancesettings.h"

#include <stdexcept>

#include "platform/db/tx.h"
#include "platform/ini/programsettings.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"

namespace {

// The look's save: the colour check, then the settings file and the ticket row's shop
// name, then the main window shows the change.
class AppearanceSave {
  public:
    explicit AppearanceSave(Context& context) : context_(context) {}

    Outcome run(const AppearanceSettings& settings) {
        return CommandRunner::conclude(context_, *this, settings);
    }

  private:
    // Qualified: an unqualified friend would name a class of this unnamed namespace.
    friend class ::CommandRunner;

    using Plan = AppearanceSettings;

    std::variant<Plan, Outcome> prepare(const AppearanceSettings& settings) const {
        if (settings.toolTextColor.trimmed().isEmpty())
            return Refusal{kNoticeCaption, QStringLiteral("请您选择颜色!")};
        return settings;
    }

    // The keys go first, so a file that cannot be written leaves the row alone.
    void apply(Tx& tx, const Plan& s) const {
        ProgramSettings& settings = context_.settings;
        settings.setText(AppearanceSettings::kSlogan, s.slogan);
        settings.setText(AppearanceSettings::kShopName, s.shopName);
        settings.setText(AppearanceSettings::kBackground, s.background);
        settings.setText(AppearanceSettings::kToolTextColor, s.toolTextColor);
        settings.setText(AppearanceSettings::kCentreTextColor, s.centreTextColor);
        settings.setFlag(AppearanceSettings::kShowCentreText, s.showCentreText);
        settings.setFlag(AppearanceSettings::kFactoryEnabled, s.factoryEnabled);
        if (!settings.save())
            throw std::runtime_error(
                QStringLiteral("无法写入设置文件：%1").arg(settings.path()).toStdString());
        tx.exec(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?"), {s.shopName.trimmed()});
    }

    void finish(const Plan&) const {
        if (context_.frame) context_.frame->applyAppearance();
    }

    Context& context_;
};

}  // namespace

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

Outcome AppearanceSettings::save(Context& context) const {
    return AppearanceSave(context).run(*this);
}
