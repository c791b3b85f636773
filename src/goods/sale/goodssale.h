#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <variant>

#include "goods/sale/salecounter.h"
#include "members/cards/cardpayment.h"
#include "members/sms/smsnotice.h"
#include "shell/common/outcome.h"
#include "shell/common/printsettings.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The goods sale counter's "保存": checks the customer and the lines, takes the card
// password and any cash top-up, then in one transaction numbers the sale, credits the
// member's points, books the top-up or the walk-in cash, takes every line out of
// stock with its 商品销售记录 row and debits the card; the ticket is offered and
// printed there too, so that a print error undoes the sale. After the commit the
// member's notice goes out and the counter is cleared for the next customer; a
// failed save leaves it as it was, a refused one as the checks left it (the figures
// added up, the member boxes a refused card empties), which the form shows.
class GoodsSale {
  public:
    struct Result {
        Outcome outcome;      // done, or why not and the object name to focus
        int currentRow = -1;  // the grid row (0 for row 1) to make current
        QString saleNumber;
        std::optional<SmsNotice> notice;  // the member's notice, sent after the commit
        // A refused sale's counter, as the checks left it; the form takes it.
        std::optional<SaleCounter> counter;
    };

    // One line of the sale, its numbers parsed.
    struct Line {
        QString code;
        QString name;
        QString unit;
        QString salesperson;
        double price = 0;
        double quantity = 0;
        double amount = 0;      // 金额, before the discount
        double discounted = 0;  // 折扣 × 金额 / 10
        QString points;         // the line's own points
    };

    struct Plan {
        bool member = true;
        QString card;
        QString name;
        QString phone;
        QString discount;
        double discounted = 0;  // the sale's 折后金额
        double points = 0;      // the sale's points
        // As the counter shows them, for the ticket.
        QString totalText;
        QString discountedText;
        QString pointsText;
        PrintSettings print;  // read at the press
        CardPayment::Plan payment;
        QDate date;
        QTime time;
        QString enteredAt;  // 备注3
        QString operatorCode;
        QList<Line> lines;
        // Drawn inside the transaction.
        QString saleNumber;
        std::optional<SmsNotice> notice;
    };

    GoodsSale(Context& context, SaleCounter& counter) : context_(context), counter_(counter) {}

    // Shows (true) and hides the counter's busy label while the sale is written.
    void setBusy(std::function<void(bool)> busy) { busy_ = std::move(busy); }

    Result run();

    static const QString kPrintQuestion;

    // The number after the largest 编号 of 商品销售记录: its first ten characters
    // plus one, ten digits with leading zeros; "0000000001" for the first sale.
    // Throws DbError when those characters are not a number.
    static QString nextSaleNumber(Tx& tx);

    // How a refused save left the counter.
    struct Stop : Outcome {
        SaleCounter counter;
        int currentRow = -1;
    };

  private:
    friend class CommandRunner;

    // Reads the counter and asks; writes nothing.
    std::variant<Plan, Stop> prepare() const;
    // The card checks and questions; a stop empties `counter`'s boxes as it says.
    std::variant<CardPayment::Plan, Outcome> pay(const CardPayment::Request& request,
                                                 SaleCounter& counter) const;
    void apply(Tx& tx, Plan& plan) const;
    // The ticket question and print, inside the transaction (the runner's print stage).
    void printInTransaction(Tx& tx, const Plan& plan) const;
    void finish(const Plan& plan);
    // The runner's busy stage: shown while apply writes.
    void writing(bool shown) const { busy(shown); }
    void busy(bool shown) const {
        if (busy_) busy_(shown);
    }

    Context& context_;
    SaleCounter& counter_;
    std::function<void(bool)> busy_;
};
