#include "reports/records/recordsearch.h"

#include "platform/db/reportperiod.h"
#include "platform/db/sqlconditions.h"
#include "platform/db/sqlvalues.h"

QStringList RecordSearch::switchedColumns() {
    return {QStringLiteral("衣架"), QStringLiteral("取衣日期"), QStringLiteral("取衣时间"),
            QStringLiteral("取衣经手人")};
}

QString RecordSearch::trimmedBox(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32) ++start;
    while (end > start && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(start, end - start);
}

namespace {

ItemRows::Statement select(const QString& dates, const QVariantList& dateValues,
                           const QString& conditions, const QVariantList& values) {
    return {{QStringLiteral("SELECT * FROM \"收衣明细\" WHERE ") + dates +
                 (dates.isEmpty() ? QString() : QStringLiteral(" AND ")) + conditions,
             dateValues + values},
            {}};
}

// The conditions within the criteria's dates. Either date is two SELECTs, each read in
// the grid's order through its own date index and merged: the items received in the
// range, and the items returned in it that were received outside it (so before it, as a
// rule), which one OR over both dates would read and sort together in full.
ItemRows::Statement datedStatement(const RecordSearch::Criteria& criteria,
                                   const QString& conditions, const QVariantList& values) {
    using DateMode = RecordSearch::DateMode;
    const ReportPeriod period{criteria.allDates, criteria.from, criteria.to};
    if (period.allDates) return select({}, {}, conditions, values);
    const QVariantList dates = period.values();
    const QString received = period.condition(QStringLiteral("\"收衣日期\""));
    const QString returned = period.condition(QStringLiteral("\"取衣日期\""));
    switch (criteria.dateMode) {
        case DateMode::Received:
            return select(received, dates, conditions, values);
        case DateMode::Returned:
            return select(returned, dates, conditions, values);
        case DateMode::Either:
            break;
    }
    const ItemRows::Statement returnedOnly =
        select(returned + QStringLiteral(" AND NOT coalesce(") + received + QStringLiteral(", 0)"),
               dates + dates, conditions, values);
    const ItemRows::Statement receivedIn = select(received, dates, conditions, values);
    return {{returnedOnly.sql + QStringLiteral(" UNION ALL ") + receivedIn.sql,
             returnedOnly.values + receivedIn.values},
            {}};
}

}  // namespace

RecordSearch::Plan RecordSearch::plan(const Criteria& criteria) {
    Plan plan;
    if (criteria.taken == 1)
        plan.hiddenColumns = {QStringLiteral("取衣日期"), QStringLiteral("取衣时间"),
                              QStringLiteral("取衣经手人")};
    else if (criteria.taken == 2)
        plan.hiddenColumns = {QStringLiteral("衣架")};
    plan.paymentState =
        criteria.paymentMethod == 1 || criteria.paymentMethod == 2 ? 2 : criteria.paymentState;

    // The dates lead each SELECT; the other conditions follow in every one.
    SqlConditions where;
    // A box counts unless it shows its first entry, so a typed text counts too.
    const QString service = trimmedBox(criteria.service);
    if (service != firstService()) where.equals(QStringLiteral("\"服务项目\""), service);
    const QString itemName = trimmedBox(criteria.itemName);
    if (itemName != firstItemName()) where.equals(QStringLiteral("\"服装类型\""), itemName);
    if (criteria.taken == 1 || criteria.taken == 2)
        where.equals(QStringLiteral("\"取走\""), SqlValues::yesNo(criteria.taken == 2));
    if (plan.paymentState == 1 || plan.paymentState == 2)
        where.equals(QStringLiteral("\"付款情况\""),
                     plan.paymentState == 1 ? QStringLiteral("未付款") : QStringLiteral("已付款"));
    if (criteria.customerKind == 1 || criteria.customerKind == 2)
        where.equals(QStringLiteral("\"顾客类型\""),
                     criteria.customerKind == 1 ? QStringLiteral("散客") : QStringLiteral("会员"));
    // The scope's index reads the items in receiving-date order; a return-date range, a
    // service or an item name has an index of its own that finds far fewer rows, so the
    // scope is then kept off its index ("+").
    const bool narrowerIndex = (!criteria.allDates && criteria.dateMode != DateMode::Received) ||
                               service != firstService() || itemName != firstItemName();
    where.add((narrowerIndex ? QStringLiteral("+") : QString()) + ItemRows::scopeCondition(),
              {ItemRows::scopeValue(ItemRows::Scope::NotCancelled)});
    if (criteria.paymentMethod == 1)
        where.equals(QStringLiteral("\"付款卡号\""), QStringLiteral("现金"));
    else if (criteria.paymentMethod == 2)
        where.add(QStringLiteral("\"付款卡号\" <> ?"), {QStringLiteral("现金")});
    plan.statement = datedStatement(criteria, where.joined(), where.values());
    return plan;
}
