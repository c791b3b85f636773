#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <variant>

#include "members/cards/cardpayment.h"
#include "members/sms/smsnotice.h"
#include "shell/common/printsettings.h"
#include "shell/common/refusal.h"

struct Context;
struct SaleCounter;
class Tx;

// The goods sale counter's "保存": checks the customer and the lines, takes the card
// password and any cash top-up, then in one transaction numbers the sale, credits the
// member's points, books the top-up or the walk-in cash, takes every line out of
// stock with its 商品销售记录 row and debits the card; the ticket is offered and
// printed there too, so that a print error undoes the sale. After the commit the
// member's notice goes out and the counter is cleared for the next customer; a
// refused or failed save leaves it as it was (apart from the member boxes a refused
// card empties).
class GoodsSale {
  public:
    struct Result {
        bool saved = false;
        QString focus;        // object name to focus; empty: leave it
        int currentRow = -1;  // the grid row (0 for row 1) to make current
        QString saleNumber;
        std::optional<SmsNotice> notice;  // the member's notice, sent after the commit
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

  private:
    friend class CommandRunner;

    std::variant<Plan, Refusal> prepare();
    std::variant<CardPayment::Plan, Refusal> pay(const CardPayment::Request& request);
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan);
    void printTicket(Tx& tx, const Plan& plan) const;
    void busy(bool shown) const {
        if (busy_) busy_(shown);
    }

    Context& context_;
    SaleCounter& counter_;
    std::function<void(bool)> busy_;
    // What the sale under way tells the counter: prepare and finish fill it in.
    Result result_;
};
