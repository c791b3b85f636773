#pragma once

#include <QList>
#include <QString>

#include "platform/ini/settingkey.h"
#include "shell/common/outcome.h"

class ProgramSettings;
struct Context;

// The main window's look as the shop sets it: shop name, background picture,
// scrolling text, tool bar and centre-text colours, the centre text and the factory
// switch. Saved as typed; the main window shows the change at once.
struct AppearanceSettings {
    static const SettingKey kShopName;         // 店铺名称
    static const SettingKey kSlogan;           // 广告语
    static const SettingKey kBackground;       // 背景
    static const SettingKey kToolTextColor;    // 工具文字颜色
    static const SettingKey kCentreTextColor;  // 中部文字颜色
    static const SettingKey kShowCentreText;   // 显示中部文字
    static const SettingKey kFactoryEnabled;   // 启用送工厂
    static QList<SettingKey> keys();

    QString shopName;
    QString background;
    QString toolTextColor;
    QString centreTextColor;
    QString slogan;
    bool showCentreText = true;
    bool factoryEnabled = true;

    static AppearanceSettings load(const ProgramSettings& settings);

    // Refused when no tool bar colour is chosen (the message is shown). Writes every
    // key it owns untrimmed, the trimmed shop name into the ticket row, then has the
    // main window show it. Shows no message on success; a failure throws.
    Outcome save(Context& context) const;
};
