#pragma once

#include <QString>

// How the text of a settings key reads.
enum class SettingRule {
    Text,         // the text as stored
    Number,       // a whole number kept as text; each reader says what other text means
    Colour,       // a Windows colour as a decimal number
    Choice,       // one of a few fixed texts, compared exactly
    YesIsTrue,    // a flag: on only when the text is "是"
    NotNoIsTrue,  // a flag: on unless the text is "否"
};

// One key of the settings file: its name, the text a missing key reads as, and how
// its text reads. Each group of settings keeps a small table of these beside its
// struct, so readers and writers of a key share one name, default and rule.
struct SettingKey {
    const char* name;      // UTF-8
    const char* fallback;  // UTF-8
    SettingRule rule;

    QString key() const { return QString::fromUtf8(name); }
    QString defaultText() const { return QString::fromUtf8(fallback); }
    bool isFlag() const {
        return rule == SettingRule::YesIsTrue || rule == SettingRule::NotNoIsTrue;
    }
};
