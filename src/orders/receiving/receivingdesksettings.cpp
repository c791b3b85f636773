/*
 * Maps the receiving desk's grid columns to stored width keys, and reads and writes the desk's
 * payment choice and column widths through ProgramSettings. load builds one width per grid column
 * in column order and fills the columns that have no key itself. saveOnClose writes back only the
 * keyed columns. Both go through widthKey, so they agree on which entry belongs to which column.
 * The camera and quick-pickup readings are plain lookups of keys defined elsewhere.
 */
#include "orders/receiving/receivingdesksettings.h"

#include <array>

#include "platform/ini/programsettings.h"
#include "shell/settings/quickreceivepresets.h"
#include "shell/settings/ticketsettings.h"

namespace {
// Fourteen keys in column order. Entries 0 to 12 serve columns 1 to 13 and entry 13 serves column
// 15, as widthKey maps them. Columns 0 and 14 have no entry.
const std::array<SettingKey, 14> kWidths = {{
    {"a1", "105", SettingRule::Number},
    {"a2", "100", SettingRule::Number},
    {"a3", "60", SettingRule::Number},
    {"a4", "65", SettingRule::Number},
    {"a5", "55", SettingRule::Number},
    {"a6", "45", SettingRule::Number},
    {"a7", "55", SettingRule::Number},
    {"a8", "45", SettingRule::Number},
    {"a9", "55", SettingRule::Number},
    {"a10", "130", SettingRule::Number},
    {"a11", "65", SettingRule::Number},
    {"a12", "55", SettingRule::Number},
    {"a13", "60", SettingRule::Number},
    {"a15", "50", SettingRule::Number},
}};
// load counts as paid only this exact text; saveOnClose writes back one of these two.
const QString kPaidText = QStringLiteral("已");
const QString kUnpaidText = QStringLiteral("未");
}  // namespace

const SettingKey ReceivingDeskSettings::kPayment{"付款", "已", SettingRule::Choice};

QList<SettingKey> ReceivingDeskSettings::widthKeys() { return {kWidths.begin(), kWidths.end()}; }

const SettingKey* ReceivingDeskSettings::widthKey(int column) {
    // Column c in 1 to 13 maps to entry c − 1, so column 10 gives a10. Any other column, negative
    // ones included, gets null unless it is 15.
    if (column >= 1 && column <= 13) return &kWidths[static_cast<size_t>(column - 1)];
    if (column == 15) return &kWidths[13];
    return nullptr;
}

ReceivingDeskSettings ReceivingDeskSettings::load(const ProgramSettings& settings) {
    ReceivingDeskSettings s;
    s.paid = settings.text(kPayment) == kPaidText;
    // Exactly 16 widths are appended, so widths.at(c) is column c's width.
    for (int column = 0; column < 16; ++column) {
        const SettingKey* key = widthKey(column);
        if (!key) {
            // Unkeyed columns: column 0 gets the fixed 38 and the hidden column 14 gets 0.
            s.widths << (column == 0 ? kNumberColumnWidth : 0);
            continue;
        }
        bool ok = false;
        const int width = settings.text(*key).trimmed().toInt(&ok);
        // A stored " 80 " gives 80. A stored "abc" or "-5" falls back to the key's default, for
        // example 105 for column 1.
        s.widths << (ok && width >= 0 ? width : key->defaultText().toInt());
    }
    return s;
}

bool ReceivingDeskSettings::saveOnClose(ProgramSettings& settings) const {
    settings.setText(kPayment, paid ? kPaidText : kUnpaidText);
    // Only keyed columns are written. With fewer than 16 widths, the later columns keep their
    // stored text.
    for (int column = 0; column < widths.size(); ++column)
        if (const SettingKey* key = widthKey(column))
            settings.setText(*key, QString::number(widths.at(column)));
    return settings.save();
}

bool ReceivingDeskSettings::takesPhotos(const ProgramSettings& settings) {
    return settings.flag(TicketSettings::kCameraTakesPhotos);
}

bool ReceivingDeskSettings::quickPickupInstant(const ProgramSettings& settings) {
    // Any text other than exactly 正常 reads as instant pickup.
    return settings.text(QuickReceivePresets::kMode) != QStringLiteral("正常");
}
