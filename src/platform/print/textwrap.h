#pragma once

#include <QStringList>

class PrintMetrics;

// Breaks a text into lines that fit a width: at its own line breaks, after a space, or
// between two characters of a script written without spaces. A run of digits, Latin
// letters and the signs that belong to them (an amount, a time, a phone number, a brand)
// stays whole, and a line starts with no closing mark while a longer break serves; only
// a piece that alone is wider than the width is cut where it must.
namespace TextWrap {
QStringList wrap(const QString& text, qreal widthMm, const PrintMetrics& metrics);
}
