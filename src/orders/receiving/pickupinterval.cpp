/*
 * Keeps the pickup interval under the 间隔 key, default "3", and turns it into a day count for the
 * expected pickup date. One parser, wholeDays, decides both what save accepts and what days()
 * trusts, so any stored text that save would refuse falls back to 3.
 */
#include "orders/receiving/pickupinterval.h"

#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

const SettingKey PickupInterval::kKey{"间隔", "3", SettingRule::Number};

namespace {
const QString kFocus = QStringLiteral("Edit1");

std::optional<int> wholeDays(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Only ASCII 0–9 pass: isDigit also accepts digits from other scripts, and the code check
    // rules them out. "1.5", "-1" and "1 0" are all rejected.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    bool ok = false;
    const int days = t.toInt(&ok);
    // A hundred years cannot be meant; it also keeps the date arithmetic in range.
    if (!ok || days > 36500) return std::nullopt;
    return days;
}
}  // namespace

int PickupInterval::days(const ProgramSettings& settings) {
    // A stored "abc" or "40000" gives the default of 3 days.
    return wholeDays(settings.text(kKey)).value_or(kKey.defaultText().toInt());
}

QDate PickupInterval::expectedPickup(const ProgramSettings& settings, const QDate& received) {
    return received.addDays(days(settings));
}

QString PickupInterval::text(const ProgramSettings& settings) { return settings.text(kKey); }

std::optional<Refusal> PickupInterval::save(Context& context, const QString& text) {
    QString value = text.trimmed();
    // A blank entry is stored as "3".
    if (value.isEmpty()) value = kKey.defaultText();
    if (!wholeDays(value)) {
        const Refusal refusal{kNoticeCaption, QStringLiteral("取件间隔必须是0或正整数天数！"),
                              Prompt::Icon::Error, kFocus};
        refusal.show(context.prompt);
        return refusal;
    }
    // The value is written trimmed; the settings file is saved straight away, and a failed write
    // is refused like a bad value.
    context.settings.setText(kKey, value);
    if (!context.settings.save()) {
        const Refusal refusal{kNoticeCaption, QStringLiteral("配置失败！"), Prompt::Icon::Error,
                              kFocus};
        refusal.show(context.prompt);
        return refusal;
    }
    context.prompt.message(kNoticeCaption, QStringLiteral("配置成功！"), Prompt::Icon::Information);
    return std::nullopt;
}
