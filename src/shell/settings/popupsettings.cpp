/*
 * Reads and writes the five pop-up flags through ProgramSettings. Each key defaults to "是" and is
 * read with the YesIsTrue rule, so with the default a missing key reads as yes. save sets all five
 * in memory and then writes the settings once. A failed write shows an error and returns false; a
 * good one tells the user the change applies from the next item choice.
 */
#include "shell/settings/popupsettings.h"

#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

const SettingKey PopupSettings::kColour{"弹出颜色", "是", SettingRule::YesIsTrue};
const SettingKey PopupSettings::kBrand{"弹出品牌", "是", SettingRule::YesIsTrue};
const SettingKey PopupSettings::kRemarks{"弹出备注", "是", SettingRule::YesIsTrue};
const SettingKey PopupSettings::kAccessories{"弹出附件", "是", SettingRule::YesIsTrue};
const SettingKey PopupSettings::kTag{"弹出牌号", "是", SettingRule::YesIsTrue};

// The five keys in declaration order, for callers that need them as a list.
QList<SettingKey> PopupSettings::keys() { return {kColour, kBrand, kRemarks, kAccessories, kTag}; }

PopupSettings PopupSettings::load(const ProgramSettings& settings) {
    PopupSettings s;
    s.colour = settings.flag(kColour);
    s.brand = settings.flag(kBrand);
    s.remarks = settings.flag(kRemarks);
    s.accessories = settings.flag(kAccessories);
    s.tag = settings.flag(kTag);
    return s;
}

bool PopupSettings::save(Context& context) const {
    ProgramSettings& settings = context.settings;
    settings.setFlag(kColour, colour);
    settings.setFlag(kBrand, brand);
    settings.setFlag(kRemarks, remarks);
    settings.setFlag(kAccessories, accessories);
    settings.setFlag(kTag, tag);
    if (!settings.save()) {
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                               Prompt::Icon::Error);
        return false;
    }
    context.prompt.message(QStringLiteral("提示"),
                           QStringLiteral("保存成功！下次收件选择服务项目时本次设置生效！"),
                           Prompt::Icon::Information);
    return true;
}
