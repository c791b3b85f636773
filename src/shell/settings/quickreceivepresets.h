#pragma once

#include <QString>
#include <array>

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

    std::array<Preset, kCount> presets;
    bool instant = true;  // 即时取件, else 正常取件

    enum class SaveResult {
        Saved,
        MissingPrice,  // refused before anything was written
        Failed,
    };

    static QuickReceivePresets load(const ProgramSettings& settings);
    // Trims every field in place, writes every key and says how it went.
    SaveResult save(Context& context);
};
