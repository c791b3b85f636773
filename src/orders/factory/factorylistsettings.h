#pragma once

#include <QList>

#include "platform/ini/settingkey.h"

class ProgramSettings;

// The factory desk's own keys: the widths of its 17 list columns (Z0 … Z16), read on
// show and written on close, and whether each loading of the list ticks every row.
struct FactoryListSettings {
    static const SettingKey kSelectAll;  // 转出全选
    static QList<SettingKey> widthKeys();

    // The stored widths; a text that is not a whole number gives the column's default.
    static QList<int> widths(const ProgramSettings& settings);
    // False when the file could not be written; the form closes all the same.
    static bool saveWidths(ProgramSettings& settings, const QList<int>& widths);

    static bool selectAll(const ProgramSettings& settings);
    // Written only by the operator's click on the select-all box; a failed write is
    // ignored.
    static void setSelectAll(ProgramSettings& settings, bool ticked);
};
