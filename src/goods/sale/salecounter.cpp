/*
 * Implements the counter's text rules: when a line is empty or complete, clearing the member
 * boxes, the row-leave recalculation of a line's amount, the total and the discounted total, the
 * points rule, and the reset after a save. Every figure stays a text and goes through
 * DecimalText::parse and format. A cell that fails to parse stops the calculation and returns the
 * error text from notANumber, leaving the counter as it was. recalcPoints starts from the
 * discounted total that recalcDiscounted leaves.
 */
#include "goods/sale/salecounter.h"

#include "platform/sys/decimaltext.h"

namespace {

// The seven cells, code through amount, that decide emptiness and completeness; the salesperson is
// left out, so a line holding only a salesperson counts as empty.
QList<const QString*> entered(const SaleCounter::Line& line) {
    return {&line.code,  &line.name,     &line.unit,  &line.stock,
            &line.price, &line.quantity, &line.amount};
}

}  // namespace

bool SaleCounter::Line::empty() const {
    for (const QString* cell : entered(*this))
        if (!cell->trimmed().isEmpty()) return false;
    return true;
}

// Each cell is trimmed first, so a cell of spaces makes the line incomplete.
bool SaleCounter::Line::complete() const {
    for (const QString* cell : entered(*this))
        if (cell->trimmed().isEmpty()) return false;
    return true;
}

void SaleCounter::clearMember() {
    card.clear();
    name.clear();
    balance.clear();
    phone.clear();
    address.clear();
    memberType.clear();
}

QString SaleCounter::notANumber(const QString& text) {
    return QStringLiteral("“%1”不是有效的数字！").arg(text);
}

std::optional<QString> SaleCounter::leaveRow(int row) {
    // The row's new 金额 counts in the sum but is kept only when the sum succeeds.
    std::optional<QString> leftAmount;
    // A row outside 0 to kRows-1, such as -1 when no cell was current, skips the amount step but
    // still recomputes the sum.
    if (row >= 0 && row < kRows) {
        const Line& cells = lines.at(row);
        // The check is on the untrimmed text, so a price or quantity of spaces goes on to the
        // parse.
        if (!cells.price.isEmpty() && !cells.quantity.isEmpty()) {
            const std::optional<double> price = DecimalText::parse(cells.price);
            if (!price) return notANumber(cells.price);
            const std::optional<double> quantity = DecimalText::parse(cells.quantity);
            if (!quantity) return notANumber(cells.quantity);
            // Example: price "2.5" and quantity "4" give leftAmount as the formatted 10.
            leftAmount = DecimalText::format(*price * *quantity);
        }
    }
    double sum = 0;
    for (int r = 0; r < kRows; ++r) {
        // The row being left counts with its new amount before that amount is stored.
        const QString& text = r == row && leftAmount ? *leftAmount : lines.at(r).amount;
        if (text.isEmpty()) continue;
        const std::optional<double> amount = DecimalText::parse(text);
        if (!amount) return notANumber(text);
        sum += *amount;
    }
    // Stored only after every amount has parsed, so a bad amount in another row keeps this row's
    // old amount.
    if (leftAmount) lines[row].amount = *leftAmount;
    total = DecimalText::format(sum);
    recalcDiscounted();
    return std::nullopt;
}

void SaleTotals::recalcDiscounted() {
    const std::optional<double> sum = DecimalText::parse(total);
    const std::optional<double> rate = DecimalText::parse(discount);
    // Example: total "200" and discount "8.5" give 200 × 8.5 / 10 = 170; a blank total or discount
    // leaves discounted untouched.
    if (sum && rate && !total.trimmed().isEmpty() && !discount.trimmed().isEmpty())
        discounted = DecimalText::format(*sum * *rate / 10);
}

void SaleTotals::recalcPoints(const LinePricing::PointsRule& rule) {
    if (discounted.isEmpty()) discounted = QStringLiteral("0");
    const std::optional<double> amount = DecimalText::parse(discounted);
    if (!amount) return;
    // "10" makes the discounted formula multiply by one.
    if (rule.present && rule.ratio != 0 && discount.isEmpty()) discount = QStringLiteral("10");
    points = LinePricing::points(*amount, rule);
}

void SaleCounter::clearForNextSale() {
    // Assigning a fresh counter restores member mode, empty boxes and lines and discount "10" from
    // the defaults. Only the date is carried across. Discounted and points are set afterwards
    // because their defaults are empty.
    const QDate date = saleDate;
    *this = SaleCounter{};
    saleDate = date;
    discounted = QStringLiteral("0");
    points = QStringLiteral("0");
}
