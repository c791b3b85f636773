/*
 * Looks up a walk-in customer's phone by name, or name by phone, through one shared query on 收衣明细
 * that keeps only the newest matching row. It also builds the contains-search over 散客, which find
 * runs directly and the desk's grid model can take as a statement.
 */
#include "orders/receiving/walkincustomers.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"

QString WalkInCustomers::phoneOf(const QString& name) const {
    return latest(QStringLiteral("联系电话"), QStringLiteral("顾客姓名"), name);
}

QString WalkInCustomers::nameOf(const QString& phone) const {
    return latest(QStringLiteral("顾客姓名"), QStringLiteral("联系电话"), phone);
}

QString WalkInCustomers::latest(const QString& column, const QString& byColumn,
                                const QString& value) const {
    const QString key = value.trimmed();
    // A blank or all-space value returns empty before any query, so rows with an empty name or
    // phone are never matched.
    if (key.isEmpty()) return {};
    // Both columns come from the two calls above, never from input.
    const QVariant found = db_.scalar(
        QStringLiteral("SELECT %1 FROM \"收衣明细\" WHERE %2 = ? "
                       "ORDER BY \"收衣日期\" DESC, \"收衣时间\" DESC, \"id\" DESC LIMIT 1")
            .arg(quoteIdentifier(column), quoteIdentifier(byColumn)),
        {key});
    // With no matching row the QVariant is null and toString gives an empty string, so callers
    // cannot tell "not found" from "found but empty".
    return found.toString();
}

SqlStatement WalkInCustomers::search(const QString& text) {
    const QString t = text.trimmed();
    // The id (not shown) lets the desk's grid read a long list a step at a time.
    if (t.isEmpty())
        return {QStringLiteral("SELECT \"id\", \"顾客姓名\", \"联系电话\" FROM \"散客\""), {}};
    // The same pattern binds both placeholders, so a text matches when either the name or the
    // phone contains it; e.g. "138" finds every pair whose phone has 138 anywhere.
    const QString pattern = SqlValues::containsPattern(t);
    return {
        QStringLiteral("SELECT \"id\", \"顾客姓名\", \"联系电话\" FROM \"散客\" "
                       "WHERE \"顾客姓名\" LIKE ? ESCAPE '\\' OR \"联系电话\" LIKE ? ESCAPE '\\'"),
        {pattern, pattern}};
}

QList<WalkInCustomers::Pair> WalkInCustomers::find(const QString& text) const {
    const SqlStatement s = search(text);
    QSqlQuery query = db_.exec(s.sql, s.values);
    QList<Pair> pairs;
    while (query.next()) pairs << Pair{query.value(1).toString(), query.value(2).toString()};
    return pairs;
}
