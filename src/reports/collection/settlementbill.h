#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

#include "platform/print/printdocument.h"

struct Context;
struct TicketTemplate;

// The figures of a settlement bill as they print: counts followed by " 张",
// money followed by " 元", an empty sum as "0".
struct SettlementFigures {
    QString shopName;
    QDate start;
    QDate end;
    QString newCards;                            // 办新卡
    QList<std::pair<QString, int>> memberTypes;  // 会员类型, number issued
    QString total;                               // 总收入
    QString card;                                // 总充值收入 / 合计充值
    QString newCardDeposits;                     // 新卡充值
    QString renewals;                            // 续费充值
    QString cash;                                // 现金收入
    QString unpaid;                              // 未付款
    QString cancelled;                           // 撤单合计
};

// The shop's closing statement for a period, "结账单", on the receipt printer.
class SettlementBill {
  public:
    explicit SettlementBill(Context& context) : context_(context) {}

    SettlementFigures figures(const QDate& start, const QDate& end) const;
    static PrintDocument document(const TicketTemplate& ticket, const SettlementFigures& figures);
    // Computes the figures and prints them with the report prompt.
    SettlementFigures print(const QDate& start, const QDate& end);

  private:
    Context& context_;
};
