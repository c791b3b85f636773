/*
 * Deletes one desk line through CommandRunner::conclude. prepare asks for confirmation and decides
 * whether the line's reserved tag must be freed or handed to another line. apply releases the tag
 * inside the transaction only when no other line carries it. After the commit, finish moves the
 * reservation to that line, removes the row and sums the totals again.
 */
#include "orders/receiving/linedeletion.h"

#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/tagreservations.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

Outcome LineDeletion::run(int row) { return CommandRunner::conclude(context_, *this, row); }

std::variant<LineDeletion::Plan, Outcome> LineDeletion::prepare(int row) const {
    if (!context_.prompt.okCancel(kNoticeCaption, QStringLiteral("确实要删除选中的一行？"),
                                  Prompt::Icon::Question))
        return Outcome::cancelled();
    const ReceivingLines& lines = desk_.lines();
    Plan plan;
    plan.row = row;
    plan.reserved = lines.reservedTag(row);
    if (plan.reserved.isEmpty()) return plan;
    // Another line that carries the same tag keeps it reserved.
    for (int r = 0; r < ReceivingLines::kRows && plan.heir < 0; ++r)
        if (r != row && lines.cell(r, ReceivingLines::Tag)
                                .trimmed()
                                .compare(plan.reserved, Qt::CaseInsensitive) == 0)
            plan.heir = r;
    return plan;
}

void LineDeletion::apply(Tx& tx, const Plan& plan) const {
    if (!plan.reserved.isEmpty() && plan.heir < 0) TagReservations(tx).release(plan.reserved);
}

void LineDeletion::finish(const Plan& plan) const {
    ReceivingLines& lines = desk_.lines();
    if (plan.heir >= 0) lines.setReservedTag(plan.heir, plan.reserved);
    lines.removeRow(plan.row);
    desk_.recalcOrderTotals();
}
