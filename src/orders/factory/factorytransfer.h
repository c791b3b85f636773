#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "orders/factory/factorylist.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class ProgramSettings;
class Tx;

// The factory desk's transfer of the ticked items, in one transaction. Sending
// numbers them in list order under a new batch number, stores each item's note line
// and, inside the transaction, offers and prints the delivery note, so a print
// failure sends nothing; taking back marks them back and empties their note lines.
class FactoryTransfer {
  public:
    // Which optional parts go into an item's note line (the printing settings).
    struct LineFlags {
        bool card = true;
        bool customer = true;
        bool colour = true;
        bool brand = true;
        bool defects = true;
        bool accessories = true;
        bool listPrice = false;
        bool discount = false;

        static LineFlags load(const ProgramSettings& settings);
    };

    struct Request {
        FactoryList::Direction direction = FactoryList::Direction::Send;
        QList<FactoryList::Row> ticked;  // in the order the list shows them
    };

    explicit FactoryTransfer(Context& context) : context_(context) {}

    // Shows a refusal or the outcome through the prompt. Done when the items moved.
    Outcome run(const Request& request);

    // Item `number`'s note line from its cells as the list shows them.
    static QString line(int number, const QStringList& cells, const LineFlags& flags);
    // The time as a batch number: two-digit year, month, day, hour, minute and second
    // without leading zeros, then the milliseconds in three digits.
    static QString batchText(const QDateTime& at);
    // A batch number no stored item carries: the time's text, a millisecond later while
    // one does.
    static QString newBatch(Tx& tx, const QDateTime& now);

    static QString confirmText();
    static QString nothingTickedText();
    static QString printQuestion();
    static QString takenBackText();

  private:
    friend class CommandRunner;

    struct Plan {
        Request request;
        LineFlags flags;
        QString batch;
    };

    std::variant<Plan, Outcome> prepare(const Request& request) const;
    void apply(Tx& tx, Plan& plan) const;
    // The note, inside the transaction (the runner's print stage).
    void printInTransaction(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
