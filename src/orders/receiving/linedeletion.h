#pragma once

#include <QString>
#include <variant>

#include "shell/common/outcome.h"

struct Context;
class ReceivingDesk;
class Tx;

// The desk's "删除选中行" (BitBtn4, N1): after the operator's OK the line's own tag
// reservation is undone in the pool, unless another line carries the same tag and
// takes the reservation over; after the commit the line is removed and the order's
// totals summed again.
class LineDeletion {
  public:
    LineDeletion(Context& context, ReceivingDesk& desk) : context_(context), desk_(desk) {}

    // Done when the line was deleted; cancelled when the operator said no.
    Outcome run(int row);

  private:
    friend class CommandRunner;

    struct Plan {
        int row = -1;
        QString reserved;  // the tag the line's addition reserved; empty for none
        int heir = -1;     // the line that keeps the reservation; -1 frees the tag
    };

    std::variant<Plan, Outcome> prepare(int row) const;
    void apply(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
    ReceivingDesk& desk_;
};
