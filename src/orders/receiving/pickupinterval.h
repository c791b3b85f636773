#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/ini/settingkey.h"
#include "shell/common/refusal.h"

class ProgramSettings;
struct Context;

// The days from receiving to the expected pickup (间隔), which the interval dialog
// writes and the desk adds to its receiving date. Only a whole number of days, 0 or
// more, can become a date: the dialog refuses anything else, and a stored text that
// is not one counts as the default 3.
class PickupInterval {
  public:
    static const SettingKey kKey;  // 间隔, "3"

    static int days(const ProgramSettings& settings);
    static QDate expectedPickup(const ProgramSettings& settings, const QDate& received);

    // The text the dialog shows on opening.
    static QString text(const ProgramSettings& settings);

    // The dialog's 保存: a blank text saves "3"; a text that is not a whole number of
    // days is refused; then the write, "配置成功！" or "配置失败！". Returns the
    // refusal (already shown) with the focus on the dialog's Edit1, or nothing when
    // saved and the dialog closes.
    static std::optional<Refusal> save(Context& context, const QString& text);
};
