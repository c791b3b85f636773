#include "shell/common/printsettings.h"

#include "platform/ini/programsettings.h"

const SettingKey PrintSettings::kCopies{"份数", "1", SettingRule::Number};
const SettingKey PrintSettings::kWidth{"宽度", "76", SettingRule::Number};
const SettingKey PrintSettings::kMargin{"左边距", "4", SettingRule::Number};
// Previewed only when the key says "是", by the printer and by the settings dialog
// alike: a dialog showing preview on for a value typed into the file by hand would
// not be what the printer then does.
const SettingKey PrintSettings::kPreview{"预览", "是", SettingRule::YesIsTrue};

QList<SettingKey> PrintSettings::keys() { return {kCopies, kWidth, kMargin, kPreview}; }

PrintSettings PrintSettings::load(const ProgramSettings& programSettings) {
    const ProgramSettings::Reading settings = programSettings.reading();
    PrintSettings s;
    s.copies = settings.text(kCopies);
    s.width = settings.text(kWidth);
    s.margin = settings.text(kMargin);
    s.preview = settings.flag(kPreview);
    return s;
}
