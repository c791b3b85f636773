#pragma once

#include <QList>
#include <QString>

#include "platform/ini/settingkey.h"

class ProgramSettings;

// The receiving desk's own settings keys: what it reads on show and writes back when
// it closes. The price method (LinePricing::kPriceMethod), the pickup interval
// (PickupInterval::kKey), the preview (PrintSettings::kPreview), the camera
// (TicketSettings::kCamera) and the quick-receive presets keep their own tables.
struct ReceivingDeskSettings {
    static const SettingKey kPayment;  // 付款: "已" gives 已付款, any other text 未付款
    // The width keys of grid columns 1 to 13 and 15 (a1 … a13, a15); column 0 is 38
    // wide and column 14 always hidden.
    static QList<SettingKey> widthKeys();
    static constexpr int kNumberColumnWidth = 38;
    // The key of a grid column's width, or nothing for columns 0 and 14.
    static const SettingKey* widthKey(int column);

    bool paid = true;
    // Widths of columns 0 … 15 as the grid shows them; a stored text that is not a
    // whole number gives the column's default.
    QList<int> widths;

    static ReceivingDeskSettings load(const ProgramSettings& settings);
    // The close's write: 付款 and the widths of columns 1 … 13 and 15. False when the
    // file could not be written; the desk closes all the same.
    bool saveOnClose(ProgramSettings& settings) const;
    // Whether a photo id is given to each added line: the key 拍照 exactly "是".
    static bool takesPhotos(const ProgramSettings& settings);
    // The desk's own reading of 正常即时: only "正常" gives 正常取件, anything else
    // (a missing key too) 即时取件.
    static bool quickPickupInstant(const ProgramSettings& settings);
};
