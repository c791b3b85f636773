#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "platform/ui/gridcolumn.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The loss log 挂失记录: its list and the administrator's deletion of a row, which
// makes the old number usable again.
class CardLossLog {
  public:
    static QList<GridColumn> columns();
    // Every row, without ORDER BY; the list orders by defaultOrder().
    static QString statement();
    static QString defaultOrder();

    explicit CardLossLog(Context& context) : context_(context) {}

    // Deletes the row with this id after the administrator check and the question.
    // Returns true when it was deleted.
    Outcome remove(qint64 id);

  private:
    friend class CommandRunner;

    struct Plan {
        qint64 id = 0;
    };

    std::variant<Plan, Outcome> prepare(qint64 id) const;
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
