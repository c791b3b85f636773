/*
 * Builds a query's WHERE clause by appending each fragment and its bound values side by side, so
 * the nth "?" across the fragments, in the order they were added, takes the nth value. on() pairs
 * the joined text with that value list in one SqlStatement.
 */
#include "platform/db/sqlconditions.h"

#include "platform/db/reportperiod.h"
#include "platform/db/sqlvalues.h"

SqlConditions& SqlConditions::equals(const QString& quotedColumn, const QVariant& value) {
    return add(quotedColumn + QStringLiteral(" = ?"), {value});
}

SqlConditions& SqlConditions::either(const QString& quotedFirst, const QString& quotedSecond,
                                     const QVariant& value) {
    // The value is appended twice because the fragment holds two placeholders; appending it once
    // would shift every later value by one place.
    return add(QStringLiteral("(%1 = ? OR %2 = ?)").arg(quotedFirst, quotedSecond), {value, value});
}

SqlConditions& SqlConditions::contains(const QString& quotedColumn, const QString& text) {
    return add(quotedColumn + QStringLiteral(" LIKE ? ESCAPE '\\'"),
               {SqlValues::containsPattern(text)});
}

SqlConditions& SqlConditions::period(const QString& quotedColumn, const ReportPeriod& period) {
    // Every date adds neither text nor value, so a query filtered on nothing else keeps an empty
    // where().
    if (period.allDates) return *this;
    return add(period.condition(quotedColumn), period.values());
}

SqlConditions& SqlConditions::add(const QString& condition, const QVariantList& values) {
    conditions_ << condition;
    values_ << values;
    return *this;
}

SqlConditions& SqlConditions::add(const SqlConditions& more) {
    conditions_ << more.conditions_;
    values_ << more.values_;
    return *this;
}

QString SqlConditions::joined() const { return conditions_.join(QStringLiteral(" AND ")); }

QString SqlConditions::where() const {
    return isEmpty() ? QString() : QStringLiteral(" WHERE ") + joined();
}

// With no conditions the select comes back unchanged with an empty value list, so callers need not
// treat an empty filter apart.
SqlStatement SqlConditions::on(const QString& select) const { return {select + where(), values_}; }
