#pragma once

class ProgramSettings;
struct Context;

// Which pickers follow the item picker by themselves on the receiving desk.
struct PopupSettings {
    bool colour = true;
    bool brand = true;
    bool remarks = true;
    bool accessories = true;
    bool tag = true;

    static PopupSettings load(const ProgramSettings& settings);
    // Writes the five keys and says how it went; true when saved.
    bool save(Context& context) const;
};
