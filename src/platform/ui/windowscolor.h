#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colours as the settings file keeps them: a decimal Windows colour number, whose
// bytes are blue, green and red from high to low (7996684 is a dark blue).
namespace WindowsColor {

// The colour of a decimal colour number; nothing for a text that is not an integer
// or not a plain RGB value (system colour numbers are negative or above 0xFFFFFF).
std::optional<QColor> fromText(const QString& text);

// The decimal colour number of a colour, for writing it back.
QString toText(const QColor& color);

}  // namespace WindowsColor
