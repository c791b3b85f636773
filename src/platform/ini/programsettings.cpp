#include "platform/ini/programsettings.h"

const QString ProgramSettings::kSection = QStringLiteral("程序参数");
const QString ProgramSettings::kYes = QStringLiteral("是");
const QString ProgramSettings::kNo = QStringLiteral("否");

ProgramSettings::ProgramSettings(QString path) : path_(std::move(path)) {}

std::optional<IniFile> ProgramSettings::current() const {
    std::optional<IniFile> file = IniFile::read(path_);
    if (!file) return std::nullopt;
    for (const auto& [key, value] : unsaved_) file->setValue(kSection, key, value);
    return file;
}

bool ProgramSettings::save() {
    // Read again right before writing: keys changed by hand or by another window
    // since the last read are written back as they are now. A file that exists but
    // cannot be read is left alone rather than replaced by the keys set here alone.
    const std::optional<IniFile> file = current();
    const bool saved = file && file->save();
    unsaved_.clear();
    return saved;
}

QString ProgramSettings::text(const QString& key, const QString& fallback) const {
    return reading().text(key, fallback);
}

QString ProgramSettings::text(const SettingKey& key) const { return reading().text(key); }

bool ProgramSettings::flag(const SettingKey& key) const { return reading().flag(key); }

QString ProgramSettings::Reading::text(const QString& key, const QString& fallback) const {
    return file_ ? file_->value(kSection, key, fallback) : fallback;
}

QString ProgramSettings::Reading::text(const SettingKey& key) const {
    return text(key.key(), key.defaultText());
}

bool ProgramSettings::Reading::flag(const SettingKey& key) const {
    const QString value = text(key);
    return key.rule == SettingRule::NotNoIsTrue ? value != kNo : value == kYes;
}

void ProgramSettings::setText(const QString& key, const QString& value) {
    for (auto& [k, v] : unsaved_)
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    unsaved_.emplace_back(key, value);
}

void ProgramSettings::setText(const SettingKey& key, const QString& value) {
    setText(key.key(), value);
}

void ProgramSettings::setFlag(const QString& key, bool value) { setText(key, value ? kYes : kNo); }

void ProgramSettings::setFlag(const SettingKey& key, bool value) { setFlag(key.key(), value); }
