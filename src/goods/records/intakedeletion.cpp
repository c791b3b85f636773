/*
 * Deletes a stock intake as a CommandRunner command. prepare answers cancelled when there is no
 * row or passes on the guard's stop, apply reverses the intake on the transaction, and finish
 * shows the success box. apply reads the row again by id, so an intake already deleted is refused
 * instead of being reversed twice.
 */
#include "goods/records/intakedeletion.h"

#include <QSqlQuery>

#include "goods/deletionguard.h"
#include "goods/records/recordnumber.h"
#include "goods/stock/goodsstock.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

Outcome IntakeDeletion::run(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

std::variant<IntakeDeletion::Plan, Outcome> IntakeDeletion::prepare(
    std::optional<qint64> id) const {
    // No current row: nothing to delete, and nothing to ask or say.
    if (!id) return Outcome::cancelled();
    if (std::optional<Outcome> refused = DeletionGuard::check(
            context_, DeletionGuard::Kind::HistoryRecord, QStringLiteral("该条商品入库历史记录")))
        return *refused;
    return Plan{*id};
}

std::optional<Refusal> IntakeDeletion::apply(Tx& tx, const Plan& plan) {
    QSqlQuery intake = tx.exec(
        QStringLiteral("SELECT \"商品编号\", \"数量\" FROM \"商品入库记录\" WHERE \"id\" = ?"),
        {plan.id});
    if (!intake.next())
        return Refusal{kNoticeCaption,
                       QStringLiteral("该条商品入库记录已经不存在（可能已经删除），"
                                      "没有进行任何修改！"),
                       Prompt::Icon::Error};
    const QString code = intake.value(0).toString();
    // A quantity that is not a number refuses before any write and quotes the stored text.
    const std::optional<double> quantity = recordNumber(intake.value(1));
    if (!quantity)
        return Refusal{kNoticeCaption,
                       QStringLiteral("该条商品入库记录的数量“%1”不是有效的数字，"
                                      "没有进行任何修改！")
                           .arg(intake.value(1).toString()),
                       Prompt::Icon::Error};
    // The result set is closed before the stock update and the delete run on the same transaction.
    intake.finish();
    // The quantity is subtracted, so an intake of 5 lowers the stock by 5, even below zero.
    GoodsStock::adjust(tx, code, -*quantity);
    tx.exec(QStringLiteral("DELETE FROM \"商品入库记录\" WHERE \"id\" = ?"), {plan.id});
    return std::nullopt;
}

void IntakeDeletion::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption,
                            QStringLiteral("商品入库记录删除成功！该商品库存相应改动成功！"),
                            Prompt::Icon::Information);
}
