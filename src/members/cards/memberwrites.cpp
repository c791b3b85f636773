/*
 * Carries out the member-table updates and ledger inserts on the transaction the object was built
 * with. Each per-card update goes through updateOne, which throws when no row changed and
 * otherwise marks members via ShopEvents. Balance and points change by arithmetic inside the SQL.
 * The write functions insert one row each, rounding money and points with round6 first.
 */
#include "members/cards/memberwrites.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/shopevents.h"

namespace {

// An absent optional becomes a null QVariant, so the column is left null instead of holding an
// empty text.
QVariant optionalText(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

// Ledger amounts are rounded to six decimals, the same rounding the update statements apply to the
// member columns.
QVariant amount(double value) { return DecimalText::round6(value); }

}  // namespace

void MemberWrites::updateOne(const QString& sql, const QVariantList& values, const QString& card) {
    // tx_.write gives the changed-row count. A count of 0 means no member has the card, so the
    // caller's transaction gets a DbError instead of a silent no-op.
    if (tx_.write(sql, values) == 0)
        throw DbError(QStringLiteral("会员卡号“%1”不存在，没有修改任何会员。").arg(card));
    // The mark comes after the count check, so a refused card marks nothing.
    ShopEvents::markMembers(tx_);
}

void MemberWrites::addToBalance(const QString& card, double value) {
    // Example: with 卡内金额 null and value 50, the row becomes round(0 + 50, 6) = 50. A debit of
    // -12.3 on 20 leaves 7.7.
    updateOne(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = "
                             "round(coalesce(\"卡内金额\", 0) + ?, 6) WHERE \"会员卡号\" = ?"),
              {value, card}, card);
}

void MemberWrites::recharge(const QString& card, double value, const std::optional<QString>& type,
                            const std::optional<QVariant>& discount) {
    // Placeholders must be appended in the same order as the SET clauses: the balance, then the
    // type, then the discount, with the card last for the WHERE.
    QString sql = QStringLiteral(
        "UPDATE \"会员信息\" SET \"卡内金额\" = round(coalesce(\"卡内金额\", 0) + ?, 6)");
    QVariantList values{value};
    if (type) {
        sql += QStringLiteral(", \"会员类型\" = ?");
        values << *type;
    }
    // A field left out is not touched at all, rather than blanked.
    if (discount) {
        sql += QStringLiteral(", \"折扣\" = ?");
        values << *discount;
    }
    values << card;
    updateOne(sql + QStringLiteral(" WHERE \"会员卡号\" = ?"), values, card);
}

void MemberWrites::addPoints(const QString& card, double points) {
    updateOne(QStringLiteral("UPDATE \"会员信息\" SET \"积分\" = "
                             "round(coalesce(\"积分\", 0) + ?, 6) WHERE \"会员卡号\" = ?"),
              {points, card}, card);
}

void MemberWrites::addToBalanceAndPoints(const QString& card, double value, double points) {
    updateOne(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = "
                             "round(coalesce(\"卡内金额\", 0) + ?, 6), \"积分\" = "
                             "round(coalesce(\"积分\", 0) + ?, 6) WHERE \"会员卡号\" = ?"),
              {value, points, card}, card);
}

// This update bypasses updateOne, so a table with no members is not refused and simply returns 0.
int MemberWrites::addPointsToAll(double points) {
    tx_.exec(
        QStringLiteral("UPDATE \"会员信息\" SET \"积分\" = round(coalesce(\"积分\", 0) + ?, 6)"),
        {points});
    ShopEvents::markMembers(tx_);
    return tx_.connection().changes();
}

qint64 MemberWrites::writePoints(const PointsEntry& e) {
    return tx_.insert(QStringLiteral("流水记录"),
                      {{QStringLiteral("会员卡号"), e.card},
                       {QStringLiteral("会员姓名"), e.name},
                       {QStringLiteral("增减积分"), amount(e.points)},
                       {QStringLiteral("增减原因"), e.reason},
                       {QStringLiteral("备注"), e.remark},
                       {QStringLiteral("日期"), SqlValues::date(e.date)},
                       {QStringLiteral("时间"), SqlValues::time(e.time)},
                       {QStringLiteral("经手人"), e.operatorCode}});
}

// When the salesperson and remark are absent, they stay null.
qint64 MemberWrites::writeRecharge(const RechargeEntry& e) {
    return tx_.insert(QStringLiteral("充值记录"),
                      {{QStringLiteral("会员卡号"), e.card},
                       {QStringLiteral("姓名"), e.name},
                       {QStringLiteral("日期"), SqlValues::date(e.date)},
                       {QStringLiteral("时间"), SqlValues::time(e.time)},
                       {QStringLiteral("充值金额"), amount(e.amount)},
                       {QStringLiteral("实收金额"), amount(e.received)},
                       {QStringLiteral("经手人"), e.operatorCode},
                       {QStringLiteral("业务员"), optionalText(e.salesperson)},
                       {QStringLiteral("备注"), optionalText(e.remark)},
                       {QStringLiteral("新卡"), SqlValues::yesNo(e.newCard)}});
}

// The discount is rounded only when present; an absent one is stored as null, not 0.
qint64 MemberWrites::writeCash(const CashEntry& e) {
    return tx_.insert(QStringLiteral("收款记录"),
                      {{QStringLiteral("金额"), amount(e.amount)},
                       {QStringLiteral("类别"), e.category},
                       {QStringLiteral("卡号"), optionalText(e.card)},
                       {QStringLiteral("姓名"), optionalText(e.name)},
                       {QStringLiteral("优惠"), e.discount ? amount(*e.discount) : QVariant()},
                       {QStringLiteral("日期"), SqlValues::date(e.date)},
                       {QStringLiteral("时间"), SqlValues::time(e.time)},
                       {QStringLiteral("经手人"), e.operatorCode}});
}

// The date and time go to the 收衣 columns; a missing receipt number is stored as null.
qint64 MemberWrites::writeCardPayment(const CardPaymentEntry& e) {
    return tx_.insert(QStringLiteral("会员刷卡记录"),
                      {{QStringLiteral("说明"), e.description},
                       {QStringLiteral("收衣单号"), optionalText(e.receiptNumber)},
                       {QStringLiteral("会员卡号"), e.card},
                       {QStringLiteral("会员姓名"), e.name},
                       {QStringLiteral("总金额"), amount(e.amount)},
                       {QStringLiteral("收衣日期"), SqlValues::date(e.date)},
                       {QStringLiteral("收衣时间"), SqlValues::time(e.time)},
                       {QStringLiteral("收衣经手人"), e.operatorCode}});
}
