/*
 * Builds the SQL and the grid columns behind the five tabs of the business overview. inRange adds
 * a date range and, on the two item tabs, the payment and item-name filters, while all adds
 * nothing; both hand their conditions to statement. statement appends each tab's fixed conditions,
 * joins the lot with AND and orders by the date column, then id. title, gridName and exportName
 * read fixed arrays indexed by the tab's integer value. columns gives each tab's grid columns, and
 * the two item tabs share their first nineteen.
 */
#include "reports/overviewrows.h"

#include "platform/db/sqlvalues.h"

namespace {

using K = GridColumn::Kind;
using F = GridColumn::Footer;

// Every column made here is centred. field, title and footerText are read as UTF-8 so the Chinese
// literals arrive intact. footerText defaults to empty and is filled in the lists below only where
// the footer is F::Text.
GridColumn column(const char* field, const char* title, K kind = K::Text, F footer = F::None,
                  const char* footerText = "") {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.title = QString::fromUtf8(title);
    c.kind = kind;
    c.footer = footer;
    c.footerText = QString::fromUtf8(footerText);
    c.centred = true;
    return c;
}

// The first nineteen columns of both item tabs.
QList<GridColumn> itemColumns() {
    // The field is the stored column and the title is the heading, which differ where the shop's
    // wording differs (field 收衣单号 is titled 收件单号). 备注 carries the footer label; 数量 and 总价格 carry
    // the sums.
    return {
        column("付款情况", "付款情况"),
        column("收衣单号", "收件单号"),
        column("流水号", "流水号"),
        column("会员卡号", "会员卡号"),
        column("顾客姓名", "顾客姓名"),
        column("联系电话", "联系电话"),
        column("服装类型", "物品名称"),
        column("品牌", "品牌"),
        column("服装颜色", "颜色"),
        column("服务项目", "服务项目"),
        column("附件", "附件"),
        column("备注", "备注(瑕疵)", K::Text, F::Text, "合计数量/价格"),
        column("折前价格", "折前价格", K::Number),
        column("折扣", "折扣", K::Number),
        column("价格", "折后价格", K::Number),
        column("数量", "数量", K::Number, F::Sum),
        column("总价格", "总价格", K::Number, F::Sum),
        column("付款卡号", "付款卡号"),
        column("付款姓名", "付款姓名"),
    };
}

// 会员卡号 labels the footer's count, which 姓名 fills. 时间 labels the amounts summed under 充值金额 and
// 实收金额.
QList<GridColumn> creditColumns() {
    return {
        column("会员卡号", "会员卡号", K::Text, F::Text, "合计次数"),
        column("姓名", "姓名", K::Text, F::Count),
        column("日期", "日期"),
        column("时间", "时间", K::Text, F::Text, "合计金额"),
        column("充值金额", "充值金额", K::Number, F::Sum),
        column("实收金额", "实收金额", K::Number, F::Sum),
        column("经手人", "经手人"),
        column("备注", "备注"),
    };
}

// Bound against 撤单标志 on both item tabs, so cancelled items never appear on either.
const QString kNotCancelled = QStringLiteral("否");

// Used both as the column inRange ranges over and as the first sort key. Items received are dated
// by receipt, items handed back by return, and the three record tables by 日期.
QString dateColumn(OverviewRows::Tab tab) {
    switch (tab) {
        case OverviewRows::Tab::Received:
            return QStringLiteral("收衣日期");
        case OverviewRows::Tab::Returned:
            return QStringLiteral("取衣日期");
        default:
            return QStringLiteral("日期");
    }
}

// The tab's statement: its table, its own conditions and those given, in that order.
OverviewRows::Statement statement(OverviewRows::Tab tab, QStringList conditions,
                                  QVariantList values) {
    using Tab = OverviewRows::Tab;
    QString table;
    switch (tab) {
        case Tab::Received:
        case Tab::Returned:
            table = QStringLiteral("收衣明细");
            // The few items still in the shop are found by their state; the items handed
            // back in a range by their return date. The other conditions stay off their indexes
            // ("+"), which would walk every item ever received.
            {
                // True only for Returned with conditions given, which means a call from inRange,
                // since that always adds the date condition. all(Returned) passes none, so 取走
                // keeps its index; inRange(Returned, …) disables it, and the return-date range
                // leads instead.
                const bool byReturnDate = tab == Tab::Returned && !conditions.isEmpty();
                conditions << (byReturnDate ? QStringLiteral("+\"取走\" = ?")
                                            : QStringLiteral("\"取走\" = ?"))
                           << QStringLiteral("+\"撤单标志\" = ?");
            }
            // The placeholder values are appended after the caller's values, matching the order
            // the conditions were appended in: 取走 is yes for Returned and no for Received, then
            // 撤单标志 is "否".
            values << SqlValues::yesNo(tab == Tab::Returned) << kNotCancelled;
            break;
        case Tab::NewCards:
        case Tab::OldCards:
            table = QStringLiteral("充值记录");
            conditions << QStringLiteral("\"新卡\" = ?");
            // One table holds both credit tabs, told apart by 新卡: yes for NewCards, no for
            // OldCards.
            values << SqlValues::yesNo(tab == Tab::NewCards);
            break;
        case Tab::GoodsSales:
            // Goods sales have no fixed condition, so all(GoodsSales) yields a bare SELECT with no
            // WHERE.
            table = QStringLiteral("商品销售记录");
            break;
    }
    QString select = QStringLiteral("SELECT * FROM \"%1\"").arg(table);
    // WHERE is written only when some condition exists.
    if (!conditions.isEmpty())
        select += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The id keeps the rows of one day in the order they were written.
    return {select, values, {dateColumn(tab), QStringLiteral("id")}};
}

}  // namespace

// The date condition always comes first, with its two placeholders bound inclusively to from and
// to. Only Received disables its date index with "+", because its rows are found by their 取走
// state. Returned and the record tables search by date.
OverviewRows::Statement OverviewRows::inRange(Tab tab, const QDate& from, const QDate& to,
                                              const Filter& filter) {
    QStringList conditions{
        QStringLiteral("%1\"%2\" BETWEEN ? AND ?")
            .arg(tab == Tab::Received ? QStringLiteral("+") : QString(), dateColumn(tab))};
    QVariantList values{SqlValues::date(from), SqlValues::date(to)};
    if (tab == Tab::Received || tab == Tab::Returned) {
        // The filters narrow what the state or the return date found ("+": their own
        // indexes would walk every item paid, or every item of that name).
        if (filter.payment == 1 || filter.payment == 2) {
            conditions << QStringLiteral("+\"付款情况\" = ?");
            values << (filter.payment == 1 ? QStringLiteral("未付款") : QStringLiteral("已付款"));
        }
        // An empty typed name is a name like any other: it lists the items without one.
        const QString typed = filter.itemName.trimmed();
        // Only a name different from allItemNames() narrows the rows. That value itself lists
        // every item name.
        if (typed != allItemNames()) {
            conditions << QStringLiteral("+\"服装类型\" = ?");
            values << typed;
        }
    }
    // statement appends its own conditions and values after these, so each placeholder still meets
    // its value.
    return statement(tab, conditions, values);
}

// With no range or filters, only the tab's fixed conditions remain.
OverviewRows::Statement OverviewRows::all(Tab tab) { return statement(tab, {}, {}); }

QString OverviewRows::title(Tab tab) {
    // The array is indexed by the tab's integer value, so its entries must follow the order of the
    // Tab enumerators. The same holds for the two arrays below.
    static const char* const titles[] = {"收件", "付件", "新卡充值", "旧卡充值", "商品销售"};
    return QString::fromUtf8(titles[static_cast<int>(tab)]);
}

QString OverviewRows::gridName(Tab tab) {
    static const char* const names[] = {"DBGridEh1", "DBGridEh2", "DBGridEh3", "DBGridEh5",
                                        "DBGridEh4"};
    return QString::fromLatin1(names[static_cast<int>(tab)]);
}

QString OverviewRows::exportName(Tab tab) {
    static const char* const names[] = {"收件业务一览", "付件业务一览", "新卡充值业务一览",
                                        "旧卡充值业务一览", "商品销售业务一览"};
    return QString::fromUtf8(names[static_cast<int>(tab)]);
}

// Each item tab follows the shared nineteen with its own date, time and staff columns. Returned
// also keeps the receiving clerk.
QList<GridColumn> OverviewRows::columns(Tab tab) {
    switch (tab) {
        case Tab::Received:
            return itemColumns() +
                   QList<GridColumn>{
                       column("收衣日期", "收件日期"),     column("备注4", "本次消费"),
                       column("备注5", "卡内余额"),        column("收衣时间", "收件时间"),
                       column("收衣经手人", "收件经手人"), column("业务员", "业务员"),
                       column("备注1", "录入时间"),
                   };
        case Tab::Returned:
            return itemColumns() +
                   QList<GridColumn>{
                       column("取衣日期", "付件日期"),     column("备注4", "本次消费"),
                       column("备注5", "卡内余额"),        column("取衣时间", "付件时间"),
                       column("取衣经手人", "付件经手人"), column("收衣经手人", "收件经手人"),
                       column("业务员", "业务员"),         column("备注1", "录入时间"),
                   };
        case Tab::NewCards:
        case Tab::OldCards:
            return creditColumns();
        case Tab::GoodsSales: {
            // 付款方式 is read with the row but hidden from view.
            GridColumn payment = column("付款方式", "付款方式");
            payment.hidden = true;
            return {
                column("会员卡号", "会员卡号"),
                column("会员姓名", "顾客姓名"),
                column("商品编号", "商品编号(条形码)"),
                column("商品名称", "商品名称", K::Text, F::Text, "合计"),
                column("单位", "单位"),
                column("进价", "进价", K::Number),
                column("售价", "售价", K::Number),
                column("数量", "数量", K::Number, F::Sum),
                column("总进价", "总进价", K::Number, F::Sum),
                column("总售价", "总售价", K::Number, F::Sum),
                column("折扣", "折扣"),
                column("折后金额", "折后金额", K::Number, F::Sum),
                column("业务员", "业务员"),
                column("日期", "日期"),
                column("时间", "时间"),
                column("经手人", "经手人"),
                payment,
                column("备注3", "录入时间"),
            };
        }
    }
    // Reached only for a value outside the enumerators; it yields no columns.
    return {};
}
