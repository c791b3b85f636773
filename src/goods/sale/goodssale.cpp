/*
 * Saves one goods sale from the counter. prepare is const and works on a copy of the counter. It
 * checks the card, recomputes every line's 金额, the totals, the discount and the points, and runs
 * the card payment checks a second time with the amount. It then returns either a Plan or a Stop
 * that carries the checked copy for the form to show. apply writes the Plan inside a Tx, giving it
 * the next sale number and the SMS notice, and printInTransaction offers the ticket in that same
 * Tx. finish sends the notice and clears the counter. run hands the object to
 * CommandRunner::perform and turns its Plan or Stop into a Result.
 */
#include "goods/sale/goodssale.h"

#include <limits>

#include "goods/sale/salecounter.h"
#include "goods/sale/saleticket.h"
#include "goods/stock/goodsstock.h"
#include "members/cards/memberwrites.h"
#include "members/points/linepricing.h"
#include "members/sms/membersmsnotice.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"
#include "shell/printing/voucherprint.h"

namespace {

// These are the names of the counter controls that refusals put the focus on.
const QString kGrid = QStringLiteral("AdvStringGrid1");
const QString kDiscountBox = QStringLiteral("ComboBox2");

// Reports group on these columns: an empty box is stored as empty text, never NULL.
QString text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

}  // namespace

const QString GoodsSale::kPrintQuestion =
    QStringLiteral("商品销售成功！打印小票吗?\"确定\"打印；\"取消\"不打印！");

GoodsSale::Result GoodsSale::run() {
    // However the save ends, the busy label is gone afterwards.
    struct HideBusy {
        const GoodsSale& sale;
        ~HideBusy() { sale.busy(false); }
    } hide{*this};
    Result result;
    const std::variant<Plan, Stop> carried = CommandRunner::perform(context_, *this);
    // A Stop returns the outcome with the checked counter and the row at fault; saleNumber and
    // notice stay empty.
    if (const Stop* stop = std::get_if<Stop>(&carried)) {
        result.outcome = *stop;
        result.currentRow = stop->currentRow;
        result.counter = stop->counter;
        return result;
    }
    const Plan& plan = std::get<Plan>(carried);
    // saleNumber and notice are read from the Plan that perform returns; of the code here, only
    // apply fills them.
    result.saleNumber = plan.saleNumber;
    result.notice = plan.notice;
    return result;
}

std::variant<CardPayment::Plan, Outcome> GoodsSale::pay(const CardPayment::Request& request,
                                                        SaleCounter& counter) const {
    CardPayment payment(context_, CardPayment::Caller::GoodsSale);
    std::variant<CardPayment::Plan, CardPayment::Stop> paid = payment.prepare(request);
    if (auto* plan = std::get_if<CardPayment::Plan>(&paid)) return std::move(*plan);
    const CardPayment::Stop& stop = std::get<CardPayment::Stop>(paid);
    // The refusal is shown here, which is why the Outcome returned is marked as already shown and
    // keeps only the refusal's focus.
    stop.refusal.show(context_.prompt);
    switch (stop.clears) {
        case CardPayment::Clear::None:
            break;
        case CardPayment::Clear::Card:
            // A lost card empties the member boxes with it, an unknown one only the card.
            if (stop.lostCard)
                counter.clearMember();
            else
                counter.clearCard();
            break;
        case CardPayment::Clear::MemberFieldsKeepDiscount:
        // Both member-field cases clear the member boxes in the same way.
        case CardPayment::Clear::MemberFields:
            counter.clearMember();
            break;
    }
    // followUp runs after the refusal has been shown and the counter cleared.
    payment.followUp(stop);
    return Outcome::shownAlready(stop.refusal.focus);
}

std::variant<GoodsSale::Plan, GoodsSale::Stop> GoodsSale::prepare() const {
    const PrintSettings print = PrintSettings::load(context_.settings);
    // The counter as the checks leave it, for the form to show after a refusal.
    SaleCounter c = counter_;
    // Every Stop carries the checked copy c, along with the row at fault or -1.
    auto stop = [&c](const Outcome& outcome, int row = -1) { return Stop{outcome, c, row}; };
    // The checks and the Plan use the trimmed card and name; an empty points box becomes "0".
    c.card = c.card.trimmed();
    c.name = c.name.trimmed();
    if (c.points.trimmed().isEmpty()) c.points = QStringLiteral("0");

    // The card checks come before the lines, the password and top-up after them.
    CardPayment::Request request;
    request.card = c.card;
    request.member = c.member;
    // First pass: no amount is set and paysNow is false, so the card and member are checked before
    // any line is read.
    request.paysNow = false;
    const std::variant<CardPayment::Plan, Outcome> checked = pay(request, c);
    if (const auto* refused = std::get_if<Outcome>(&checked)) return stop(*refused);
    // The member as stored now; the discount shown stays the sale's.
    if (const std::optional<CardHolder>& m = std::get<CardPayment::Plan>(checked).member) {
        c.name = m->name;
        c.phone = m->phone;
        c.balance = DecimalText::format(m->balance);
        c.address = m->address;
        c.memberType = m->type;
    }

    // Every line's 金额 and the totals as leaving the cell would give them, so that a
    // quantity typed without leaving its cell is what stock and card both see.
    const Refusal incomplete{kNoticeCaption, QStringLiteral("请将表格填写完整！"),
                             Prompt::Icon::Error, kGrid};
    // The discount counts in tenths: a discount of 9 on 100 gives 9 × 100 / 10 = 90. A discount
    // that fails the strict parse stops the sale with focus on ComboBox2.
    const std::optional<double> discount = DecimalText::parse(c.discount.trimmed());
    if (!discount)
        return stop(Refusal{kNoticeCaption, QStringLiteral("请您填写正确的折扣！"),
                            Prompt::Icon::Error, kDiscountBox});
    QList<Line> lines;
    double total = 0;
    for (int row = 0; row < SaleCounter::kRows; ++row) {
        SaleCounter::Line& cells = c.lines[row];
        // Rows with no cells are skipped; any other row must be complete and must parse, or the
        // sale stops on that row.
        if (cells.empty()) continue;
        const std::optional<double> price = DecimalText::parse(cells.price.trimmed());
        const std::optional<double> quantity = DecimalText::parse(cells.quantity.trimmed());
        // 金额 is recomputed from price and quantity whenever both parse, replacing what the cell
        // held; for example, 9.9 × 2 gives "19.8".
        if (price && quantity) cells.amount = DecimalText::format(*price * *quantity);
        const std::optional<double> amount = DecimalText::parse(cells.amount.trimmed());
        if (!cells.complete() || !price || !quantity || !amount) return stop(incomplete, row);
        // Both the unit price and the line amount must pass MoneyLimit, as the total must below.
        for (const double money : {*price, *amount})
            if (const auto why = MoneyLimit::exceeded(money))
                return stop(Refusal{kNoticeCaption, *why, Prompt::Icon::Error, kGrid}, row);
        total += *amount;
        // A row without a code or a name still counts in the total but is not saved as a line.
        if (cells.code.trimmed().isEmpty() || cells.name.isEmpty()) continue;
        Line line;
        line.code = cells.code.trimmed();
        line.name = cells.name;
        line.unit = cells.unit;
        line.salesperson = cells.salesperson;
        line.price = *price;
        line.quantity = *quantity;
        line.amount = *amount;
        // Each line's discounted amount uses the same tenths rule as the total and is rounded to
        // six places on its own.
        line.discounted = DecimalText::round6(*discount * *amount / 10);
        lines << line;
    }
    bool empty = true;
    // Only the first kFirstRows rows decide whether the sheet is empty; a code in any of them
    // allows the save.
    for (int row = 0; row < SaleCounter::kFirstRows; ++row)
        if (!c.lines[row].code.trimmed().isEmpty()) empty = false;
    if (empty)
        return stop(
            Refusal{kNoticeCaption, QStringLiteral("对不起！空表不能保存！"), Prompt::Icon::Error});
    if (const auto why = MoneyLimit::exceeded(total))
        return stop(Refusal{kNoticeCaption, *why, Prompt::Icon::Error, kGrid});

    // Rounded as the receiving save rounds its total, so that 9.9 + 8.8 is the 18.7
    // the card is compared with and the rows store.
    total = DecimalText::round6(total);
    const LinePricing::PointsRule rule = LinePricing::PointsRule::load(context_.db);
    const double discounted = DecimalText::round6(*discount * total / 10);
    c.total = DecimalText::format(total);
    c.discounted = DecimalText::format(discounted);
    // The sale's points come from the discounted total by the stored rule, and each line's points
    // come from its own discounted amount.
    c.points = LinePricing::points(discounted, rule);
    for (Line& line : lines) line.points = LinePricing::points(line.discounted, rule);

    // Second pass: the discounted amount is set, and paysNow is true only for a member sale.
    request.amount = discounted;
    request.paysNow = c.member;
    std::variant<CardPayment::Plan, Outcome> paid = pay(request, c);
    if (auto* refused = std::get_if<Outcome>(&paid)) return stop(*refused);
    const CardPayment::Plan& payment = std::get<CardPayment::Plan>(paid);

    Plan plan;
    plan.member = c.member;
    // A non-member sale keeps no card number; text turns a null value into empty text for storage.
    plan.card = text(c.member ? c.card : QString());
    plan.name = text(c.name.trimmed());
    plan.phone = text(c.phone.trimmed());
    plan.discount = c.discount;
    plan.discounted = discounted;
    // The points fall back to 0 if the computed text does not parse.
    plan.points = DecimalText::parse(c.points).value_or(0);
    plan.totalText = c.total;
    plan.discountedText = c.discounted;
    plan.pointsText = c.points;
    plan.print = print;
    plan.payment = payment;
    const QDateTime now = context_.clock.now();
    // A valid sale date from the counter takes precedence; the time and the entry stamp are always
    // taken from now.
    plan.date = c.saleDate.isValid() ? c.saleDate : now.date();
    plan.time = now.time();
    plan.enteredAt = DateTexts::dateTime(now);
    plan.operatorCode = context_.session.operatorCode();
    plan.lines = lines;
    return plan;
}

QString GoodsSale::nextSaleNumber(Tx& tx) {
    // MAX on the text 编号 gives the largest value in string order; the ten-digit zero padding makes
    // that order match the numeric one.
    const QString largest =
        tx.scalar(QStringLiteral("SELECT MAX(\"编号\") FROM \"商品销售记录\"")).toString();
    // Only the first ten characters count. Example: "0000000123" gives 123 and the result
    // "0000000124"; an empty table starts from "0000000000" and gives "0000000001".
    const QString head =
        largest.trimmed().isEmpty() ? QStringLiteral("0000000000") : largest.left(10);
    bool ok = false;
    const qint32 number = head.toInt(&ok);
    // A head that is not an integer, or that is already the largest qint32, throws DbError instead
    // of producing a number.
    if (!ok || number == std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("“%1”不是有效的整数值。").arg(head));
    return QStringLiteral("%1").arg(number + 1, 10, 10, QLatin1Char('0'));
}

void GoodsSale::apply(Tx& tx, Plan& plan) const {
    // The number is drawn inside the same transaction that inserts the rows carrying it.
    plan.saleNumber = nextSaleNumber(tx);
    MemberWrites writes(tx);
    const CardPayment::Booking booking{plan.date, plan.time, plan.operatorCode};

    // A member earns the sale's points on the card and gets a points history entry; a non-member
    // sale is booked as a cash entry instead.
    if (plan.member) {
        writes.addPoints(plan.card, plan.points);
        writes.writePoints({plan.card, plan.name, plan.points, QStringLiteral("商品销售积分"),
                            QStringLiteral("商品销售积分"), plan.date, plan.time,
                            plan.operatorCode});
    }
    // applyTopUp is called for every sale with the plan's payment.
    CardPayment::applyTopUp(writes, plan.payment, booking);
    if (!plan.member) {
        MemberWrites::CashEntry cash;
        cash.amount = plan.discounted;
        cash.category = CardPayment::profile(CardPayment::Caller::GoodsSale).cashCategory;
        cash.name = plan.name;
        cash.date = plan.date;
        cash.time = plan.time;
        cash.operatorCode = plan.operatorCode;
        writes.writeCash(cash);
    }

    const QString time = SqlValues::time(plan.time);
    const QString payer = plan.member ? QStringLiteral("会员") : QStringLiteral("散客");
    for (const Line& line : plan.lines) {
        const QVariant stored =
            tx.scalar(QStringLiteral("SELECT \"进价\" FROM \"商品管理\" WHERE \"商品编号\" = ?"),
                      {line.code});
        // A missing goods row or a NULL 进价 gives a cost of 0. 总进价 stores that cost times the
        // quantity, rounded to six places, so the profit reflects the 进价 at the time of sale.
        const double cost = stored.isNull() ? 0 : stored.toDouble();
        // A code no longer listed changes no stock; the sale row still records it.
        GoodsStock::adjust(tx, line.code, -line.quantity);
        // 备注1, 备注2 and 备注3 hold the line's points, the phone and the entry time; the sales record
        // window shows them as 积分, 联系电话 and 录入时间.
        tx.insert(QStringLiteral("商品销售记录"),
                  {{QStringLiteral("备注3"), plan.enteredAt},
                   {QStringLiteral("备注2"), text(plan.phone)},
                   {QStringLiteral("备注1"), text(line.points)},
                   {QStringLiteral("商品编号"), text(line.code)},
                   {QStringLiteral("时间"), time},
                   {QStringLiteral("付款方式"), payer},
                   {QStringLiteral("折扣"), text(plan.discount)},
                   {QStringLiteral("折后金额"), line.discounted},
                   {QStringLiteral("业务员"), text(line.salesperson)},
                   {QStringLiteral("编号"), plan.saleNumber},
                   {QStringLiteral("会员卡号"), text(plan.card)},
                   {QStringLiteral("会员姓名"), text(plan.name)},
                   {QStringLiteral("总进价"), DecimalText::round6(cost * line.quantity)},
                   {QStringLiteral("总售价"), line.amount},
                   {QStringLiteral("商品名称"), text(line.name)},
                   {QStringLiteral("单位"), text(line.unit)},
                   {QStringLiteral("进价"), cost},
                   {QStringLiteral("售价"), line.price},
                   {QStringLiteral("数量"), line.quantity},
                   {QStringLiteral("日期"), SqlValues::date(plan.date)},
                   {QStringLiteral("经手人"), plan.operatorCode}});
    }
    // The card debit comes after every row is inserted and is given the count of saved lines.
    CardPayment::applyDebit(writes, plan.payment, booking, static_cast<int>(plan.lines.size()));
    // Built here so that it shows the balance and points after the sale.
    if (plan.member)
        plan.notice = MemberSmsNotice(context_).prepare(tx, MemberSmsNotice::Kind::Consumption,
                                                        plan.card, plan.discounted);
}

void GoodsSale::printInTransaction(Tx& tx, const Plan& plan) const {
    // The sale ticket prints the footer from the shop row it loads with the sale.
    auto prepare = [&tx, &plan](const QString&) -> VoucherPrint::Build {
        SaleTicket::Data data = SaleTicket::load(
            tx, plan.saleNumber, plan.member ? std::optional<QString>(plan.card) : std::nullopt);
        data.card = plan.card;
        data.name = plan.name;
        data.phone = plan.phone;
        data.total = plan.totalText;
        data.discount = plan.discount;
        data.discounted = plan.discountedText;
        data.points = plan.pointsText;
        // data is captured by value, so the returned builder depends on neither the Tx nor the
        // plan.
        return [data](const TicketTemplate& ticket) { return SaleTicket::document(ticket, data); };
    };
    VoucherPrint(context_, tx).offer(kPrintQuestion, prepare, plan.print);
}

void GoodsSale::finish(const Plan& plan) {
    // The notice built in apply is sent only here, after the save; the counter is then cleared for
    // the next sale.
    MemberSmsNotice(context_).send(plan.notice);
    counter_.clearForNextSale();
}
