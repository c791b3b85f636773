#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The goods return: the administrator takes one sold line back. After the check and
// three questions, in one transaction the line is read again by its id, its quantity
// goes back into stock, a member line's discounted amount goes back onto the card and
// its points come off (with the recharge, card and points journal rows), any other
// line's amount comes off the cash journal, and the line is deleted. Nothing is
// bounded: stock, balance and points may fall below zero.
class GoodsReturn {
  public:
    explicit GoodsReturn(Context& context) : context_(context) {}

    // Returns the line with this id (none: the list was empty, and after the questions
    // nothing happens). Done when the line was returned and the success box shown; a
    // refusal has been shown otherwise. A database error propagates after the
    // rollback.
    Outcome run(std::optional<qint64> id);

  private:
    friend class CommandRunner;

    struct Plan {
        qint64 id = 0;
        QDateTime now;
        QString operatorCode;
        bool member = false;  // a member's line: the card and the points were refunded
    };

    std::variant<Plan, Outcome> prepare(std::optional<qint64> id) const;
    static std::optional<Refusal> apply(Tx& tx, Plan& plan);
    void finish(const Plan& plan) const;

    Context& context_;
};
