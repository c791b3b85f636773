#pragma once

#include <QList>
#include <QString>
#include <optional>

// Code 128 in subset A only, with its check character: the symbol values (start A,
// data, check, stop) and the widths of the bars and spaces they stand for.
namespace Code128 {

// Start A, one value per character, the check character and the stop; nullopt when
// a character is outside subset A (ASCII 0-95: digits, capitals, punctuation,
// control characters) or the payload is empty.
std::optional<QList<int>> encodeA(const QString& payload);

// Alternating bar and space widths in modules, beginning with a bar; the stop
// pattern's final bar included.
QList<int> moduleWidths(const QList<int>& symbolValues);

// Modules of the whole symbol, quiet zones not included.
int moduleCount(const QList<int>& symbolValues);

}  // namespace Code128
