#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The work behind "保存" of the own password change: checks the old password
// against the stored one (exactly) and the confirmation, then stores the new one.
// The session's login password is left as it was, so the screen lock keeps
// accepting it until the next start.
class PasswordChange {
  public:
    explicit PasswordChange(Context& context) : context_(context) {}

    // The texts come trimmed from the form. A wrong old password is refused with the
    // focus on "Edit2", a confirmation that differs on "Edit4", an operator no longer
    // stored without a focus.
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

    std::variant<Plan, Outcome> prepare(const Request& request) const;
    std::optional<Refusal> apply(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
