/*
 * Builds and runs the quick member search. statement() turns the typed text into SQL with bound
 * values. find() executes that statement and turns each row into a CardHolder through the same
 * record mapping the card lookup uses.
 */
#include "members/cards/memberquicksearch.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"

SqlStatement MemberQuickSearch::statement(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {QStringLiteral("SELECT * FROM \"会员信息\""), {}};
    // The same contains-pattern is bound three times, once each for card number, name and phone.
    // Backslash is declared as the LIKE escape character.
    const QString pattern = SqlValues::containsPattern(t);
    return {QStringLiteral("SELECT * FROM \"会员信息\" WHERE \"会员卡号\" LIKE ? ESCAPE '\\' "
                           "OR \"会员姓名\" LIKE ? ESCAPE '\\' OR \"联系电话\" LIKE ? ESCAPE '\\'"),
            {pattern, pattern, pattern}};
}

QList<CardHolder> MemberQuickSearch::find(const QString& text) const {
    const SqlStatement s = statement(text);
    QSqlQuery query = db_.exec(s.sql, s.values);
    QList<CardHolder> members;
    while (query.next()) members << CardHolder::fromRecord(query.record());
    return members;
}
