/*
 * Converts between a QColor and the decimal Windows colour number, whose low byte is red, then
 * green, then blue.
 */
#include "platform/ui/windowscolor.h"

namespace WindowsColor {

std::optional<QColor> fromText(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    // Example: 255 is red 255, green 0, blue 0, and 65280 is pure green.
    if (!ok || value < 0 || value > 0xFFFFFF) return std::nullopt;
    const int red = static_cast<int>(value & 0xFF);
    const int green = static_cast<int>((value >> 8) & 0xFF);
    const int blue = static_cast<int>((value >> 16) & 0xFF);
    return QColor(red, green, blue);
}

QString toText(const QColor& color) {
    const qlonglong value = color.red() | (color.green() << 8) | (color.blue() << 16);
    return QString::number(value);
}

}  // namespace WindowsColor
