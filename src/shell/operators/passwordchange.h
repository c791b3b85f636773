#pragma once

#include <QString>

struct Context;

// The work behind "保存" of the own password change: checks the old password
// against the stored one (exactly) and the confirmation, then stores the new one.
// The session's login password is left as it was, so the screen lock keeps
// accepting it until the next start.
class PasswordChange {
  public:
    enum class Outcome { Changed, WrongOldPassword, Mismatch, Failed };

    explicit PasswordChange(Context& context) : context_(context) {}

    // The texts come trimmed from the form.
    Outcome change(const QString& code, const QString& oldPassword, const QString& newPassword,
                   const QString& confirmation);

  private:
    Context& context_;
};
