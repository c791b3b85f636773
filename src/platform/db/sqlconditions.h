#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/db/sqlstatement.h"

struct ReportPeriod;

// The WHERE of a query, joined with AND from fixed fragments, each with its values
// bound in order. Columns are passed quoted (quoteIdentifier) and come from the
// program's own lists; what an operator typed only ever becomes a bound value.
class SqlConditions {
  public:
    // column = ?
    SqlConditions& equals(const QString& quotedColumn, const QVariant& value);
    // (first = ? OR second = ?), the value bound to both.
    SqlConditions& either(const QString& quotedFirst, const QString& quotedSecond,
                          const QVariant& value);
    // column LIKE ? ESCAPE '\', matching the text anywhere, its % and _ taken literally.
    SqlConditions& contains(const QString& quotedColumn, const QString& text);
    // (column BETWEEN ? AND ?) over the period's dates; nothing for every date.
    SqlConditions& period(const QString& quotedColumn, const ReportPeriod& period);
    // Any other fixed fragment with the values of its placeholders.
    SqlConditions& add(const QString& condition, const QVariantList& values = {});
    // Every condition of `more`, after these.
    SqlConditions& add(const SqlConditions& more);

    bool isEmpty() const { return conditions_.isEmpty(); }
    // "a AND b …", or empty.
    QString joined() const;
    // " WHERE a AND b …", or empty when there is no condition.
    QString where() const;
    const QVariantList& values() const { return values_; }

    // `select` with where() appended, and the values.
    SqlStatement on(const QString& select) const;

  private:
    QStringList conditions_;
    QVariantList values_;
};
