#include "orders/returns/returnhandback.h"

#include <QDateTime>

#include "members/cards/memberwrites.h"
#include "members/sms/membersmsnotice.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/tags/tagtransitions.h"

namespace {

const QString kCaption = QStringLiteral("提示");

// The list's rows are only acted on while they are still as the list showed them:
// open and, at the return desk, not at the factory.
const QString kStillOpen = QStringLiteral(
    "\"id\" = ? AND \"取走\" = 0 AND \"撤单标志\" = '否' AND "
    "(\"备注2\" = '未转出' OR \"备注2\" = '已经转回')");

Refusal changedUnderfoot(const QString& id) {
    return Refusal{kCaption,
                   QStringLiteral("编号为%1的物品已经不是列表中显示的状态（已取走、已撤单、"
                                  "已转出或已付款），本次操作没有做任何修改！请重新检索后再操作！")
                       .arg(id),
                   Prompt::Icon::Error};
}

}  // namespace

QString ReturnHandBack::emptySelectionText() {
    return QStringLiteral(
        "对不起！您没有选择任何要付件的物品，因此无法付件，请把要付件的物品前的勾选选中，"
        "然后进行付件操作！");
}

QString ReturnHandBack::nothingToCollectText() {
    return QStringLiteral(
        "无欠款需要补收或者要补收的物品前的勾选没有选中！请仔细核对，然后再次操作补收欠款！");
}

ReturnHandBack::Result ReturnHandBack::run(const Request& request) {
    Result result;
    const std::optional<Refusal> refusal = CommandRunner::run(
        context_, [this, &request] { return prepare(request); },
        [this](Tx& tx, Plan& plan) { return apply(tx, plan); },
        [this, &result](const Plan& plan) {
            result.done = true;
            result.collected = plan.amount;
            result.notice = plan.notice;
            MemberSmsNotice(context_).send(plan.notice);
        });
    if (refusal) result.done = false;
    return result;
}

std::variant<ReturnHandBack::Plan, Refusal> ReturnHandBack::prepare(const Request& request) const {
    if (request.items.isEmpty()) return Refusal{kCaption, emptySelectionText()};

    Plan plan;
    plan.request = request;
    plan.request.card = request.card.trimmed();
    for (const Item& item : request.items)
        if (item.unpaid) plan.amount += item.total;
    plan.amount = DecimalText::round6(plan.amount);

    if (request.collect != Collect::None) {
        if (!(plan.amount > 0)) return Refusal{kCaption, nothingToCollectText()};
        CardPayment payment(context_, CardPayment::Caller::ReturnDesk);
        CardPayment::Request card;
        card.card = plan.request.card;
        card.amount = plan.amount;
        card.member = request.collect == Collect::Card;
        card.paysNow = request.collect == Collect::Card;
        const std::variant<CardPayment::Plan, CardPayment::Stop> prepared = payment.prepare(card);
        if (const auto* stop = std::get_if<CardPayment::Stop>(&prepared)) {
            stop->refusal.show(context_.prompt);
            payment.followUp(*stop);
            // Already shown: the runner gets an empty refusal.
            return Refusal{kCaption, {}, Prompt::Icon::Error, stop->refusal.focus};
        }
        plan.payment = std::get<CardPayment::Plan>(prepared);
        if (request.collect == Collect::Card) {
            plan.payerCard = plan.request.card;
            plan.payerName = plan.payment.member ? plan.payment.member->name.trimmed() : QString();
        } else {
            plan.payerCard = QStringLiteral("现金");
        }
    }

    const QDateTime now = context_.clock.now();
    plan.booking.date = request.pickupDate.isValid() ? request.pickupDate : now.date();
    plan.booking.time = now.time();
    plan.booking.operatorCode = context_.session.operatorCode().trimmed();
    return plan;
}

std::optional<Refusal> ReturnHandBack::apply(Tx& tx, Plan& plan) const {
    MemberWrites writes(tx);
    const CardPayment::Booking& booking = plan.booking;
    const Collect collect = plan.request.collect;

    if (collect != Collect::None) {
        if (collect == Collect::Card) CardPayment::applyTopUp(writes, plan.payment, booking);
        for (const Item& item : plan.request.items) {
            if (!item.unpaid) continue;
            const int changed = tx.update(
                QStringLiteral("收衣明细"),
                {{QStringLiteral("付款情况"), QStringLiteral("已付款")},
                 {QStringLiteral("付款卡号"), plan.payerCard},
                 {QStringLiteral("付款姓名"), plan.payerName}},
                kStillOpen + QStringLiteral(" AND \"付款情况\" = '未付款'"), {item.id.trimmed()});
            if (changed != 1) return changedUnderfoot(item.id.trimmed());
        }
        if (collect == Collect::Cash) {
            MemberWrites::CashEntry cash;
            cash.amount = plan.amount;
            cash.category = CardPayment::profile(CardPayment::Caller::ReturnDesk).cashCategory;
            cash.date = booking.date;
            cash.time = booking.time;
            cash.operatorCode = booking.operatorCode;
            writes.writeCash(cash);
        } else {
            CardPayment::applyDebit(writes, plan.payment, booking, 1);
            plan.notice = MemberSmsNotice(context_).prepare(tx, MemberSmsNotice::Kind::Consumption,
                                                            plan.request.card, plan.amount);
        }
    }

    for (const Item& item : plan.request.items) {
        // Counted before the item is marked, so the item itself is among the open ones.
        TagTransitions::release(tx, item.tag, TagTransitions::Leaving::StillOpen);
        const int changed = tx.update(QStringLiteral("收衣明细"),
                                      {{QStringLiteral("取走"), SqlValues::yesNo(true)},
                                       {QStringLiteral("备注1"), QStringLiteral("已经完成")},
                                       {QStringLiteral("取衣日期"), SqlValues::date(booking.date)},
                                       {QStringLiteral("取衣时间"), SqlValues::time(booking.time)},
                                       {QStringLiteral("取衣经手人"), booking.operatorCode}},
                                      kStillOpen, {item.id.trimmed()});
        if (changed != 1) return changedUnderfoot(item.id.trimmed());
    }
    return std::nullopt;
}
