#pragma once

#include <QList>

#include "platform/ini/settingkey.h"

class ProgramSettings;
struct Context;

// The member-card payment rules: whether a payment asks for the card password and
// whether a card may be overdrawn.
struct CardRules {
    static const SettingKey kPasswordRequired;  // 需要密码
    static const SettingKey kOverdraftAllowed;  // 透支
    static QList<SettingKey> keys();

    bool passwordRequired = true;
    bool overdraftAllowed = false;

    static CardRules load(const ProgramSettings& settings);
    // Writes both keys and says how it went; true when saved.
    bool save(Context& context) const;
};
