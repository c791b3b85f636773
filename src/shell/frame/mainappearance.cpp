#include "shell/frame/mainappearance.h"

#include "platform/ini/programsettings.h"
#include "platform/sys/shoppaths.h"
#include "platform/ui/windowscolor.h"

const QString MainAppearance::kDefaultShopName = QStringLiteral("禾悦洗衣(皮具美容)店");

MainAppearance MainAppearance::read(const ProgramSettings& settings, const ShopPaths& paths,
                                    bool trimmed) {
    auto text = [&](const QString& key, const QString& fallback) {
        const QString value = settings.text(key, fallback);
        return trimmed ? value.trimmed() : value;
    };
    MainAppearance look;
    look.shopName = text(QStringLiteral("店铺名称"), kDefaultShopName);
    look.slogan = text(QStringLiteral("广告语"), QString());
    look.toolTextColor = WindowsColor::fromText(
        settings.text(QStringLiteral("工具文字颜色"), QStringLiteral("7996684")));
    look.centreTextColor = WindowsColor::fromText(
        settings.text(QStringLiteral("中部文字颜色"), QStringLiteral("32768")));
    look.showCentreText = settings.text(QStringLiteral("显示中部文字"), ProgramSettings::kYes) ==
                          ProgramSettings::kYes;
    look.factoryEnabled =
        settings.text(QStringLiteral("启用送工厂"), ProgramSettings::kYes) == ProgramSettings::kYes;
    look.background = text(QStringLiteral("背景"), QString());
    if (look.background.isEmpty())
        look.background = paths.shareFile(QStringLiteral("image/001.jpg"));
    return look;
}

QString MainAppearance::windowCaption() const { return centreCaption() + QStringLiteral("V10.0"); }

QString MainAppearance::centreCaption() const { return shopName + QStringLiteral("管理系统"); }
