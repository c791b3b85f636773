/*
 * Holds the fixed table pairing each rights check box with the operator table column it sets, its
 * object name and its two captions. RightsBoxes builds its boxes from this table and OperatorStore
 * writes only its columns, so columns() and all(), derived from the same entries, decide which
 * columns the forms touch.
 */
#include "shell/operators/operatorrights.h"

namespace {

// The object name is CheckBox followed by the box number, not the column; the list caption falls
// back to the editor caption when none is given, as for every entry but column 24.
OperatorRights::Box box(int column, int boxNumber, const QString& caption,
                        const QString& listCaption = {}) {
    return {column, QStringLiteral("CheckBox%1").arg(boxNumber), caption,
            listCaption.isEmpty() ? caption : listCaption};
}

}  // namespace

// A function-local static, built once on first call and returned by reference, so every caller
// sees the same entries in the same order.
const QList<OperatorRights::Box>& OperatorRights::boxes() {
    // Columns 27 to 29 carry the boxes 8, 27 and 28: the box numbers are not the
    // column numbers there, and there is no box 29.
    static const QList<Box> all = {
        box(1, 1, QStringLiteral("基础信息设置")),
        box(2, 2, QStringLiteral("操作人员及权限设置")),
        box(3, 3, QStringLiteral("小票打印及店铺名称设置")),
        box(4, 4, QStringLiteral("数据备份")),
        box(5, 5, QStringLiteral("欠款统一结账")),
        box(6, 6, QStringLiteral("单个会员发送特殊短信")),
        box(7, 7, QStringLiteral("送工厂处理/返回")),
        box(9, 9, QStringLiteral("新增会员")),
        box(10, 10, QStringLiteral("会员档案管理")),
        box(11, 11, QStringLiteral("会员充值")),
        box(12, 12, QStringLiteral("会员卡挂失/换卡")),
        box(13, 13, QStringLiteral("会员积分兑换")),
        box(14, 14, QStringLiteral("会员密码修改")),
        box(15, 15, QStringLiteral("收件")),
        box(16, 16, QStringLiteral("付件(修改牌号)")),
        box(17, 17, QStringLiteral("操作人员收款报表/结账单")),
        box(18, 18, QStringLiteral("商品入库记录查询")),
        box(19, 19, QStringLiteral("会员充值历史记录")),
        box(20, 20, QStringLiteral("会员卡刷卡记录")),
        box(21, 21, QStringLiteral("顾客收/付件消费记录查询")),
        box(22, 22, QStringLiteral("顾客撤单历史记录")),
        box(23, 23, QStringLiteral("日常收入/支出管理")),
        box(24, 24, QStringLiteral("日常收入/支出报表"), QStringLiteral("日常收入支出报表")),
        box(25, 25, QStringLiteral("会员卡挂失/换卡历史记录")),
        box(26, 26, QStringLiteral("业务一览")),
        box(27, 8, QStringLiteral("牌号管理")),
        box(28, 27, QStringLiteral("业务员档案设置")),
        box(29, 28, QStringLiteral("业务员业绩汇总")),
        box(30, 30, QStringLiteral("会员积分增减历史记录")),
        box(31, 31, QStringLiteral("商品销售")),
        box(32, 32, QStringLiteral("商品库存管理")),
        box(33, 33, QStringLiteral("商品销售记录查询")),
        box(34, 34, QStringLiteral("会员类型设置")),
    };
    return all;
}

QList<int> OperatorRights::columns() {
    QList<int> result;
    // Keeps the table's order, so the result runs 1 to 7 and then 9 to 34, with 8 absent.
    for (const Box& b : boxes()) result << b.column;
    return result;
}

QSet<int> OperatorRights::all() {
    const QList<int> list = columns();
    // A set of the same columns for quick membership tests.
    return QSet<int>(list.cbegin(), list.cend());
}
