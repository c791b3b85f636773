#pragma once

#include <variant>

#include "shell/common/outcome.h"

struct Context;
class Tx;

// The administrator's "数据初始化": after the check and three confirmations, empties
// the database and writes the seed rows again, all in one transaction, so a failure
// leaves the shop's data as it was.
class DatabaseInitialisation {
  public:
    explicit DatabaseInitialisation(Context& context) : context_(context) {}

    // Done when the database was initialised and the program must now end; cancelled
    // when the operator was refused or did not confirm. A refused statement throws
    // DbError after the transaction has been rolled back.
    Outcome run();

  private:
    friend class CommandRunner;

    struct Plan {};

    std::variant<Plan, Outcome> prepare() const;
    void apply(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
