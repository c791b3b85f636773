#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The return desk's hand-back (付件) of the ticked items: after the operator's check
// and, for unpaid items, the debt prompt, every item is marked taken and its tag
// freed unless another open item still hangs on it, all in one transaction. Unpaid
// items handed back keep their state and are debts from then on.
class ReturnHandBack {
  public:
    // One ticked row of the item list, as the list showed it. The tag is read again
    // inside the transaction, so the list's 牌号 cell is not carried.
    struct Item {
        QString id;           // 编号
        bool unpaid = false;  // 付款情况 read "未付款"
        double total = 0;     // 总价格
    };

    struct Request {
        QList<Item> items;  // in list order
        QDate pickupDate;   // the 付件日期 picker
    };

    // Where the debt prompt's 收 sends the desk: its payment panel.
    static QString collectFirst();

    explicit ReturnHandBack(Context& context) : context_(context) {}

    // Done once committed and announced; stopped by the operator or a refusal; or
    // elsewhere, collectFirst(), when the debt prompt chose 收. A database error rolls
    // everything back and propagates to the form's guard.
    Outcome run(const Request& request);

    static QString checkQuestion();
    static QString emptySelectionText();
    static QString debtPromptClosedText();
    static QString successText();

  private:
    friend class CommandRunner;

    struct Plan {
        Request request;
        QString operatorCode;
        QTime time;
    };

    std::variant<Plan, Outcome> prepare(const Request& request) const;
    std::optional<Refusal> apply(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
