#pragma once

#include <QtGlobal>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// Deleting a stock intake: the administrator's check and three questions, then in one
// transaction the intake is read again by its id, its quantity is backed out of the
// goods' stock (no lower bound; goods no longer listed change nothing) and the intake
// deleted. Only the quantity is backed out: prices stay as the goods now have them.
class IntakeDeletion {
  public:
    explicit IntakeDeletion(Context& context) : context_(context) {}

    // Deletes the intake with this id (none: the list was empty, and after the
    // questions nothing happens). Done when it was deleted and the success box shown.
    Outcome run(std::optional<qint64> id);

  private:
    friend class CommandRunner;

    struct Plan {
        qint64 id = 0;
    };

    std::variant<Plan, Outcome> prepare(std::optional<qint64> id) const;
    static std::optional<Refusal> apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan) const;

    Context& context_;
};
