/*
 * Cancels the ticked items of the return desk as one command run through CommandRunner, which as a
 * friend reaches the private stages. prepare does all the asking: administrator rights, a
 * non-empty tick list and three confirmations. It then fixes one time and operator for the whole
 * run. apply reads each id again as an open item inside the transaction and passes it to
 * cancelOne. cancelOne takes back the item's points, releases its tag, and returns the money to
 * the current holder of the paying card or as a negative cash row. Last, it flags the item
 * cancelled only if it is still open. The first refusal ends the loop, and finish shows the
 * success box.
 */
#include "orders/cancellation/ordercancellation.h"

#include "members/cards/currentcard.h"
#include "members/cards/memberwrites.h"
#include "orders/cancellation/openitem.h"
#include "platform/db/tx.h"
#include "platform/sys/datetexts.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/tags/tagtransitions.h"

namespace {

// The 付款卡号 a cash payment carries; any other trimmed payer card is refunded to a member card.
const QString kCashCard = QStringLiteral("现金");
const QString kReason = QStringLiteral("撤单");
const QString kRefundRemark = QStringLiteral("撤单操作");

// Returned from cancelOne when the paying card has no current holder, so apply stops at this item;
// the text names both the item and the card.
Refusal noPayingMember(const QString& id, const QString& card) {
    return Refusal{
        kNoticeCaption,
        QStringLiteral("编号为%1的物品是用会员卡“%2”付的款，但现在没有会员持有这张卡"
                       "（也没有补发的新卡），钱款无法退回卡内！本次撤单没有做任何修改！")
            .arg(id, card),
        Prompt::Icon::Error};
}

}  // namespace

QString OrderCancellation::administratorOnlyText() {
    return QStringLiteral("只有系统管理员有撤单权限！请用系统管理员身份登陆后进行撤单操作！");
}

QString OrderCancellation::nothingTickedText() {
    return QStringLiteral(
        "对不起，您没有勾选任何要撤单的物品，请把要撤单的物品勾选完毕后再进行“撤消单子”操作！");
}

QString OrderCancellation::questionText() {
    // clang-format off
    return QStringLiteral("确实要把选中的单据撤消？该操作不可恢复！请谨慎操作！重点说明：“撤消单子”的意思是顾客的衣服或鞋确定不处理了，给顾客退款才用“撤消单子”功能。如果处理完的衣服或鞋正常交付给顾客，请用“付件”功能。");
    // clang-format on
}

QString OrderCancellation::doneText() {
    return QStringLiteral("撤消单子成功！请您检索信息重新开始付件工作！");
}

// run only passes the request on; prepare, apply and finish are reached through CommandRunner.
Outcome OrderCancellation::run(const Request& request) {
    return CommandRunner::conclude(context_, *this, request);
}

// Nothing is written here: a non-administrator ends as already shown, and Cancel on any of the
// three boxes ends the command as cancelled.
std::variant<OrderCancellation::Plan, Outcome> OrderCancellation::prepare(
    const Request& request) const {
    // The boxes below are shown here already.
    if (!context_.session.requireAdministrator(context_.prompt, kNoticeCaption,
                                               administratorOnlyText()))
        return Outcome::shownAlready({});
    // An empty tick list is refused before any question is asked.
    if (request.ids.isEmpty()) return Refusal{kNoticeCaption, nothingTickedText()};
    const QString question = questionText();
    // The same question three times, each with a stronger caption and prefix; every one must be
    // answered OK.
    const std::pair<QString, QString> questions[] = {
        {kNoticeCaption, question},
        {QStringLiteral("再次提示"), QStringLiteral("再次核对：") + question},
        {QStringLiteral("第三次提示"),
         QStringLiteral("为了防止错误操作，第三次进行核对：") + question},
    };
    for (const auto& [caption, text] : questions)
        if (!context_.prompt.okCancel(caption, text, Prompt::Icon::Question))
            return Outcome::cancelled();

    // Time and operator are taken once, so every item of a run carries the same cancellation
    // stamp, ledger time and operator code.
    Plan plan;
    plan.request = request;
    plan.now = context_.clock.now();
    plan.operatorCode = context_.session.operatorCode();
    return plan;
}

std::optional<Refusal> OrderCancellation::apply(Tx& tx, Plan& plan) const {
    // Items are handled in list order. The first one that is no longer open, or cannot be
    // refunded, ends the loop with its refusal, which run's contract says writes nothing.
    for (const QString& id : plan.request.ids) {
        // Read again inside the transaction, so an item taken, cancelled or sent to the factory
        // since the list was shown is refused instead of changed.
        const std::optional<OpenItem> item = OpenItem::read(tx.connection(), id);
        if (!item) return OpenItem::changedSinceListed(id);
        if (std::optional<Refusal> refusal = cancelOne(tx, plan, *item)) return refusal;
    }
    return std::nullopt;
}

std::optional<Refusal> OrderCancellation::cancelOne(Tx& tx, Plan& plan,
                                                    const OpenItem& item) const {
    MemberWrites writes(tx);
    const CurrentCard current(tx.connection());
    const QDate today = plan.now.date();
    const QTime now = plan.now.time();

    // Only member items touch points, and the type is compared trimmed.
    if (item.customerType.trimmed() == QStringLiteral("会员")) {
        // The points go back off the card the member holds now; the ledger row names
        // that card, or the item's own when no member carries it any more.
        const std::optional<QString> holder = current.of(item.card.trimmed());
        // Without a current holder no balance changes, but the negative ledger row is still
        // written under the item's own card. Example: 5 points on card A, replaced by B, take 5
        // off B and log -5 under B.
        if (holder) {
            writes.addPoints(*holder, -item.points);
        }
        MemberWrites::PointsEntry entry;
        entry.card = holder.value_or(item.card);
        entry.name = item.customer;
        entry.points = -item.points;
        entry.reason = kReason;
        entry.remark = kReason;
        entry.date = today;
        entry.time = now;
        entry.operatorCode = plan.operatorCode;
        writes.writePoints(entry);
    }

    // Counted while the item itself is still open.
    TagTransitions::release(tx, item.tag, TagTransitions::Leaving::StillOpen);

    // Unpaid items get no refund; only 已付款 gives money back.
    if (item.payment.trimmed() == QStringLiteral("已付款")) {
        const QString payer = item.payerCard.trimmed();
        if (payer != kCashCard) {
            // A card replaced since the payment: the money goes to its replacement.
            const std::optional<QString> holder = current.of(payer);
            // Checked before any money write for this item.
            if (!holder) return noPayingMember(item.id, payer);
            // Example: 30 paid by card A, since replaced by B. B's balance gains 30, a recharge of
            // 30 is logged under B, and a -30 card payment under B is dated at the original
            // receiving.
            writes.addToBalance(*holder, item.total);

            MemberWrites::RechargeEntry refund;
            refund.card = *holder;
            refund.name = item.payerName;
            refund.date = today;
            refund.time = now;
            refund.amount = item.total;
            refund.received = item.total;
            refund.operatorCode = plan.operatorCode;
            refund.salesperson = QStringLiteral("无");
            refund.remark = kRefundRemark;
            writes.writeRecharge(refund);

            // The reversal carries the receiving's date, time and operator.
            MemberWrites::CardPaymentEntry reversal;
            reversal.description = kRefundRemark;
            // An item without a receipt leaves the reversal's receipt number unset.
            if (!item.receipt.isEmpty()) reversal.receiptNumber = item.receipt;
            reversal.card = *holder;
            reversal.name = item.payerName;
            reversal.amount = -item.total;
            reversal.date = item.receivedOn;
            reversal.time = item.receivedAt;
            reversal.operatorCode = item.receivedBy;
            writes.writeCardPayment(reversal);
        } else {
            MemberWrites::CashEntry cash;
            cash.amount = -item.total;
            cash.category = QStringLiteral("现金-撤单");
            // A cash refund is a negative cash row, dated on the desk's pickup picker when it
            // holds a valid date, else today.
            cash.date = plan.request.pickupDate.isValid() ? plan.request.pickupDate : today;
            cash.time = now;
            cash.operatorCode = plan.operatorCode;
            writes.writeCash(cash);
        }
    }

    // stillOpenCondition binds the id, so the flag lands only if the item is still open after the
    // writes above.
    const int changed = tx.update(
        QStringLiteral("收衣明细"),
        {{QStringLiteral("撤单标志"), QStringLiteral("是")},
         {QStringLiteral("撤单说明"), DateTexts::dateTime(plan.now) + QStringLiteral("撤单！")}},
        OpenItem::stillOpenCondition(), {item.id});
    // Any count other than exactly one means the item changed during the run, and it is refused
    // even after its money writes.
    if (changed != 1) return OpenItem::changedSinceListed(item.id);
    return std::nullopt;
}

// Reached only after every item was cancelled.
void OrderCancellation::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, doneText(), Prompt::Icon::Information);
}
