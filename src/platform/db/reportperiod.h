#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The date range a report reads: two dates, or every date when "查询全部日期" is
// ticked. Conditions are built on a fixed column with the dates bound.
struct ReportPeriod {
    bool allDates = false;
    QDate start;
    QDate end;

    static ReportPeriod between(const QDate& from, const QDate& to) { return {false, from, to}; }
    static ReportPeriod everyDate() { return {true, {}, {}}; }

    // "(column BETWEEN ? AND ?)", or empty for every date; `column` is quoted, with a
    // "+" before it where the condition is to stay off the column's index.
    QString condition(const QString& quotedColumn) const;
    QVariantList values() const;

    // What the reports print as the period: short dates, or "全部日期" for both.
    QString startText() const;
    QString endText() const;
};
