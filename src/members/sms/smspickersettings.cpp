/*
 * Reads and writes the picker's select-all flag, whose default is 是, and saves the settings file
 * right after each change.
 */
#include "members/sms/smspickersettings.h"

#include "platform/ini/programsettings.h"

const SettingKey SmsPickerSettings::kSelectAll{"全选短信", "是", SettingRule::YesIsTrue};

QList<SettingKey> SmsPickerSettings::keys() { return {kSelectAll}; }

bool SmsPickerSettings::selectAll(const ProgramSettings& settings) {
    return settings.flag(kSelectAll);
}

void SmsPickerSettings::setSelectAll(ProgramSettings& settings, bool selectAll) {
    settings.setFlag(kSelectAll, selectAll);
    settings.save();
}
