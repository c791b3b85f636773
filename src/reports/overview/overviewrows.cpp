#include "reports/overview/overviewrows.h"

#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlvalues.h"
#include "reports/records/itemrows.h"

namespace {

using K = GridColumn::Kind;
using F = GridColumn::Footer;

// The first nineteen columns of both item tabs.
QList<GridColumn> itemColumns() {
    return ItemRows::columns({"付款情况", "收衣单号", "流水号", "会员卡号", "顾客姓名", "联系电话",
                              "服装类型", "品牌", "服装颜色", "服务项目", "附件", "备注",
                              "折前价格", "折扣", "价格", "数量", "总价格", "付款卡号",
                              "付款姓名"});
}

QList<GridColumn> creditColumns() {
    return {
        GridColumn::centredColumn("会员卡号", "会员卡号", K::Text, F::Text, "合计次数"),
        GridColumn::centredColumn("姓名", "姓名", K::Text, F::Count),
        GridColumn::centredColumn("日期", "日期"),
        GridColumn::centredColumn("时间", "时间", K::Text, F::Text, "合计金额"),
        GridColumn::centredColumn("充值金额", "充值金额", K::Number, F::Sum),
        GridColumn::centredColumn("实收金额", "实收金额", K::Number, F::Sum),
        GridColumn::centredColumn("经手人", "经手人"),
        GridColumn::centredColumn("备注", "备注"),
    };
}

const QString kNotCancelled = QStringLiteral("否");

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
OverviewRows::Statement statement(OverviewRows::Tab tab, SqlConditions where) {
    using Tab = OverviewRows::Tab;
    QString table;
    switch (tab) {
        case Tab::Received:
        case Tab::Returned:
            table = QStringLiteral("收衣明细");
            // The few items still in the shop are found by their state; the items handed
            // back by their return date, which also gives their order, so that the first
            // page of every item ever handed back comes without sorting them all. The
            // other conditions stay off their indexes ("+"), which would walk every item
            // ever received.
            {
                const bool byReturnDate = tab == Tab::Returned;
                where.add(
                    byReturnDate ? QStringLiteral("+\"取走\" = ?") : QStringLiteral("\"取走\" = ?"),
                    {SqlValues::yesNo(tab == Tab::Returned)});
                where.add(QStringLiteral("+\"撤单标志\" = ?"), {kNotCancelled});
            }
            break;
        case Tab::NewCards:
        case Tab::OldCards:
            table = QStringLiteral("充值记录");
            where.equals(QStringLiteral("\"新卡\""), SqlValues::yesNo(tab == Tab::NewCards));
            break;
        case Tab::GoodsSales:
            table = QStringLiteral("商品销售记录");
            break;
    }
    // The id keeps the rows of one day in the order they were written.
    return {where.on(QStringLiteral("SELECT * FROM \"%1\"").arg(table)),
            {dateColumn(tab), QStringLiteral("id")}};
}

}  // namespace

OverviewRows::Statement OverviewRows::inRange(Tab tab, const QDate& from, const QDate& to,
                                              const Filter& filter) {
    SqlConditions where;
    where.period(QStringLiteral("%1\"%2\"")
                     .arg(tab == Tab::Received ? QStringLiteral("+") : QString(), dateColumn(tab)),
                 ReportPeriod::between(from, to));
    if (tab == Tab::Received || tab == Tab::Returned) {
        // The filters narrow what the state or the return date found ("+": their own
        // indexes would walk every item paid, or every item of that name).
        if (filter.payment == 1 || filter.payment == 2) {
            where.add(QStringLiteral("+\"付款情况\" = ?"),
                      {filter.payment == 1 ? QStringLiteral("未付款") : QStringLiteral("已付款")});
        }
        // An empty typed name is a name like any other: it lists the items without one.
        const QString typed = filter.itemName.trimmed();
        if (typed != allItemNames()) {
            where.add(QStringLiteral("+\"服装类型\" = ?"), {typed});
        }
    }
    return statement(tab, where);
}

OverviewRows::Statement OverviewRows::all(Tab tab) { return statement(tab, {}); }

QString OverviewRows::title(Tab tab) {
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

QList<GridColumn> OverviewRows::columns(Tab tab) {
    switch (tab) {
        case Tab::Received:
            return itemColumns() + ItemRows::columns({"收衣日期", "备注4", "备注5", "收衣时间",
                                                      "收衣经手人", "业务员", "备注1"});
        case Tab::Returned:
            return itemColumns() +
                   ItemRows::columns({"取衣日期", "备注4", "备注5", "取衣时间", "取衣经手人",
                                      "收衣经手人", "业务员", "备注1"});
        case Tab::NewCards:
        case Tab::OldCards:
            return creditColumns();
        case Tab::GoodsSales: {
            GridColumn payment = GridColumn::centredColumn("付款方式", "付款方式");
            payment.hidden = true;
            return {
                GridColumn::centredColumn("会员卡号", "会员卡号"),
                GridColumn::centredColumn("会员姓名", "顾客姓名"),
                GridColumn::centredColumn("商品编号", "商品编号(条形码)"),
                GridColumn::centredColumn("商品名称", "商品名称", K::Text, F::Text, "合计"),
                GridColumn::centredColumn("单位", "单位"),
                GridColumn::centredColumn("进价", "进价", K::Number),
                GridColumn::centredColumn("售价", "售价", K::Number),
                GridColumn::centredColumn("数量", "数量", K::Number, F::Sum),
                GridColumn::centredColumn("总进价", "总进价", K::Number, F::Sum),
                GridColumn::centredColumn("总售价", "总售价", K::Number, F::Sum),
                GridColumn::centredColumn("折扣", "折扣"),
                GridColumn::centredColumn("折后金额", "折后金额", K::Number, F::Sum),
                GridColumn::centredColumn("业务员", "业务员"),
                GridColumn::centredColumn("日期", "日期"),
                GridColumn::centredColumn("时间", "时间"),
                GridColumn::centredColumn("经手人", "经手人"),
                payment,
                GridColumn::centredColumn("备注3", "录入时间"),
            };
        }
    }
    return {};
}
