#pragma once

#include <QList>

#include "platform/ini/settingkey.h"

class ProgramSettings;
struct Context;

// Which pickers follow the item picker by themselves on the receiving desk.
struct PopupSettings {
    static const SettingKey kColour;       // 弹出颜色
    static const SettingKey kBrand;        // 弹出品牌
    static const SettingKey kRemarks;      // 弹出备注
    static const SettingKey kAccessories;  // 弹出附件
    static const SettingKey kTag;          // 弹出牌号
    static QList<SettingKey> keys();

    bool colour = true;
    bool brand = true;
    bool remarks = true;
    bool accessories = true;
    bool tag = true;

    static PopupSettings load(const ProgramSettings& settings);
    // Writes the five keys and says how it went; true when saved.
    bool save(Context& context) const;
};
