#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/refusal.h"

struct Context;
class Tx;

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
    friend class CommandRunner;

    struct Request {
        QString code;
        QString oldPassword;
        QString newPassword;
        QString confirmation;
    };
    struct Plan {
        QString code;
        QString password;
    };

    // `refused` names the refusal for the form; it stays Failed for a missing operator.
    std::variant<Plan, Refusal> prepare(const Request& request, Outcome& refused) const;
    std::optional<Refusal> apply(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
