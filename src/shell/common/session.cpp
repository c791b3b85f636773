/*
 * Keeps the logged-in operator's code, typed password and right flags, and gates
 * administrator-only commands by showing the caller's refusal.
 */
#include "shell/common/session.h"

#include "platform/ui/prompt.h"

const QString Session::kAdministratorCode = QStringLiteral("0001");

bool Session::hasRight(int column) const {
    // The array has kRightCount + 1 slots so column 40 indexes directly and slot 0 stays unused; a
    // column outside 1…40 reads as not granted.
    return column >= 1 && column <= kRightCount && rights_[static_cast<size_t>(column)];
}

void Session::setRight(int column, bool granted) {
    if (column >= 1 && column <= kRightCount) rights_[static_cast<size_t>(column)] = granted;
}

void Session::logIn(const QString& code, const QString& password) {
    code_ = code;
    password_ = password;
    loggedIn_ = true;
}

bool Session::requireAdministrator(Prompt& prompt, const QString& caption,
                                   const QString& refusal) const {
    if (isAdministrator()) return true;
    prompt.message(caption, refusal, Prompt::Icon::Error);
    return false;
}
