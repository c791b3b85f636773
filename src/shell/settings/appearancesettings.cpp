#include "shell/settings/appearancesettings.h"

#include <stdexcept>

#include "platform/db/tx.h"
#include "platform/ini/programsettings.h"
#include "shell/common/context.h"
#include "shell/common/mainframe.h"

namespace {
const QString kShopName = QStringLiteral("店铺名称");
const QString kSlogan = QStringLiteral("广告语");
const QString kBackground = QStringLiteral("背景");
const QString kToolColor = QStringLiteral("工具文字颜色");
const QString kCentreColor = QStringLiteral("中部文字颜色");
const QString kShowCentre = QStringLiteral("显示中部文字");
const QString kFactory = QStringLiteral("启用送工厂");
}  // namespace

AppearanceSettings AppearanceSettings::load(const ProgramSettings& settings) {
    AppearanceSettings s;
    s.slogan = settings.text(kSlogan, QString());
    s.shopName = settings.text(kShopName, QString());
    s.background = settings.text(kBackground, QString());
    s.toolTextColor = settings.text(kToolColor, QStringLiteral("7996684"));
    s.centreTextColor = settings.text(kCentreColor, QStringLiteral("32768"));
    s.showCentreText = settings.flag(kShowCentre, true);
    s.factoryEnabled = settings.flag(kFactory, true);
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
    settings.setText(kToolColor, toolTextColor);
    settings.setText(kCentreColor, centreTextColor);
    settings.setFlag(kShowCentre, showCentreText);
    settings.setFlag(kFactory, factoryEnabled);
    if (!settings.save())
        throw std::runtime_error(
            QStringLiteral("无法写入设置文件：%1").arg(settings.file().path()).toStdString());

    {
        Tx tx(context.db);
        tx.exec(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?"), {shopName.trimmed()});
        tx.commit();
    }
    if (context.frame) context.frame->applyAppearance();
    return true;
}
