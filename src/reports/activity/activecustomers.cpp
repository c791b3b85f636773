/*
 * Builds the grid's columns and the parameterised SQL for the customers whose summed item price
 * over a range of days is above a threshold. The sum and the threshold are both compared as whole
 * millionths. The period helper supplies the date condition and its bound values, which come ahead
 * of the cancel flag and the limit.
 */
#include "reports/activity/activecustomers.h"

#include <cmath>

#include "platform/db/exactsum.h"
#include "platform/db/reportperiod.h"
#include "platform/sys/decimaltext.h"

QList<GridColumn> ActiveCustomers::columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // Each column's title is its field name.
    auto column = [](const char* field, K kind, F footer, const char* footerText = "") {
        GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = c.field;
        c.kind = kind;
        c.footer = footer;
        c.footerText = QString::fromUtf8(footerText);
        return c;
    };
    return {column("会员卡号", K::Text, F::Text, "合计人数"), column("顾客姓名", K::Text, F::Count),
            column("联系电话", K::Text, F::Text, "合计金额"),
            column("消费总金额", K::Number, F::Sum)};
}

std::optional<SqlStatement> ActiveCustomers::statement(const QDate& start, const QDate& end,
                                                       const QString& threshold) {
    const std::optional<double> limit = DecimalText::parse(threshold);
    // A threshold that does not parse gives no statement; the caller shows that as an error.
    if (!limit) return std::nullopt;
    // Compared in whole millionths, as summed, so that 0.1 + 0.2 equals a threshold of 0.3.
    const QString sum = ExactSum::millionths(QStringLiteral("COALESCE(\"总价格\", 0)"));
    const ReportPeriod period = ReportPeriod::between(start, end);
    // The same summing expression fills both the amount column and the HAVING test. The bound
    // values follow the placeholders in order: the period's, then the cancel mark, then the limit.
    // IS NOT ? also keeps the rows whose mark is null. Example: a threshold of 0.3 becomes 300000,
    // and a customer whose items come to 0.1 and 0.2 sums to 300000, which is not above it.
    return SqlStatement{
        QStringLiteral("SELECT \"会员卡号\", \"顾客姓名\", \"联系电话\", %1 / 1000000.0 AS "
                       "\"消费总金额\" FROM \"收衣明细\" WHERE %2 AND \"撤单标志\" IS NOT ? "
                       "GROUP BY \"会员卡号\", \"顾客姓名\", \"联系电话\" HAVING %1 > ?")
            .arg(sum, period.condition(QStringLiteral("\"收衣日期\""))),
        period.values() << QStringLiteral("是") << std::round(*limit * 1000000.0)};
}
