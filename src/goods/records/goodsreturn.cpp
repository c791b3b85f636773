/*
 * Runs the goods return as a CommandRunner command: run hands the object to conclude, which uses
 * prepare for the guard, apply for the writes on the transaction and finish for the success box.
 * prepare fixes the time and operator once, so every journal row of one return carries the same
 * moment. apply refuses before writing when the sold line is gone or holds a value that is not a
 * number.
 */
#include "goods/records/goodsreturn.h"

#include <QSqlQuery>

#include "goods/deletionguard.h"
#include "goods/records/recordnumber.h"
#include "goods/stock/goodsstock.h"
#include "members/cards/memberwrites.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {

const QString kMember = QStringLiteral("会员");
const QString kReturned = QStringLiteral(
    "商品销售记录删除成功！会员的钱已经回到会员卡里，散客的钱已经从收款记录里扣除！");

// Every refusal here ends with 没有进行任何修改, telling the operator that nothing was changed.
Refusal unchanged(const QString& why) {
    return Refusal{kNoticeCaption, why + QStringLiteral("没有进行任何修改！"), Prompt::Icon::Error};
}

}  // namespace

Outcome GoodsReturn::run(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

std::variant<GoodsReturn::Plan, Outcome> GoodsReturn::prepare(std::optional<qint64> id) const {
    // No current row: nothing to return, and nothing to ask or say.
    if (!id) return Outcome::cancelled();
    if (std::optional<Outcome> refused = DeletionGuard::check(
            context_, DeletionGuard::Kind::HistoryRecord, QStringLiteral("该条商品销售历史记录")))
        return *refused;
    return Plan{*id, context_.clock.now(), context_.session.operatorCode()};
}

std::optional<Refusal> GoodsReturn::apply(Tx& tx, Plan& plan) {
    // Read again here, so that a line returned meanwhile is never returned twice.
    QSqlQuery line = tx.exec(
        QStringLiteral("SELECT \"商品编号\", \"数量\", \"付款方式\", \"折后金额\", \"备注1\", "
                       "\"会员卡号\", \"会员姓名\", \"日期\", \"时间\", \"经手人\" "
                       "FROM \"商品销售记录\" WHERE \"id\" = ?"),
        {plan.id});
    if (!line.next())
        return unchanged(QStringLiteral("该条商品销售记录已经不存在（可能已经退货），"));
    const QString code = line.value(0).toString();
    const std::optional<double> quantity = recordNumber(line.value(1));
    // The payment method picks the branch: only the exact text 会员 marks a member's line.
    const bool member = line.value(2).toString() == kMember;
    const std::optional<double> amount = recordNumber(line.value(3));
    // The points the sale earned are read from 备注1, and only a member line needs them to be a
    // number.
    const std::optional<double> points = recordNumber(line.value(4));
    const QString card = line.value(5).toString();
    const QString name = line.value(6).toString();
    const QDate saleDate = SqlValues::toDate(line.value(7));
    const QTime saleTime = SqlValues::toTime(line.value(8));
    const QString saleOperator = line.value(9).toString();
    const auto notANumber = [&line](const char* label, int column) {
        return unchanged(QStringLiteral("该条商品销售记录的%1“%2”不是有效的数字，")
                             .arg(QString::fromUtf8(label), line.value(column).toString()));
    };
    // These checks run before any write. For example, a quantity stored as "abc" refuses with
    // 数量“abc” and leaves stock, card and journals as they were.
    if (!quantity) return notANumber("数量", 1);
    if (!amount) return notANumber("折后金额", 3);
    if (member && !points) return notANumber("积分", 4);
    // The read is finished so its result set is released before later statements run on the same
    // transaction.
    line.finish();

    // Goods no longer listed are still returned: the count of rows is not checked.
    GoodsStock::adjust(tx, code, *quantity);
    MemberWrites writes(tx);
    const QDate today = plan.now.date();
    const QTime now = plan.now.time();
    plan.member = member;
    if (member) {
        // A member whose row is gone cannot be refunded, so the return is refused and the card
        // number is quoted.
        if (tx.scalar(QStringLiteral("SELECT count(*) FROM \"会员信息\" WHERE \"会员卡号\" = ?"),
                      {card})
                .toInt() == 0)
            return unchanged(
                QStringLiteral("会员卡号“%1”的会员已经不存在，无法退回卡内金额和积分，").arg(card));
        // The amount goes onto the balance and the points come off. A line of 30.0 with 15 points
        // adds 30.0 and subtracts 15.
        writes.addToBalanceAndPoints(card, *amount, -*points);
        MemberWrites::RechargeEntry recharge;
        recharge.card = card;
        recharge.name = name;
        recharge.date = today;
        recharge.time = now;
        recharge.amount = *amount;
        recharge.received = *amount;
        recharge.operatorCode = plan.operatorCode;
        recharge.salesperson = QStringLiteral("无");
        recharge.remark = QStringLiteral("销售退货");
        writes.writeRecharge(recharge);
        // The card-payment row is negative but keeps the original sale's date, time and operator.
        writes.writeCardPayment({QStringLiteral("商品销售删除操作"), std::nullopt, card, name,
                                 -*amount, saleDate, saleTime, saleOperator});
        writes.writePoints({card, name, -*points, QStringLiteral("商品退货"),
                            QStringLiteral("商品退货"), today, now, plan.operatorCode});
    } else {
        MemberWrites::CashEntry cash;
        // A walk-in line books a negative cash entry dated now. A 20.0 sale writes -20.0 under
        // 散客退货.
        cash.amount = -*amount;
        cash.category = QStringLiteral("散客退货");
        cash.date = today;
        cash.time = now;
        cash.operatorCode = plan.operatorCode;
        writes.writeCash(cash);
    }
    tx.exec(QStringLiteral("DELETE FROM \"商品销售记录\" WHERE \"id\" = ?"), {plan.id});
    return std::nullopt;
}

void GoodsReturn::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, kReturned, Prompt::Icon::Information);
}
