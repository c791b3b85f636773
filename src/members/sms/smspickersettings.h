#pragma once

#include <QList>

#include "platform/ini/settingkey.h"

class ProgramSettings;

// Whether the SMS member picker starts with every member ticked.
struct SmsPickerSettings {
    static const SettingKey kSelectAll;  // 全选短信
    static QList<SettingKey> keys();

    static bool selectAll(const ProgramSettings& settings);
    // Writes the choice; a settings file that cannot be written is let be.
    static void setSelectAll(ProgramSettings& settings, bool selectAll);
};
