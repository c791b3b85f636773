/*
 * Builds and runs the query behind debt settlement's list: unpaid, uncancelled, taken items from
 * 收衣明细, each cell read as text, number or time. find() refuses an empty value only while a field
 * condition applies. Otherwise it adds the date period and at most one equality on the chosen
 * column, then sorts by receiving date and then id. columns() and kItemColumns both hold 20
 * entries in one order, so column c of the list shows stored column c.
 */
#include "orders/debts/debtsearch.h"

#include "platform/db/connection.h"
#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"

const QString DebtSearch::kValueField = QStringLiteral("Edit8");

namespace {

// The item columns behind the list's columns, in the list's order.
const char* const kItemColumns[] = {"id",       "收衣单号", "会员卡号", "顾客姓名", "联系电话",
                                    "服装类型", "服装颜色", "品牌",     "服务项目", "折前价格",
                                    "折扣",     "价格",     "数量",     "总价格",   "收衣日期",
                                    "收衣时间", "付款情况", "备注",     "付款卡号", "付款姓名"};
// Columns 9 to 13 read as numbers and column 15 (收衣时间) as a time; every other column, 收衣日期
// included, reads as text.
constexpr int kFirstNumber = 9;  // 折前价格 to 总价格 are numbers
constexpr int kLastNumber = 13;
constexpr int kTime = 15;

// How each column of the list reads.
const QList<Connection::Cell>& cells() {
    // Built once, on the first call, with one kind for each of the 20 item columns.
    static const QList<Connection::Cell> all = [] {
        QList<Connection::Cell> kinds;
        for (int c = 0; c < int(std::size(kItemColumns)); ++c)
            kinds << (c >= kFirstNumber && c <= kLastNumber ? Connection::Cell::Number
                      : c == kTime                          ? Connection::Cell::Time
                                                            : Connection::Cell::Text);
        return kinds;
    }();
    return all;
}

}  // namespace

const QList<DebtSearch::Column>& DebtSearch::columns() {
    static const QList<Column> all = {
        {"编号", "q0", 50},      {"单号", "q1", 90},      {"卡号", "q2", 65},
        {"姓名", "q3", 60},      {"联系电话", "q4", 90},  {"物品名称", "q5", 70},
        {"颜色", "q6", 40},      {"品牌", "q7", 60},      {"服务项目", "q8", 70},
        {"折前价", "q9", 50},    {"折扣", "q10", 40},     {"折后价", "q11", 50},
        {"数量", "q12", 40},     {"总价格", "q13", 50},   {"收件日期", "q14", 95},
        {"收件时间", "q15", 80}, {"付款情况", "q16", 65}, {"备注(瑕疵)", "q17", 80},
        {"付款卡号", "q18", 0},  {"付款姓名", "q19", 0},
    };
    return all;
}

QStringList DebtSearch::fieldTexts() {
    return {QStringLiteral("会员卡号"), QStringLiteral("顾客姓名"), QStringLiteral("联系电话"),
            QStringLiteral("收件单号")};
}

std::variant<DebtSearch::Rows, Refusal> DebtSearch::find(const Criteria& criteria) const {
    // A value made only of spaces is not empty and passes this check; 卡号, 姓名 and 电话 then compare
    // it as typed.
    if (!criteria.allFields && criteria.value.isEmpty())
        return refusal(QStringLiteral("请输入检索信息后再进行检索！"), kValueField);

    QStringList select;
    for (const char* column : kItemColumns)
        select << QLatin1Char('"') + QString::fromUtf8(column) + QLatin1Char('"');
    // Read from the index of the debts alone, which holds every column of the list in its
    // order; the first three terms are that index's own.
    SqlConditions where;
    where.add(QStringLiteral("\"付款情况\" = '未付款' AND \"撤单标志\" = '否' AND \"取走\" = 1"));
    where.period(QStringLiteral("\"收衣日期\""),
                 criteria.allDates ? ReportPeriod::everyDate()
                                   : ReportPeriod::between(criteria.from, criteria.to));
    if (!criteria.allFields) {
        switch (criteria.field) {
            case Field::Card:
                where.equals(QStringLiteral("\"会员卡号\""), criteria.value);
                break;
            case Field::Name:
                where.equals(QStringLiteral("\"顾客姓名\""), criteria.value);
                break;
            case Field::Phone:
                where.equals(QStringLiteral("\"联系电话\""), criteria.value);
                break;
            case Field::ReceiptNumber: {
                // Receipt numbers are whole numbers: any other text finds nothing.
                bool whole = false;
                // For example " 1024 " trims to 1024 and matches that receipt, while "A12" fails
                // the conversion and returns an empty list without running a query.
                const qlonglong number = criteria.value.trimmed().toLongLong(&whole);
                if (!whole) return Rows{};
                where.equals(QStringLiteral("\"收衣单号\""), number);
                break;
            }
        }
    }
    const SqlStatement statement =
        where.on(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM \"收衣明细\" INDEXED BY \"ix_line_debt\""));
    // ORDER BY is appended after the conditions that where.on put into the statement, its values
    // are passed alongside, and cells() tells textRows how to render each column.
    return db_.textRows(statement.sql + QStringLiteral(" ORDER BY \"收衣日期\", \"id\""),
                        statement.values, cells());
}
