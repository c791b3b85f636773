/*
 * Reads the main window's look from the program settings in one pass and builds the window and
 * centre captions from the shop name.
 */
#include "shell/frame/mainappearance.h"

#include "platform/ini/programsettings.h"
#include "platform/sys/shoppaths.h"
#include "platform/ui/windowscolor.h"
#include "shell/settings/appearancesettings.h"

const QString MainAppearance::kDefaultShopName = QStringLiteral("禾悦洗衣(皮具美容)店");

MainAppearance MainAppearance::read(const ProgramSettings& settings, const ShopPaths& paths,
                                    bool trimmed) {
    using Keys = AppearanceSettings;
    // Only the shop name, slogan and background path pass through text(); colours and flags are
    // taken as stored.
    auto text = [&](const QString& value) { return trimmed ? value.trimmed() : value; };
    MainAppearance look;
    // Unlike the settings dialogs, the main window names a shop that has no name yet.
    look.shopName = text(settings.text(Keys::kShopName.key(), kDefaultShopName));
    look.slogan = text(settings.text(Keys::kSlogan));
    look.toolTextColor = WindowsColor::fromText(settings.text(Keys::kToolTextColor));
    look.centreTextColor = WindowsColor::fromText(settings.text(Keys::kCentreTextColor));
    look.showCentreText = settings.flag(Keys::kShowCentreText);
    look.factoryEnabled = settings.flag(Keys::kFactoryEnabled);
    look.background = text(settings.text(Keys::kBackground));
    // An empty background, or when trimmed a blank one, falls back to the shared image/001.jpg.
    if (look.background.isEmpty())
        look.background = paths.shareFile(QStringLiteral("image/001.jpg"));
    return look;
}

// For a shop name A the centre caption is A管理系统 and the window caption A管理系统V10.0, with no space
// before the version.
QString MainAppearance::windowCaption() const { return centreCaption() + QStringLiteral("V10.0"); }

QString MainAppearance::centreCaption() const { return shopName + QStringLiteral("管理系统"); }
