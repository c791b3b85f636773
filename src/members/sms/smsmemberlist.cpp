/*
 * Reads members from 会员信息 for the SMS picker, either all of them or those at or below a balance
 * threshold, and turns each row into display strings. It also parses the reminder's threshold
 * text; that parse must succeed before atOrBelow is called with its value.
 */
#include "members/sms/smsmemberlist.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"

namespace {

// The text ends with a space so that a WHERE or ORDER BY clause can be appended directly. The
// column order matches the indexes rowsOf reads.
const QString kColumns = QStringLiteral(
    "SELECT \"会员卡号\", \"会员姓名\", \"会员类型\", \"联系电话\", \"卡内金额\", \"积分\", "
    "\"起用日期\" FROM \"会员信息\" ");

// Takes the query by value and reads it to the end. Balance and points become formatted text, and
// a missing or invalid start date becomes an empty string.
QList<SmsMemberRow> rowsOf(QSqlQuery query) {
    QList<SmsMemberRow> rows;
    while (query.next()) {
        SmsMemberRow row;
        row.card = query.value(0).toString();
        row.name = query.value(1).toString();
        row.type = query.value(2).toString();
        row.phone = query.value(3).toString();
        row.balance = DecimalText::format(query.value(4).toDouble());
        row.points = DecimalText::format(query.value(5).toDouble());
        const QDate since = SqlValues::toDate(query.value(6));
        row.since = since.isValid() ? DateTexts::shortDate(since) : QString();
        rows << row;
    }
    return rows;
}

}  // namespace

QList<SmsMemberRow> SmsMemberList::all(Connection& db) {
    return rowsOf(db.exec(kColumns + QStringLiteral("ORDER BY \"会员卡号\"")));
}

QList<SmsMemberRow> SmsMemberList::atOrBelow(Connection& db, double threshold) {
    return rowsOf(db.exec(
        kColumns + QStringLiteral("WHERE \"卡内金额\" <= ? ORDER BY \"会员卡号\""), {threshold}));
}

std::variant<double, Refusal> SmsMemberList::threshold(const QString& text) {
    const QString trimmed = text.trimmed();
    // Blank text is not refused. It reads as 0, so the list then holds members with a balance of 0
    // or less.
    if (trimmed.isEmpty()) return 0.0;
    if (const std::optional<double> value = DecimalText::parse(trimmed)) {
        // A number that parses can still be refused when MoneyLimit gives a reason. Both refusals
        // put the focus on Edit1, the threshold dialog's field.
        if (const std::optional<QString> why = MoneyLimit::exceeded(*value))
            return Refusal{QStringLiteral("提示"), *why, Prompt::Icon::Error,
                           QStringLiteral("Edit1")};
        return *value;
    }
    return Refusal{QStringLiteral("提示"),
                   QStringLiteral("“%1”不是有效的金额！请输入数字，比如 10 或 0。").arg(trimmed),
                   Prompt::Icon::Error, QStringLiteral("Edit1")};
}
