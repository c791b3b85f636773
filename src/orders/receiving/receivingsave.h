#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <variant>

#include "members/cards/cardpayment.h"
#include "members/sms/smsnotice.h"
#include "shell/common/refusal.h"

struct Context;
class ReceivingDesk;
class Tx;

// The receiving desk's "保存": checks the lines, has the operator confirm the order,
// takes the card payment, then stores points, top-up, header, item rows, debit or
// cash and the tag changes in one transaction. After the commit it copies a summary
// to the clipboard, sends the member's notice, empties the desk, offers the ticket
// and shows the next numbers. Numbers are drawn inside the transaction, so a failed
// save leaves the desk (customer, lines, numbers) as it was.
class ReceivingSave {
  public:
    struct Result {
        bool saved = false;
        QString focus;        // object name to focus; empty: leave it
        int currentRow = -1;  // a line row to make current (an incomplete line)
        qint64 receiptNumber = 0;
        std::optional<SmsNotice> notice;  // the member's notice, sent after the commit
    };

    // The line texts the settings let onto the ticket.
    struct LineTextKeys {
        bool wide = false;  // 宽度 "120": service and tag have columns of their own
        bool colour = true;
        bool brand = true;
        bool accessories = true;
        bool defects = true;
        bool tag = true;
        bool discount = true;
    };

    ReceivingSave(Context& context, ReceivingDesk& desk) : context_(context), desk_(desk) {}

    Result run();

    // The 打印 text of a line row.
    static QString lineText(const ReceivingDesk& desk, int row, const LineTextKeys& keys);
    static LineTextKeys lineTextKeys(Context& context);

    struct Plan {
        bool member = true;  // the member group is enabled
        bool paid = true;
        bool instant = false;
        QString card;
        QString name;
        QString phone;
        QString walkInName;
        QString walkInPhone;
        QString totalText;
        double total = 0;
        double points = 0;
        QString balanceText;        // 备注5
        CardPayment::Plan payment;  // top-up and debit
        QString payerCard;
        QString payerName;
        QDate today;  // the day of the save, which the serial number carries
        QDate date;   // the order's receiving date
        QTime time;
        QDate pickupDate;
        QString enteredAt;  // 备注1
        QString operatorCode;
        QList<int> rows;  // the filled line rows
        LineTextKeys keys;
        // Drawn inside the transaction.
        qint64 receiptNumber = 0;
        QString serial;
        QString clipboard;
        std::optional<SmsNotice> notice;
    };

  private:
    friend class CommandRunner;

    // prepare and finish fill in the result run() returns.
    std::variant<Plan, Refusal> prepare();
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan);

    Context& context_;
    ReceivingDesk& desk_;
    Result result_;
};
