#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The member's own change of the card password: the old password as stored, the new
// one typed twice. An empty new password clears the password.
class CardPasswordChange {
  public:
    struct Entry {
        QString card;          // trimmed here
        QString oldPassword;   // compared as typed
        QString newPassword;   // trimmed here
        QString confirmation;  // trimmed here; the value stored
    };

    explicit CardPasswordChange(Context& context) : context_(context) {}

    // Returns the refusal shown (its focus the field to correct), or nothing when the
    // password was changed and the success message shown.
    Outcome run(const Entry& entry);

  private:
    friend class CommandRunner;

    struct Plan {
        QString card;
        QString password;
    };

    std::variant<Plan, Outcome> prepare(const Entry& entry) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
