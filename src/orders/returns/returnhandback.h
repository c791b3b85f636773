#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "members/sms/smsnotice.h"
#include "orders/payment/cardpayment.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The return desk's hand-back of the ticked items: in one transaction the unpaid
// ones are paid (by card or cash) when the desk collects, every item is marked taken
// and its tag freed unless another open item still hangs on it. The member's notice
// goes out after the commit.
class ReturnHandBack {
  public:
    // One ticked row of the item list, as the list showed it.
    struct Item {
        QString id;           // 编号
        QString tag;          // 牌号
        bool unpaid = false;  // 付款情况 read "未付款"
        double total = 0;     // 总价格
    };

    enum class Collect {
        None,  // unpaid items leave as debts
        Cash,
        Card,
    };

    struct Request {
        QList<Item> items;  // in list order
        Collect collect = Collect::None;
        QString card;      // card mode: the card field
        QDate pickupDate;  // the 付件日期 picker
    };

    struct Result {
        bool done = false;
        double collected = 0;  // what the unpaid items were paid with
        std::optional<SmsNotice> notice;
    };

    explicit ReturnHandBack(Context& context) : context_(context) {}

    // Shows a refusal through the prompt and writes nothing then.
    Result run(const Request& request);

    static QString emptySelectionText();
    static QString nothingToCollectText();

  private:
    struct Plan {
        Request request;
        CardPayment::Plan payment;
        CardPayment::Booking booking;
        QString payerCard;
        QString payerName;
        double amount = 0;
        std::optional<SmsNotice> notice;
    };

    std::variant<Plan, Refusal> prepare(const Request& request) const;
    std::optional<Refusal> apply(Tx& tx, Plan& plan) const;

    Context& context_;
};
