/*
 * Builds the record search's query and the columns to hide from the operator's criteria. plan()
 * turns the date range, the two boxes and the taken, payment, customer and 付款卡号 filters into "?"
 * conditions joined with AND over 收衣明细. Alongside, it fills a values list in the same order. A box
 * showing its first entry (firstService, firstItemName) adds no condition. trimmedBox cleans the
 * box text before that comparison, and switchedColumns names every column that plan() may hide.
 */
#include "reports/recordsearch.h"

#include "platform/db/sqlvalues.h"

// These are the columns that plan() hides: taken 1 hides the three 取衣 columns and taken 2 hides
// 衣架.
QStringList RecordSearch::switchedColumns() {
    return {QStringLiteral("衣架"), QStringLiteral("取衣日期"), QStringLiteral("取衣时间"),
            QStringLiteral("取衣经手人")};
}

// Strips every character with code 32 or below from both ends, controls as well as spaces, and
// keeps anything above. For example, "\t衬衫 " gives "衬衫", and an all-blank text gives an empty
// string.
QString RecordSearch::trimmedBox(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32) ++start;
    while (end > start && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(start, end - start);
}

RecordSearch::Plan RecordSearch::plan(const Criteria& criteria) {
    Plan plan;
    // Taken 1 filters 取走 to the "no" value, so the pick-up columns mean nothing and are hidden.
    // Taken 2 filters to "yes" and hides 衣架. Any other value hides nothing.
    if (criteria.taken == 1)
        plan.hiddenColumns = {QStringLiteral("取衣日期"), QStringLiteral("取衣时间"),
                              QStringLiteral("取衣经手人")};
    else if (criteria.taken == 2)
        plan.hiddenColumns = {QStringLiteral("衣架")};
    // A 付款卡号 filter (method 1 or 2) forces the paid state: with method 1 and state 1,
    // plan.paymentState becomes 2, so the query asks for 已付款.
    plan.paymentState =
        criteria.paymentMethod == 1 || criteria.paymentMethod == 2 ? 2 : criteria.paymentState;

    // Each "?" in conditions has its value appended at the same point, so the two lists must grow
    // in step.
    QStringList conditions;
    QVariantList values;
    // Both ends go through SqlValues::date, so BETWEEN compares the stored form and includes both
    // days.
    if (!criteria.allDates) {
        const QString from = SqlValues::date(criteria.from);
        const QString to = SqlValues::date(criteria.to);
        switch (criteria.dateMode) {
            case DateMode::Received:
                conditions << QStringLiteral("\"收衣日期\" BETWEEN ? AND ?");
                values << from << to;
                break;
            case DateMode::Returned:
                conditions << QStringLiteral("\"取衣日期\" BETWEEN ? AND ?");
                values << from << to;
                break;
            // Each BETWEEN has its own placeholders, so Either binds the pair twice, giving four
            // values.
            case DateMode::Either:
                conditions << QStringLiteral(
                    "(\"收衣日期\" BETWEEN ? AND ? OR \"取衣日期\" BETWEEN ? AND ?)");
                values << from << to << from << to;
                break;
        }
    }
    // A box counts unless it shows its first entry, so a typed text counts too.
    const QString service = trimmedBox(criteria.service);
    if (service != firstService()) {
        conditions << QStringLiteral("\"服务项目\" = ?");
        values << service;
    }
    const QString itemName = trimmedBox(criteria.itemName);
    if (itemName != firstItemName()) {
        conditions << QStringLiteral("\"服装类型\" = ?");
        values << itemName;
    }
    if (criteria.taken == 1 || criteria.taken == 2) {
        conditions << QStringLiteral("\"取走\" = ?");
        values << SqlValues::yesNo(criteria.taken == 2);
    }
    // This reads plan.paymentState, not the criteria, so the state forced above is the one
    // filtered.
    if (plan.paymentState == 1 || plan.paymentState == 2) {
        conditions << QStringLiteral("\"付款情况\" = ?");
        values << (plan.paymentState == 1 ? QStringLiteral("未付款") : QStringLiteral("已付款"));
    }
    // Kind 1 binds 散客 and 2 binds 会员; any other kind adds nothing.
    if (criteria.customerKind == 1 || criteria.customerKind == 2) {
        conditions << QStringLiteral("\"顾客类型\" = ?");
        values << (criteria.customerKind == 1 ? QStringLiteral("散客") : QStringLiteral("会员"));
    }
    // The scope's index reads the items in receiving-date order; a return-date range, a
    // service or an item name has an index of its own that finds far fewer rows, so the
    // scope is then kept off its index ("+").
    const bool narrowerIndex = (!criteria.allDates && criteria.dateMode != DateMode::Received) ||
                               service != firstService() || itemName != firstItemName();
    // The scope condition is always added, so the WHERE clause is never empty and the join always
    // has at least one term.
    conditions << (narrowerIndex ? QStringLiteral("+") : QString()) + ItemRows::scopeCondition();
    values << ItemRows::scopeValue(ItemRows::Scope::NotCancelled);
    if (criteria.paymentMethod == 1) {
        conditions << QStringLiteral("\"付款卡号\" = ?");
        values << QStringLiteral("现金");
    } else if (criteria.paymentMethod == 2) {
        // With "<>", rows whose 付款卡号 is NULL match neither method.
        conditions << QStringLiteral("\"付款卡号\" <> ?");
        values << QStringLiteral("现金");
    }
    plan.statement = {QStringLiteral("SELECT * FROM \"收衣明细\" WHERE ") +
                          conditions.join(QStringLiteral(" AND ")),
                      values,
                      {}};
    return plan;
}
