#pragma once

#include <QList>
#include <QString>
#include <array>

#include "platform/ini/settingkey.h"

class ProgramSettings;
struct Context;

// The ten quick-receive presets of the receiving desk (service, item name, price)
// and the pick-up mode they give.
struct QuickReceivePresets {
    struct Preset {
        QString service;
        QString item;
        QString price;
    };
    static constexpr int kCount = 10;

    // The three preset keys are stems: preset N's key is the stem followed by N.
    static const SettingKey kService;  // 常用服务项目N
    static const SettingKey kItem;     // 常用物品名称N
    static const SettingKey kPrice;    // 常用价格N; missing: N itself
    static const SettingKey kMode;     // 正常即时: "正常" or "即时"
    static QList<SettingKey> keys();
    // The key of preset `n` (1 … kCount) under a stem.
    static QString presetKey(const SettingKey& stem, int n);

    std::array<Preset, kCount> presets;
    bool instant = true;  // 即时取件, else 正常取件

    enum class SaveResult {
        Saved,
        MissingPrice,      // refused before anything was written
        PriceBeyondLimit,  // likewise; refusedPreset says which price
        Failed,
    };
    int refusedPreset = -1;  // 0 … kCount - 1

    static QuickReceivePresets load(const ProgramSettings& settings);
    // Trims every field in place, writes every key and says how it went. A missing
    // price or one beyond the money limit is refused with its message.
    SaveResult save(Context& context);
};
