#pragma once

#include <QString>

class ProgramSettings;
struct Context;

// The main window's look as the shop sets it: shop name, background picture,
// scrolling text, tool bar and centre-text colours, the centre text and the factory
// switch. Saved as typed; the main window shows the change at once.
struct AppearanceSettings {
    QString shopName;
    QString background;
    QString toolTextColor;
    QString centreTextColor;
    QString slogan;
    bool showCentreText = true;
    bool factoryEnabled = true;

    static AppearanceSettings load(const ProgramSettings& settings);

    // False when refused (no tool bar colour; the message is shown). Writes every key
    // it owns untrimmed, the trimmed shop name into the ticket row, then has the main
    // window show it. Shows no message on success; a failure throws.
    bool save(Context& context) const;
};
