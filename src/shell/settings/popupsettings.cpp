#include "shell/settings/popupsettings.h"

#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

namespace {
const QString kColour = QStringLiteral("弹出颜色");
const QString kBrand = QStringLiteral("弹出品牌");
const QString kRemarks = QStringLiteral("弹出备注");
const QString kAccessories = QStringLiteral("弹出附件");
const QString kTag = QStringLiteral("弹出牌号");
}  // namespace

PopupSettings PopupSettings::load(const ProgramSettings& settings) {
    PopupSettings s;
    s.colour = settings.flag(kColour, true);
    s.brand = settings.flag(kBrand, true);
    s.remarks = settings.flag(kRemarks, true);
    s.accessories = settings.flag(kAccessories, true);
    s.tag = settings.flag(kTag, true);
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
