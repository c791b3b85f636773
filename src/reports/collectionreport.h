#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/print/printdocument.h"
#include "reports/reportperiod.h"
#include "shell/common/receiptprinter.h"

class Connection;
struct Context;
struct TicketTemplate;

// The money journal 收款记录 read by operator for a period: each operator's net
// takings, every row of the period, and the cash and card totals (类别 "充值" is
// card money, any other category cash; a NULL category is neither). Prints the A4
// report "操作人员收款报表" and the summary ticket "收款报表".
class CollectionReport {
  public:
    struct Statement {
        QString select;
        QVariantList values;
    };
    // Sums as whole millionths of the currency.
    struct Totals {
        qint64 total = 0;
        qint64 cash = 0;
        qint64 card = 0;
    };
    struct OperatorSum {
        QString code;
        qint64 amount = 0;
    };

    explicit CollectionReport(Context& context) : context_(context) {}

    // One row per operator: 经手人, 总金额.
    static Statement operatorSums(const ReportPeriod& period);
    // Every 收款记录 row of the period.
    static Statement details(const ReportPeriod& period);

    Totals totals(const ReportPeriod& period) const;
    QList<OperatorSum> operatorRows(const ReportPeriod& period) const;

    // The A4 report, previewed through the print backend.
    PrintDocument detailReport(const ReportPeriod& period) const;
    void previewDetailReport(const ReportPeriod& period);

    // The summary ticket at one template; the shop name is read from 小票 each time.
    PrintDocument summaryTicket(const TicketTemplate& ticket, const ReportPeriod& period) const;
    // The summary ticket through the receipt printer with the report prompt.
    void printSummary(const ReportPeriod& period);

  private:
    Context& context_;
};
