#include "orders/cancellation/tagchange.h"

#include "orders/cancellation/openitem.h"
#include "platform/db/connection.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/tags/tagtransitions.h"

namespace {

bool hasRow(const std::optional<TagChange::Row>& selected) {
    return selected && !selected->id.trimmed().isEmpty();
}

}  // namespace

QString TagChange::emptyPoolText() {
    return QStringLiteral("您还没有设置“牌号”，请点“系统设置”→“牌号管理”来设置牌号！");
}

QString TagChange::noSelectionText() {
    return QStringLiteral("请选中要操作的记录，然后按提示操作！");
}

QString TagChange::inputLabel() { return QStringLiteral("请输入牌号") + QString(10, u' '); }

template <class Carried>
TagChange::Result TagChange::concluded(const Carried& carried) {
    if (const Plan* plan = std::get_if<Plan>(&carried)) return {Outcome{}, plan->tag};
    return {std::get<Outcome>(carried), {}};
}

TagChange::Result TagChange::choose(const std::optional<Row>& selected, const TagPicker& pick) {
    return concluded(CommandRunner::perform(context_, *this, selected, pick));
}

TagChange::Result TagChange::type(const std::optional<Row>& selected) {
    return concluded(CommandRunner::perform(context_, *this, selected));
}

std::variant<TagChange::Plan, Outcome> TagChange::prepare(const std::optional<Row>& selected,
                                                          const TagPicker& pick) {
    if (!context_.db.scalar(QStringLiteral("SELECT 1 FROM \"鞋牌\" LIMIT 1")).isValid())
        return Refusal{kNoticeCaption, emptyPoolText(), Prompt::Icon::Error};
    // Closing the picker without a pick leaves the item and its tag as they are.
    const QString tag = pick().trimmed();
    if (tag.isEmpty()) return Outcome::cancelled();
    if (!hasRow(selected)) return Refusal{kNoticeCaption, noSelectionText()};
    return Plan{selected->id.trimmed(), tag, QStringLiteral("牌号选择或修改成功！")};
}

std::variant<TagChange::Plan, Outcome> TagChange::prepare(const std::optional<Row>& selected) {
    if (!hasRow(selected)) return Refusal{kNoticeCaption, noSelectionText()};
    // Cancel gives the prefilled tag back, which is then taken like a typed one.
    // Taken trimmed, as the tag pool and the return desk's search know it.
    const QString tag =
        context_.prompt.input(QStringLiteral("请输入"), inputLabel(), selected->tag.trimmed())
            .trimmed();
    if (tag.isEmpty()) return Outcome::cancelled();
    return Plan{selected->id.trimmed(), tag,
                QStringLiteral("直接增加到已经存放物品的牌号上成功！")};
}

std::optional<Refusal> TagChange::apply(Tx& tx, const Plan& plan) {
    // The tag the item hangs on now, which may differ from what a stale list shows.
    const std::optional<OpenItem> item = OpenItem::read(tx.connection(), plan.id);
    if (!item) return OpenItem::changedSinceListed(plan.id);
    TagTransitions::release(tx, item->tag, TagTransitions::Leaving::StillOpen);
    // A tag outside the pool changes no tag row and still goes onto the item.
    tx.update(QStringLiteral("鞋牌"), {{QStringLiteral("状态1"), 1}, {QStringLiteral("状态2"), 1}},
              QStringLiteral("\"鞋牌\" = ?"), {plan.tag});
    const int changed = tx.update(QStringLiteral("收衣明细"), {{QStringLiteral("衣架"), plan.tag}},
                                  OpenItem::stillOpenCondition(), {plan.id});
    if (changed != 1) return OpenItem::changedSinceListed(plan.id);
    return std::nullopt;
}

void TagChange::finish(const Plan& plan) const {
    context_.prompt.message(kNoticeCaption, plan.doneText, Prompt::Icon::Information);
}
