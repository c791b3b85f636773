#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/ini/inifile.h"
#include "platform/ini/settingkey.h"

// The program's settings: section 程序参数 of myini.ini. Flags are the texts "是"
// and "否".
//
// Nothing is cached: every read opens the file anew, so a value written by another
// window or by hand is seen at once. Values set are kept apart until save(), which
// reads the file again, changes only those keys and writes it back, so a save never
// undoes a change made to other keys since the file was last read.
class ProgramSettings {
  public:
    static const QString kSection;  // 程序参数
    static const QString kYes;      // 是
    static const QString kNo;       // 否

    explicit ProgramSettings(QString path);

    QString path() const { return path_; }

    // Writes the values set since the last save. False when the file could not be
    // read or written; the values set are then dropped, so that no later reader or
    // writer takes an unsaved value.
    bool save();

    QString text(const QString& key, const QString& fallback) const;
    QString text(const SettingKey& key) const;
    // The flag as its rule reads it; the key's default applies to a missing key.
    bool flag(const SettingKey& key) const;

    // The settings as one reading of the file finds them, for a group of keys loaded
    // together, which then does not open the file once for each key.
    class Reading {
      public:
        QString text(const QString& key, const QString& fallback) const;
        QString text(const SettingKey& key) const;
        bool flag(const SettingKey& key) const;

      private:
        friend class ProgramSettings;
        explicit Reading(std::optional<IniFile> file) : file_(std::move(file)) {}
        std::optional<IniFile> file_;
    };
    Reading reading() const { return Reading(current()); }

    void setText(const QString& key, const QString& value);
    void setText(const SettingKey& key, const QString& value);
    void setFlag(const QString& key, bool value);
    void setFlag(const SettingKey& key, bool value);

  private:
    // The file as it is now, with the values set but not yet saved on top; nothing
    // when an existing file cannot be read.
    std::optional<IniFile> current() const;

    QString path_;
    std::vector<std::pair<QString, QString>> unsaved_;
};
