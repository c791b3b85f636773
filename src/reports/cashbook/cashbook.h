#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// What the cash book dialog hands over: the kind of entry and the texts as typed.
struct CashBookEntry {
    bool income = false;
    QString amount;
    QString payer;
    QString handler;
    QString description;
};

// The shop's other income and expenses: each entry is one row of 日常支出记录 and,
// in the same transaction, its mirror row in the money journal 收款记录, both with
// the signed amount (income +, expense −) and one date and time.
class CashBook {
  public:
    // Object names of the dialog's amount and payer fields, for the refusals' focus.
    static const QString kAmountField;
    static const QString kPayerField;

    explicit CashBook(Context& context) : context_(context) {}

    // What a save came to, and the entry with its texts trimmed, which the dialog
    // shows.
    struct Result {
        Outcome outcome;
        CashBookEntry entry;
    };

    // Trims the texts of `entry`, checks them and saves the entry: done when saved
    // (the success message shown); otherwise refused, the box shown, with the field
    // to focus.
    Result save(const CashBookEntry& entry);

    // The distinct earlier values of 提款人, 经手人 and 支出说明, in order.
    QStringList payers() const;
    QStringList handlers() const;
    QStringList descriptions() const;

  private:
    friend class CommandRunner;

    struct Plan {
        double amount = 0;  // signed
        QString payer;
        QString handler;
        QString description;
        QString operatorCode;
        QDateTime at;
    };

    std::variant<Plan, Outcome> prepare(const CashBookEntry& entry) const;
    static void apply(Tx& tx, const Plan& plan);
    void finish(const Plan& plan) const;
    QStringList distinctValues(const QString& column) const;

    Context& context_;
};
