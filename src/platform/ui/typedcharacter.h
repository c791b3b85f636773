#pragma once

#include <QString>

// Whether a key's text types a character into a field: a letter, a digit, a sign.
// Tab, Escape, Enter, Backspace, Delete and the arrows type none (their text, where
// they have one, is a control character), so a filter of the characters a field
// takes lets them do their work.
inline bool typesCharacter(const QString& keyText) {
    return !keyText.isEmpty() && keyText.at(0).isPrint();
}
