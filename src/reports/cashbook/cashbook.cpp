/*
 * Checks and saves one cash book entry, and lists the distinct values used so far for the entry
 * dialog's pick lists. save trims the typed texts and passes the entry to CommandRunner::conclude.
 * That class is a friend and so reaches the private prepare, apply and finish. prepare either
 * refuses with the field to focus or builds a Plan with a signed amount and one timestamp. apply
 * writes that Plan as two rows through the same Tx, and finish shows the success box.
 */
#include "reports/cashbook/cashbook.h"

#include <QSqlQuery>

#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

const QString CashBook::kAmountField = QStringLiteral("Edit1");
const QString CashBook::kPayerField = QStringLiteral("ComboBox2");

namespace {

const QString kBook = QStringLiteral("日常支出记录");

// Digits with at most one point; a sign never belongs to a typed amount, the kind
// of entry gives it.
std::optional<double> amountOf(const QString& text) {
    // A typed sign is refused before parsing. For example, "-3" gives nullopt here, while "3"
    // parses to 3 and its sign comes from the entry's kind.
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) return std::nullopt;
    const std::optional<double> value = DecimalText::parse(text);
    // Refuses text that DecimalText::parse rejects and any negative result. For example, "12.5"
    // gives 12.5, while "abc" gives nullopt.
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// An empty text is stored as empty text: a null QString would be bound as NULL.
QString notNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

}  // namespace

CashBook::Result CashBook::save(const CashBookEntry& typed) {
    // Works on a copy so that the trimmed texts can be returned in Result. The dialog writes them
    // back into its fields whether the save succeeds or is refused.
    CashBookEntry entry = typed;
    entry.amount = entry.amount.trimmed();
    entry.description = entry.description.trimmed();
    entry.payer = entry.payer.trimmed();
    entry.handler = entry.handler.trimmed();
    return {CommandRunner::conclude(context_, *this, entry), entry};
}

std::variant<CashBook::Plan, Outcome> CashBook::prepare(const CashBookEntry& entry) const {
    // The checks run in this order: empty amount, then unparsable amount, then MoneyLimit, then
    // empty payer. Only the first failure is reported, and the refused field's object name tells
    // the dialog where to put focus.
    if (entry.amount.isEmpty())
        return Refusal{kNoticeCaption, QStringLiteral("请填写金额！"), Prompt::Icon::Error,
                       kAmountField};
    const std::optional<double> amount = amountOf(entry.amount);
    if (!amount)
        return Refusal{kNoticeCaption, QStringLiteral("金额必须是一个数字，例如：1、23、34.8！"),
                       Prompt::Icon::Error, kAmountField};
    // MoneyLimit::exceeded returns the message to show, or nothing when the amount is within the
    // limit.
    if (const auto why = MoneyLimit::exceeded(*amount))
        return Refusal{kNoticeCaption, *why, Prompt::Icon::Error, kAmountField};
    if (entry.payer.isEmpty())
        return Refusal{kNoticeCaption, QStringLiteral("请填写提款人/交款人！"), Prompt::Icon::Error,
                       kPayerField};
    Plan plan;
    // The sign comes from the kind of entry. For example, the expense "34.8" becomes -34.8, and
    // the income "34.8" stays 34.8. Both go through DecimalText::round6.
    plan.amount = DecimalText::round6(entry.income ? *amount : -*amount);
    plan.payer = entry.payer;
    // The handler and description are optional: empty texts pass the checks and are stored as
    // empty strings.
    plan.handler = notNull(entry.handler);
    plan.description = notNull(entry.description);
    plan.operatorCode = context_.session.operatorCode();
    // Read once, so that both rows of an entry fall on the same day.
    plan.at = context_.clock.now();
    return plan;
}

void CashBook::apply(Tx& tx, const Plan& plan) {
    // The date and time texts are made once from plan.at and shared by both inserts.
    const QString date = SqlValues::date(plan.at.date());
    const QString time = SqlValues::time(plan.at.time());
    tx.insert(kBook, {{QStringLiteral("支出金额"), plan.amount},
                      {QStringLiteral("提款人"), plan.payer},
                      {QStringLiteral("经手人"), plan.handler},
                      {QStringLiteral("支出说明"), plan.description},
                      {QStringLiteral("日期"), date},
                      {QStringLiteral("时间"), time}});
    // The mirror row in 收款记录 carries the same signed amount and timestamp. Its 类别 is the entry's
    // description, and its 经手人 is the logged-in operator's code, not the typed handler.
    tx.insert(QStringLiteral("收款记录"), {{QStringLiteral("金额"), plan.amount},
                                           {QStringLiteral("日期"), date},
                                           {QStringLiteral("时间"), time},
                                           {QStringLiteral("类别"), plan.description},
                                           {QStringLiteral("经手人"), plan.operatorCode}});
}

void CashBook::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("日常收入/支出保存成功！"),
                            Prompt::Icon::Information);
}

QStringList CashBook::distinctValues(const QString& column) const {
    // The column and the table are both quoted as identifiers, because they are spliced into the
    // SQL rather than bound.
    const QString quoted = quoteIdentifier(column);
    QSqlQuery query = context_.db.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1")
                                           .arg(quoted, quoteIdentifier(kBook)));
    QStringList values;
    while (query.next()) values << query.value(0).toString();
    return values;
}

QStringList CashBook::payers() const { return distinctValues(QStringLiteral("提款人")); }
QStringList CashBook::handlers() const { return distinctValues(QStringLiteral("经手人")); }
QStringList CashBook::descriptions() const { return distinctValues(QStringLiteral("支出说明")); }
