#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <variant>

#include "platform/db/reportperiod.h"
#include "platform/db/sqlstatement.h"
#include "platform/print/printdocument.h"
#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

struct Context;
class Tx;

// The cash book read back: its entries filtered by period, payer and description,
// the A4 report "日常收入/支出报表" over the listed rows, and the administrator's
// deletion of an entry, which leaves the entry's journal row and adds its reversal.
class IncomeExpenseReport {
  public:
    // The combo boxes' first item: no condition on that column.
    static const QString kEverything;

    struct Filter {
        ReportPeriod period = ReportPeriod::everyDate();
        QString payer = kEverything;
        QString description = kEverything;
    };
    // One listed entry as the report prints it.
    struct Line {
        QString date;
        QString time;
        double amount = 0;
        QString payer;
        QString handler;
        QString description;
    };

    explicit IncomeExpenseReport(Context& context) : context_(context) {}

    // The entries the filter lets through, without ORDER BY; the typed texts are bound.
    static SqlStatement statement(const Filter& filter);
    // The list's order: payer, then date.
    static QStringList defaultOrder() { return {QStringLiteral("提款人"), QStringLiteral("日期")}; }

    // "查询全部" followed by the distinct values in use.
    QStringList payerChoices() const;
    QStringList descriptionChoices() const;

    // Deletes entry `id` for the administrator after the question: one transaction
    // writes the reversal into 收款记录 and removes the entry. Done when deleted;
    // no id (an empty list) does nothing.
    Outcome remove(std::optional<qint64> id);

    // The A4 report over `lines` in their order; `period` gives the printed dates.
    PrintDocument document(const QList<Line>& lines, const ReportPeriod& period) const;
    void preview(const QList<Line>& lines, const ReportPeriod& period);

  private:
    friend class CommandRunner;

    // The deletion's plan.
    struct RemovePlan {
        qint64 id = 0;
        QString operatorCode;
    };

    std::variant<RemovePlan, Outcome> prepare(std::optional<qint64> id) const;
    static std::optional<Refusal> apply(Tx& tx, const RemovePlan& plan);
    void finish(const RemovePlan& plan) const;

    Context& context_;
};
