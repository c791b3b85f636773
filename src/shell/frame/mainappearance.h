#pragma once

#include <QColor>
#include <QString>
#include <optional>

class ProgramSettings;
class ShopPaths;

// How the main window looks, as the settings file says: shop name, scrolling text,
// colours, centre label, background picture and the factory switch.
struct MainAppearance {
    static const QString kDefaultShopName;  // 禾悦洗衣(皮具美容)店

    QString shopName;
    QString slogan;
    std::optional<QColor> toolTextColor;  // nothing: leave the colour as it is
    std::optional<QColor> centreTextColor;
    bool showCentreText = true;
    bool factoryEnabled = true;
    QString background;  // the picture file

    // `trimmed`: the shop name, scrolling text and picture path without surrounding
    // blanks, as a settings dialog shows them at once (start-up takes them as read).
    static MainAppearance read(const ProgramSettings& settings, const ShopPaths& paths,
                               bool trimmed = false);

    QString windowCaption() const;  // shop name + 管理系统 + V10.0
    QString centreCaption() const;  // shop name + 管理系统
};
