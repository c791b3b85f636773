/*
 * Builds the member file's statements from one fixed SELECT: either every row, or one column
 * filtered through SqlConditions. The grid adds the order.
 */
#include "members/records/memberlist.h"

#include <stdexcept>

#include "platform/db/sqlconditions.h"
#include "platform/db/sqlidentifier.h"

namespace {

const QString kSelect = QStringLiteral(
    "SELECT \"id\", \"会员卡号\", \"会员姓名\", \"身份证号\", \"联系电话\", \"地址\", "
    "\"会员类型\", \"折扣\", \"起用日期\", \"卡内金额\", \"积分\", \"介绍人\" FROM \"会员信息\"");

}  // namespace

QStringList MemberList::filterFields() {
    return {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
            QStringLiteral("地址"), QStringLiteral("联系电话")};
}

QStringList MemberList::defaultOrder() {
    return {QStringLiteral("起用日期"), QStringLiteral("会员卡号")};
}

SqlStatement MemberList::all() { return {kSelect, {}}; }

SqlStatement MemberList::filtered(const QString& field, const QString& text) {
    // The column name goes into the SQL as a quoted identifier, so any name outside the fixed list
    // throws before it is quoted.
    if (!filterFields().contains(field))
        throw std::invalid_argument("member filter on a column off the list");
    return SqlConditions().contains(quoteIdentifier(field), text).on(kSelect);
}
