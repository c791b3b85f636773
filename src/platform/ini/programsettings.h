#pragma once

#include "platform/ini/inifile.h"

// The program's settings: section 程序参数 of myini.ini. Flags are the texts "是"
// and "否"; every reader supplies its own default.
class ProgramSettings {
  public:
    static const QString kSection;  // 程序参数
    static const QString kYes;      // 是
    static const QString kNo;       // 否

    explicit ProgramSettings(const QString& path);

    // Reads the file again, for a reader that must see what another window wrote.
    void reload();
    // Writes the file. When it cannot be written the values set since the last load
    // are dropped again, so that no later reader or writer takes an unsaved value.
    bool save();

    QString text(const QString& key, const QString& fallback) const;
    // True when the stored text is "是"; the default applies only to a missing key.
    bool flag(const QString& key, bool fallback) const;
    void setText(const QString& key, const QString& value);
    void setFlag(const QString& key, bool value);

    IniFile& file() { return ini_; }

  private:
    IniFile ini_;
};
