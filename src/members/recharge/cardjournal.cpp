/*
 * Describes the two card journals that a Journal value selects: the table, the date column and the
 * grid columns. select builds one filtered SELECT from a column list. list uses it for whole rows
 * and cards for the distinct card numbers. distinctCards counts those cards by wrapping the cards
 * query in an outer count.
 */
#include "members/recharge/cardjournal.h"

#include "platform/db/connection.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"

namespace {

// Without a title, the field name is shown. column("总金额", "刷卡金额") shows 刷卡金额 over the field 总金额.
GridColumn column(const char* field, const char* title = nullptr,
                  GridColumn::Kind kind = GridColumn::Kind::Text,
                  GridColumn::Footer footer = GridColumn::Footer::None,
                  const QString& footerText = {}) {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.title = title ? QString::fromUtf8(title) : c.field;
    c.kind = kind;
    c.footer = footer;
    c.footerText = footerText;
    return c;
}

}  // namespace

// table() and dateColumn() always agree on the journal, so the date condition names a column of
// the queried table.
QString CardJournal::table() const {
    return journal_ == Journal::Recharges ? QStringLiteral("充值记录")
                                          : QStringLiteral("会员刷卡记录");
}

QString CardJournal::dateColumn() const {
    return journal_ == Journal::Recharges ? QStringLiteral("日期") : QStringLiteral("收衣日期");
}

QList<GridColumn> CardJournal::columns() const {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The recharge footers count the rows under the card, count names and total both amounts.
    if (journal_ == Journal::Recharges)
        return {column("新卡", nullptr, K::YesNo),
                column("会员卡号", nullptr, K::Text, F::Text, QStringLiteral("合计次数")),
                column("姓名", nullptr, K::Text, F::Count),
                column("日期"),
                column("时间", nullptr, K::Text, F::Text, QStringLiteral("合计金额")),
                column("充值金额", nullptr, K::Number, F::Sum),
                column("实收金额", nullptr, K::Number, F::Sum),
                column("经手人"),
                column("备注")};
    // The payment columns read the 收衣 fields but title them as card payments.
    return {column("收衣单号", "收件单号", K::Text, F::Text, QStringLiteral("合计笔数")),
            column("会员卡号", nullptr, K::Text, F::Count),
            column("会员姓名", nullptr, K::Text, F::Text, QStringLiteral("总金额")),
            column("总金额", "刷卡金额", K::Number, F::Sum),
            column("说明"),
            column("收衣日期", "刷卡日期"),
            column("收衣时间", "刷卡时间"),
            column("收衣经手人", "刷卡经手人")};
}

SqlStatement CardJournal::select(const QString& columns, const Filter& filter) const {
    SqlConditions where;
    // The card is compared for equality, so a partial card number matches nothing.
    if (!filter.allMembers) where.equals(QStringLiteral("\"会员卡号\""), filter.card);
    where.period(quoteIdentifier(dateColumn()), {filter.allDates, filter.from, filter.to});
    // The kind applies only to recharges. NewCards requires 新卡 to be yes and OtherRows requires it
    // to be no.
    if (journal_ == Journal::Recharges && filter.kind != Kind::All)
        where.equals(QStringLiteral("\"新卡\""), SqlValues::yesNo(filter.kind == Kind::NewCards));
    // The table name is quoted as an identifier before it goes into the SQL text.
    return where.on(QStringLiteral("SELECT %1 FROM %2").arg(columns, quoteIdentifier(table())));
}

SqlStatement CardJournal::list(const Filter& filter) const {
    return select(QStringLiteral("*"), filter);
}

SqlStatement CardJournal::cards(const Filter& filter) const {
    return select(QStringLiteral("DISTINCT \"会员卡号\""), filter);
}

int CardJournal::distinctCards(Connection& db, const Filter& filter) const {
    const SqlStatement s = cards(filter);
    // The cards query is reused as a subquery with the same bound values. Five rows over two cards
    // count as 2.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM (") + s.sql + QStringLiteral(")"), s.values)
        .toInt();
}
