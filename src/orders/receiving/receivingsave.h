#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <variant>

#include "members/cards/cardpayment.h"
#include "members/sms/smsnotice.h"
#include "orders/receiving/receivinglines.h"
#include "shell/common/outcome.h"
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
    // What the desk shows after a refused save, as far as the checks came; the form
    // puts it on the desk with show().
    struct DeskView {
        QString card;   // the card field, trimmed
        QString total;  // 合计 as the save added it up; empty: the desk's own stays
        CardPayment::Clear clears = CardPayment::Clear::None;  // after a card stop

        void show(ReceivingDesk& desk) const;
    };

    struct Result {
        Outcome outcome;      // done, or why not
        QString focus;        // object name to focus; empty: leave it
        int currentRow = -1;  // a line row to make current (an incomplete line)
        qint64 receiptNumber = 0;
        std::optional<SmsNotice> notice;  // the member's notice, sent after the commit
        DeskView view;                    // a refused save's desk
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

    // One filled line row, its cells as the desk held them.
    struct Line {
        int row = 0;
        std::array<QString, ReceivingLines::kColumns> cells;
        QString at(int column) const { return cells[column]; }
        QString trimmed(int column) const { return cells[column].trimmed(); }
    };

    // The 打印 text of a line.
    static QString lineText(const Line& line, const LineTextKeys& keys);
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
        QList<Line> lines;  // the filled line rows
        LineTextKeys keys;
        // Drawn inside the transaction.
        qint64 receiptNumber = 0;
        QString serial;
        QString clipboard;
        std::optional<SmsNotice> notice;
    };

    // How a refused or cancelled save left the desk.
    struct Stop : Outcome {
        DeskView view;
        int currentRow = -1;
    };

  private:
    friend class CommandRunner;

    // Reads the desk and asks; writes nothing.
    std::variant<Plan, Stop> prepare() const;
    void apply(Tx& tx, Plan& plan) const;
    // Empties the desk, offers the ticket and shows the next numbers.
    void finish(const Plan& plan);

    Context& context_;
    ReceivingDesk& desk_;
};
