#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colours as the settings file keeps them: a Windows colour number (blue in the high
// byte, red in the low byte) written as a decimal text; 7996684 is a dark blue.
namespace WindowsColor {

QColor toColor(qint64 value);
qint64 fromColor(const QColor& color);
// The colour of a decimal text; nothing when the text is not a whole number.
std::optional<QColor> parse(const QString& text);

}  // namespace WindowsColor
