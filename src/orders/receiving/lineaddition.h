#pragma once

#include <QString>
#include <variant>

#include "orders/receiving/receivingdesk.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The desk's "添加到收件单" (BitBtn2, and each quick-price button): the entry row is
// checked and priced, the line's tag is reserved in the pool in one transaction, and
// after the commit the photo is taken, the line shown on the first empty row, the
// order's totals summed and the entry row emptied. A refusal writes nothing and
// takes no photo.
class LineAddition {
  public:
    LineAddition(Context& context, ReceivingDesk& desk) : context_(context), desk_(desk) {}

    // Done once the line is on the desk; otherwise refused (the field to focus with it)
    // or cancelled.
    Outcome run();

  private:
    friend class CommandRunner;

    // A refusal and the entry row as the desk shows it after the box: emptied when no
    // card was accepted, else as the line would have taken it (blank discount "10",
    // blank service and item "无", a negative quantity 0).
    struct Stop : Outcome {
        ReceivingDesk::Entry entry;
    };

    // The line as its cells will show it.
    struct Plan {
        int row = -1;  // the first empty row; -1 when every row holds a line
        QString item;
        QString colour;
        QString brand;
        QString service;
        QString listPrice;
        QString discount;
        QString quantity;
        QString remarks;
        QString accessories;
        QString salesperson;
        QString tag;
        QString unitPrice;
        QString total;
        QString points;
        bool takesPhoto = false;
        QString photoId;
        QString nextDiscount;  // what the discount box keeps for the next line
        bool ownTag = false;   // the reservation is the line's own (set by apply)
    };

    std::variant<Plan, Stop> prepare() const;
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan);

    Context& context_;
    ReceivingDesk& desk_;
};
