#pragma once

#include <QString>

// The upper-case initials of a name's Chinese characters, as the pickers search them:
// a character whose two-byte GBK code lies in a first-level range of the reading
// table becomes that range's letter; every other character is kept as it is.
class PinyinInitials {
  public:
    static QString of(const QString& text);

    // The letter for one two-byte GBK code (first byte * 256 + second), or a null
    // QChar when the code lies in no range.
    static QChar letterForCode(unsigned code);
};
