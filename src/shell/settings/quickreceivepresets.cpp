/*
 * Loads and saves ten service/item/price presets and the pick-up mode. Each preset field lives
 * under a numbered key built by presetKey; for example, kPrice with n = 3 gives "常用价格3". save
 * first checks every price, refusing a blank one or one that MoneyLimit rejects, before anything
 * is written. It then trims every field in place, writes all thirty-one keys and saves the file
 * once.
 */
#include "shell/settings/quickreceivepresets.h"

#include "platform/ini/programsettings.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/context.h"

namespace {
const QString kInstant = QStringLiteral("即时");
const QString kNormal = QStringLiteral("正常");
}  // namespace

const SettingKey QuickReceivePresets::kService{"常用服务项目", "", SettingRule::Text};
const SettingKey QuickReceivePresets::kItem{"常用物品名称", "", SettingRule::Text};
// The price of a missing preset is the preset's own number, "1" to "10".
const SettingKey QuickReceivePresets::kPrice{"常用价格", "", SettingRule::Number};
// Instant pick-up only when the key says "即时"; any other text is normal pick-up.
const SettingKey QuickReceivePresets::kMode{"正常即时", "即时", SettingRule::Choice};

QList<SettingKey> QuickReceivePresets::keys() { return {kService, kItem, kPrice, kMode}; }

QString QuickReceivePresets::presetKey(const SettingKey& stem, int n) {
    return stem.key() + QString::number(n);
}

QuickReceivePresets QuickReceivePresets::load(const ProgramSettings& settings) {
    QuickReceivePresets s;
    for (int n = 1; n <= kCount; ++n) {
        // Preset n is stored at array index n - 1, while its keys are numbered 1 to kCount.
        Preset& p = s.presets[static_cast<size_t>(n - 1)];
        p.service = settings.text(presetKey(kService, n), kService.defaultText());
        p.item = settings.text(presetKey(kItem, n), kItem.defaultText());
        p.price = settings.text(presetKey(kPrice, n), QString::number(n));
    }
    s.instant = settings.text(kMode) == kInstant;
    return s;
}

QuickReceivePresets::SaveResult QuickReceivePresets::save(Context& context) {
    // A price of only whitespace counts as missing; the first such preset stops the save with
    // nothing written.
    for (const Preset& p : presets) {
        if (p.price.trimmed().isEmpty()) {
            context.prompt.message(QStringLiteral("提示"),
                                   QStringLiteral("请把价格信息填写完整！其他信息可以不写！"),
                                   Prompt::Icon::Error);
            return SaveResult::MissingPrice;
        }
    }
    // A preset's price becomes a line's list price: it keeps to the money limit too.
    for (int n = 0; n < kCount; ++n) {
        const std::optional<double> price =
            DecimalText::parse(presets[static_cast<size_t>(n)].price.trimmed());
        // Text that DecimalText cannot parse is not checked against the limit here, and is written
        // as typed once trimmed.
        if (!price) continue;
        if (const std::optional<QString> why = MoneyLimit::exceeded(*price)) {
            context.prompt.message(QStringLiteral("提示"), *why, Prompt::Icon::Error);
            // refusedPreset is 0-based, so a refusal of preset 1 stores 0.
            refusedPreset = n;
            return SaveResult::PriceBeyondLimit;
        }
    }
    ProgramSettings& settings = context.settings;
    for (int n = 1; n <= kCount; ++n) {
        Preset& p = presets[static_cast<size_t>(n - 1)];
        // Trimming here changes this object's presets too, so the caller holds what was written.
        p.service = p.service.trimmed();
        p.item = p.item.trimmed();
        p.price = p.price.trimmed();
        settings.setText(presetKey(kService, n), p.service);
        settings.setText(presetKey(kItem, n), p.item);
        settings.setText(presetKey(kPrice, n), p.price);
    }
    settings.setText(kMode, instant ? kInstant : kNormal);
    // On a failed write the presets stay trimmed in memory, but the caller gets Failed.
    if (!settings.save()) {
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                               Prompt::Icon::Error);
        return SaveResult::Failed;
    }
    context.prompt.message(QStringLiteral("提示"), QStringLiteral("常用快捷操作项目保存成功！"),
                           Prompt::Icon::Information);
    return SaveResult::Saved;
}
