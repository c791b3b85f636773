#include "platform/ini/programsettings.h"

const QString ProgramSettings::kSection = QStringLiteral("程序参数");
const QString ProgramSettings::kYes = QStringLiteral("是");
const QString ProgramSettings::kNo = QStringLiteral("否");

ProgramSettings::ProgramSettings(const QString& path) : ini_(path) {}

void ProgramSettings::reload() { ini_.load(); }

bool ProgramSettings::save() {
    if (ini_.save()) return true;
    ini_.load();
    return false;
}

QString ProgramSettings::text(const QString& key, const QString& fallback) const {
    return ini_.value(kSection, key, fallback);
}

bool ProgramSettings::flag(const QString& key, bool fallback) const {
    return text(key, fallback ? kYes : kNo) == kYes;
}

void ProgramSettings::setText(const QString& key, const QString& value) {
    ini_.setValue(kSection, key, value);
}

void ProgramSettings::setFlag(const QString& key, bool value) { setText(key, value ? kYes : kNo); }
