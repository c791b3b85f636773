/*
 * Keeps the factory list's column widths under keys Z0 to Z16, and its 转出全选 flag, in
 * ProgramSettings. Widths are read with a fallback to each key's default and written back in
 * column order. Both writers save the settings at once.
 */
#include "orders/factory/factorylistsettings.h"

#include <array>

#include "platform/ini/programsettings.h"

namespace {
// Seventeen keys, as many as FactoryList::ColumnCount, each with its default width.
const std::array<SettingKey, 17> kWidths = {{
    {"Z0", "40", SettingRule::Number},
    {"Z1", "80", SettingRule::Number},
    {"Z2", "85", SettingRule::Number},
    {"Z3", "66", SettingRule::Number},
    {"Z4", "60", SettingRule::Number},
    {"Z5", "70", SettingRule::Number},
    {"Z6", "75", SettingRule::Number},
    {"Z7", "40", SettingRule::Number},
    {"Z8", "50", SettingRule::Number},
    {"Z9", "75", SettingRule::Number},
    {"Z10", "100", SettingRule::Number},
    {"Z11", "60", SettingRule::Number},
    {"Z12", "60", SettingRule::Number},
    {"Z13", "40", SettingRule::Number},
    {"Z14", "50", SettingRule::Number},
    {"Z15", "40", SettingRule::Number},
    {"Z16", "56", SettingRule::Number},
}};
}  // namespace

const SettingKey FactoryListSettings::kSelectAll{"转出全选", "是", SettingRule::YesIsTrue};

QList<SettingKey> FactoryListSettings::widthKeys() { return {kWidths.begin(), kWidths.end()}; }

QList<int> FactoryListSettings::widths(const ProgramSettings& settings) {
    QList<int> widths;
    for (const SettingKey& key : kWidths) {
        bool ok = false;
        const int width = settings.text(key).trimmed().toInt(&ok);
        // A width that is not a number, or is negative, uses the key's default: Z10 holding "wide"
        // gives 100.
        widths << (ok && width >= 0 ? width : key.defaultText().toInt());
    }
    return widths;
}

bool FactoryListSettings::saveWidths(ProgramSettings& settings, const QList<int>& widths) {
    // Writes as many widths as both lists hold; a longer list's extra entries are ignored, and a
    // shorter one leaves the remaining keys as they were.
    for (size_t c = 0; c < kWidths.size() && c < static_cast<size_t>(widths.size()); ++c)
        settings.setText(kWidths[c], QString::number(widths.at(static_cast<qsizetype>(c))));
    // The caller learns whether the settings could be saved.
    return settings.save();
}

bool FactoryListSettings::selectAll(const ProgramSettings& settings) {
    return settings.flag(kSelectAll);
}

void FactoryListSettings::setSelectAll(ProgramSettings& settings, bool ticked) {
    settings.setFlag(kSelectAll, ticked);
    // The flag is saved at once, but the result of the save is not passed back.
    settings.save();
}
