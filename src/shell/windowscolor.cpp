/*
 * Converts between QColor and a colour number with red in bits 0–7, green in bits 8–15 and blue in
 * bits 16–23; for example, 255 gives pure red.
 */
#include "shell/windowscolor.h"

namespace WindowsColor {

QColor toColor(qint64 value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

qint64 fromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<qint64>(rgb.red()) | (static_cast<qint64>(rgb.green()) << 8) |
           (static_cast<qint64>(rgb.blue()) << 16);
}

std::optional<QColor> parse(const QString& text) {
    bool ok = false;
    // The text is trimmed and read in base 10 only.
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return toColor(value);
}

}  // namespace WindowsColor
