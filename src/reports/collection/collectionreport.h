#pragma once

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/reportperiod.h"
#include "platform/db/sqlstatement.h"
#include "platform/print/printdocument.h"
#include "shell/common/receiptprinter.h"

class Connection;
struct Context;
struct TicketTemplate;

// The money journal 收款记录 read by operator for a period: each operator's net
// takings, every row of the period, and the cash and card totals (类别 "充值" is
// card money, any other category cash; a NULL category is neither). Prints the A4
// report "操作人员收款报表" and the summary ticket "收款报表" from the listing the
// window loaded, never from the journal as it stands at printing: the operators sign
// the figures they checked on the screen, not a payment taken since. The listing keeps
// the journal's last id rather than every row, so that a period of years shows at once;
// the A4 report reads its rows up to that id when it prints, or prints the rows of the
// window's grid in the grid's order.
class CollectionReport {
  public:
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
    // A journal row as the A4 report prints it.
    struct JournalRow {
        double amount = 0;
        QString operatorCode;
        QString category;
        QString date;
        QString time;
    };
    // What one query loaded: the period, each operator's sum, the totals, and the
    // journal's last id then (the rows it lists are the period's up to that id).
    struct Listing {
        ReportPeriod period;
        QList<OperatorSum> operators;
        Totals totals;
        qint64 lastId = 0;
    };

    explicit CollectionReport(Context& context) : context_(context) {}

    // One row per operator: 经手人, 总金额.
    static SqlStatement operatorSums(const ReportPeriod& period);
    // Every 收款记录 row of the period.
    static SqlStatement details(const ReportPeriod& period);

    // The period's rows up to `lastId`, in journal order.
    QList<JournalRow> rows(const ReportPeriod& period, qint64 lastId) const;
    // The rows of a statement, or of a window's grid of details, that list 金额, 经手人,
    // 类别, 日期 and 时间, in their order.
    static QList<JournalRow> journalRows(QSqlQuery query);
    static QList<JournalRow> journalRows(const QList<QSqlRecord>& records);
    // The operators' sums in the order of `codes` (a window's summary list as sorted
    // there); an operator `codes` leaves out follows in its own order.
    static QList<OperatorSum> inOrder(const QList<OperatorSum>& operators,
                                      const QStringList& codes);
    // The totals and the operators' sums of a listing of the period.
    Totals totals(const ReportPeriod& period) const { return listing(period).totals; }
    QList<OperatorSum> operatorRows(const ReportPeriod& period) const {
        return listing(period).operators;
    }
    // Everything the window shows and prints of the period, read now.
    Listing listing(const ReportPeriod& period) const;
    // The same read through `reader`, such as the window's grid of details reads its rows,
    // so that the totals are those of the rows it lists.
    Listing listing(const ReportPeriod& period, const Connection& reader) const;

    // The A4 report of a listing with its rows in journal order, previewed through the
    // print backend.
    PrintDocument detailReport(const Listing& listing) const;
    // The same with the rows as the window lists them.
    PrintDocument detailReport(const Listing& listing, const QList<JournalRow>& rows) const;
    void previewDetailReport(const Listing& listing);
    void previewDetailReport(const Listing& listing, const QList<JournalRow>& rows);

    // The summary ticket of a listing at one template; the shop name is read from 小票
    // each time.
    PrintDocument summaryTicket(const TicketTemplate& ticket, const Listing& listing) const;
    // The summary ticket through the receipt printer with the report prompt.
    void printSummary(const Listing& listing);

  private:
    Context& context_;
};
