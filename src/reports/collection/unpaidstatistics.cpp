/*
 * Builds the unpaid-items grid: its column set and the query that fills it. columns() makes every
 * column through one lambda, so each is centred and has no footer unless one is given. statement()
 * chains its conditions onto a SELECT of 收衣明细: unpaid, not cancelled, the customer kind if one is
 * chosen, then the receiving-date period. No ORDER BY is added; the caller supplies the order.
 */
#include "reports/collection/unpaidstatistics.h"

#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"

QList<GridColumn> UnpaidStatistics::columns() {
    using K = GridColumn::Kind;
    using F = GridColumn::Footer;
    // The defaults (Text, no footer, empty footer text) let most columns give only a field and a
    // title. The title may differ from the field, as 服装类型 shown as 物品名称.
    auto column = [](const char* field, const char* title, K kind = K::Text, F footer = F::None,
                     const char* footerText = "") {
        GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = QString::fromUtf8(title);
        c.kind = kind;
        c.footer = footer;
        c.footerText = QString::fromUtf8(footerText);
        c.centred = true;
        return c;
    };
    return {
        column("取走", "取走", K::YesNo),
        column("收衣单号", "收件单号"),
        column("会员卡号", "会员卡号"),
        column("顾客姓名", "顾客姓名"),
        column("联系电话", "联系电话"),
        column("服装类型", "物品名称"),
        column("服务项目", "服务项目", K::Text, F::Text, "合计数量/价格"),
        column("折前价格", "折前价格", K::Number),
        column("折扣", "折扣", K::Number),
        column("价格", "折后价格", K::Number),
        column("数量", "数量", K::Number, F::Sum),
        column("总价格", "总价格", K::Number, F::Sum),
        column("品牌", "品牌"),
        column("服装颜色", "颜色"),
        column("附件", "附件"),
        column("备注", "备注(瑕疵)"),
        column("收衣日期", "收件日期"),
        column("收衣时间", "收件时间"),
        column("收衣经手人", "收件经手人"),
        column("衣架", "牌号"),
        column("业务员", "业务员"),
        column("备注1", "录入时间"),
    };
}

SqlStatement UnpaidStatistics::statement(const Filter& filter) {
    SqlConditions where;
    where.equals(QStringLiteral("\"付款情况\""), QStringLiteral("未付款"))
        .equals(QStringLiteral("\"撤单标志\""), QStringLiteral("否"));
    // All adds no condition; Members binds "会员" and WalkIn binds "散客" to 顾客类型.
    if (filter.customers != Customers::All)
        where.equals(QStringLiteral("\"顾客类型\""), filter.customers == Customers::Members
                                                         ? QStringLiteral("会员")
                                                         : QStringLiteral("散客"));
    where.period(QStringLiteral("\"收衣日期\""), {filter.allDates, filter.start, filter.end});
    return where.on(QStringLiteral("SELECT * FROM \"收衣明细\""));
}
