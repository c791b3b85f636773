#pragma once

#include <QList>
#include <QString>

#include "platform/ini/settingkey.h"

class ProgramSettings;

// What every ticket print reads from the settings file: the copies prefilled in the
// prompt, the paper width, the left margin and whether each copy is previewed.
struct PrintSettings {
    static const SettingKey kCopies;   // 份数
    static const SettingKey kWidth;    // 宽度
    static const SettingKey kMargin;   // 左边距
    static const SettingKey kPreview;  // 预览
    static QList<SettingKey> keys();

    QString copies;  // as stored
    QString width;   // as stored: "58", "76", "80", "120" (or anything typed into the file)
    QString margin;  // as stored: "2", "4", ...
    bool preview = true;

    static PrintSettings load(const ProgramSettings& settings);
};
