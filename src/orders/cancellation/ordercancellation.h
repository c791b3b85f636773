#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;
struct OpenItem;

// 撤消单子 of the return desk: the administrator cancels the ticked items after three
// questions. In one transaction each item's points are taken back from its customer's
// card, its tag is freed unless another open item still hangs on it, what it was paid
// goes back to the card that paid or out of the till, and it is flagged cancelled.
class OrderCancellation {
  public:
    struct Request {
        QStringList ids;   // the 编号 cells of the ticked rows, in list order
        QDate pickupDate;  // the desk's 付件日期 picker: the date of a cash refund
    };

    explicit OrderCancellation(Context& context) : context_(context) {}

    // Done when the items were cancelled; refusals and the operator's Cancel are shown
    // (or end quietly) and write nothing. A database error rolls everything back and
    // propagates to the caller's guard.
    Outcome run(const Request& request);

    static QString administratorOnlyText();
    static QString nothingTickedText();
    static QString questionText();
    static QString doneText();

  private:
    friend class CommandRunner;

    struct Plan {
        Request request;
        QDateTime now;
        QString operatorCode;
    };

    std::variant<Plan, Outcome> prepare(const Request& request) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;
    std::optional<Refusal> cancelOne(Tx& tx, Plan& plan, const OpenItem& item) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
