/*
 * Carries out the hand-back: run passes the command to CommandRunner::conclude, which, as a
 * friend, reaches the three private steps. prepare asks the operator, checks the selection and the
 * unpaid sum, and builds a Plan. It can also end early with a cancelled, refused or elsewhere
 * Outcome. apply works inside a Tx: it re-reads each item, frees its tag and marks the row taken.
 * It stops with a refusal at the first item that no longer matches the list. finish only announces
 * success.
 */
#include "orders/returns/returnhandback.h"

#include "orders/cancellation/openitem.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/parameterdialogs.h"
#include "shell/tags/tagtransitions.h"

QString ReturnHandBack::checkQuestion() {
    return QStringLiteral("请再次核对！核对无误了吗？该操作不可恢复！请仔细核对！");
}

QString ReturnHandBack::emptySelectionText() {
    return QStringLiteral(
        "对不起！您没有选择任何要付件的物品，因此无法付件，请把要付件的物品前的勾选选中，然后进行付件操作！");
}

QString ReturnHandBack::debtPromptClosedText() {
    return QStringLiteral(
        "对不起！欠款提示界面您直接点了“退出”或者直接关闭了，因此本操作中止，请选择是否补收后点“确定”！");
}

QString ReturnHandBack::successText() { return QStringLiteral("付件成功！"); }

QString ReturnHandBack::collectFirst() { return QStringLiteral("collectFirst"); }

Outcome ReturnHandBack::run(const Request& request) {
    return CommandRunner::conclude(context_, *this, request);
}

std::variant<ReturnHandBack::Plan, Outcome> ReturnHandBack::prepare(const Request& request) const {
    // The confirmation comes first, so an empty selection is still asked about before it is
    // refused.
    if (!context_.prompt.okCancel(kNoticeCaption, checkQuestion(), Prompt::Icon::Question))
        return Outcome::cancelled();
    if (request.items.isEmpty()) return Refusal{kNoticeCaption, emptySelectionText()};

    // Only unpaid items count. For example, unpaid totals of 12.5 and 7.5 plus a paid 30 give 20,
    // whose text is not "0", so the debt prompt appears.
    double unpaid = 0;
    for (const Item& item : request.items)
        if (item.unpaid) unpaid += item.total;
    // The sum is judged by its formatted text, as ReturnItemList::unpaidTotal shows it, not by
    // comparing the double with zero.
    if (DecimalText::format(unpaid) != QStringLiteral("0")) {
        const std::optional<ParameterDialogs::DebtChoice> choice = context_.dialogs.debtPrompt();
        // A closed prompt refuses. Any choice other than Collect falls through and hands the
        // unpaid items back as they are.
        if (!choice) return Refusal{kNoticeCaption, debtPromptClosedText()};
        if (*choice == ParameterDialogs::DebtChoice::Collect)
            return Outcome::elsewhere(collectFirst());
    }

    Plan plan;
    plan.request = request;
    // An invalid, unset picker date falls back to today. The time is always the clock's, whatever
    // date was picked.
    if (!plan.request.pickupDate.isValid()) plan.request.pickupDate = context_.clock.now().date();
    plan.time = context_.clock.now().time();
    plan.operatorCode = context_.session.operatorCode().trimmed();
    return plan;
}

std::optional<Refusal> ReturnHandBack::apply(Tx& tx, const Plan& plan) const {
    for (const Item& item : plan.request.items) {
        // The tag the item hangs on now, which may differ from the list's cell after a
        // rename in the tag pool; only items still open as the list showed them.
        const std::optional<OpenItem> open = OpenItem::read(tx.connection(), item.id);
        // An item that OpenItem::read no longer finds as open refuses the whole hand-back at that
        // item.
        if (!open) return OpenItem::changedSinceListed(item.id);
        // Counted before the item is marked, so the item itself is among the open ones.
        TagTransitions::release(tx, open->tag, TagTransitions::Leaving::StillOpen);
        const int changed =
            tx.update(QStringLiteral("收衣明细"),
                      {{QStringLiteral("取走"), SqlValues::yesNo(true)},
                       {QStringLiteral("备注1"), QStringLiteral("已经完成")},
                       {QStringLiteral("取衣日期"), SqlValues::date(plan.request.pickupDate)},
                       {QStringLiteral("取衣时间"), SqlValues::time(plan.time)},
                       {QStringLiteral("取衣经手人"), plan.operatorCode}},
                      OpenItem::stillOpenCondition(), {open->id});
        // The update is limited to rows still meeting the open condition, so a count other than
        // one means the row changed in the meantime. The loop returns before any later item.
        if (changed != 1) return OpenItem::changedSinceListed(item.id);
    }
    return std::nullopt;
}

void ReturnHandBack::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, successText(), Prompt::Icon::Information);
}
