/*
 * Runs the edit dialog's save and the stock list's delete through CommandRunner::conclude, a
 * friend that reaches the private prepare, apply and finish overloads. Each prepare checks, and
 * may ask, before anything is written. It returns either a plan or an Outcome that ends the
 * command there.
 */
#include "goods/stock/goodsedit.h"

#include "goods/deletionguard.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

GoodsEdit::Result GoodsEdit::save(const GoodsEditEntry& typed) {
    // The method works on a copy, so the trimmed and defaulted texts can go back in the Result for
    // the dialog to show.
    GoodsEditEntry entry = typed;
    for (QString* text :
         {&entry.code, &entry.name, &entry.costPrice, &entry.salePrice, &entry.unit})
        *text = text->trimmed();
    // Defaulting comes after trimming, so a price of only spaces also becomes "0". For example, "
    // " trims to "", then becomes "0" and parses as 0.
    for (QString* text : {&entry.costPrice, &entry.salePrice})
        if (text->isEmpty()) *text = QStringLiteral("0");
    return {CommandRunner::conclude(context_, *this, entry), entry};
}

std::variant<GoodsEdit::EditPlan, Outcome> GoodsEdit::prepare(const GoodsEditEntry& entry) const {
    EditPlan plan{entry.code, entry.name, entry.unit};
    const std::pair<QString, double*> prices[] = {{entry.costPrice, &plan.costPrice},
                                                  {entry.salePrice, &plan.salePrice}};
    // Each price is parsed and range-checked in turn and written into the plan through its
    // pointer. The first bad one refuses the whole save before any write.
    for (const auto& [text, value] : prices) {
        const std::optional<double> parsed = DecimalText::parse(text);
        if (!parsed)
            return Refusal{applicationTitle(),
                           QStringLiteral("“%1”不是有效的价格！没有保存任何数据。").arg(text),
                           Prompt::Icon::Error};
        // A price over the money limit is refused with the limit's own reason as the message.
        if (const auto why = MoneyLimit::exceeded(*parsed))
            return Refusal{kNoticeCaption, *why, Prompt::Icon::Error};
        *value = *parsed;
    }
    return plan;
}

void GoodsEdit::apply(Tx& tx, const EditPlan& plan) {
    // An empty list hands over no code: nothing to change.
    if (plan.code.isEmpty()) return;
    writeDetails(tx, plan);
}

void GoodsEdit::writeDetails(Tx& tx, const Details& details) {
    // Marking the transaction lets the stock list hear of the change once it is committed.
    ShopEvents::markGoods(tx);
    tx.update(QStringLiteral("商品管理"),
              {{QStringLiteral("进价"), details.costPrice},
               {QStringLiteral("售价"), details.salePrice},
               {QStringLiteral("商品名称"), details.name},
               {QStringLiteral("单位"), details.unit}},
              QStringLiteral("\"商品编号\" = ?"), {details.code});
}

Outcome GoodsEdit::remove(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

std::variant<GoodsEdit::RemovePlan, Outcome> GoodsEdit::prepare(std::optional<qint64> id) const {
    const auto kind = DeletionGuard::Kind::Stock;
    // The order is the guard's own refusals, then the empty-list refusal, then the questions. A
    // refused or empty delete therefore never asks anything.
    if (std::optional<Outcome> refused = DeletionGuard::refuseOthers(context_, kind))
        return *refused;
    // An empty list: said before any question is asked.
    if (!id)
        return Refusal{applicationTitle(), QStringLiteral("商品列表中没有商品，没有删除任何商品！"),
                       Prompt::Icon::Error};
    if (std::optional<Outcome> cancelled =
            DeletionGuard::ask(context_, kind, QStringLiteral("该商品的库存")))
        return *cancelled;
    return RemovePlan{*id};
}

std::optional<Refusal> GoodsEdit::apply(Tx& tx, const RemovePlan& plan) {
    tx.exec(QStringLiteral("DELETE FROM \"商品管理\" WHERE \"id\" = ?"), {plan.id});
    // changes() counts the rows this DELETE removed. A count of 0 means no row has this id any
    // more, so the delete is refused.
    if (tx.connection().changes() != 1)
        return Refusal{applicationTitle(), QStringLiteral("该商品已不在库存中，没有删除任何商品！"),
                       Prompt::Icon::Error};
    return std::nullopt;
}

void GoodsEdit::finish(const RemovePlan&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("库存商品删除成功！"),
                            Prompt::Icon::Information);
}
