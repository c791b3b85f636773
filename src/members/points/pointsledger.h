#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <variant>

#include "platform/db/sqlstatement.h"
#include "platform/ui/gridcolumn.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The points ledger 流水记录: its query for the history window and the deletion of
// one row with the reversal of its points.
class PointsLedger {
  public:
    struct Filter {
        bool allDates = true;
        bool allOther = true;
        QString column;  // one of searchColumns()
        QString text;    // contained in that column
        QDate from;
        QDate to;  // both inclusive
    };
    static QList<GridColumn> columns();
    // The columns the text condition can search, the first chosen on show.
    static QStringList searchColumns();
    // "日期,会员卡号,会员姓名".
    static QStringList defaultOrder();
    // A SELECT over 流水记录 without ORDER BY.
    static SqlStatement statement(const Filter& filter);

    explicit PointsLedger(Context& context) : context_(context) {}

    // Deletes the row with this id after the checks and the three questions, and
    // takes its points back from the member who holds its card now: done, refused, or
    // cancelled (no row, or a question answered no).
    Outcome remove(qint64 id);

  private:
    friend class CommandRunner;

    struct Plan {
        qint64 id = 0;
        QString card;
        double points = 0;
        bool memberChanged = false;  // set by apply: a member holds the card now
    };

    std::variant<Plan, Outcome> prepare(qint64 id) const;
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
