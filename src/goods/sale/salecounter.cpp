#include "goods/sale/salecounter.h"

#include "platform/sys/decimaltext.h"

namespace {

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
    if (row >= 0 && row < kRows) {
        Line& cells = lines[row];
        if (!cells.price.isEmpty() && !cells.quantity.isEmpty()) {
            const std::optional<double> price = DecimalText::parse(cells.price);
            if (!price) return notANumber(cells.price);
            const std::optional<double> quantity = DecimalText::parse(cells.quantity);
            if (!quantity) return notANumber(cells.quantity);
            cells.amount = DecimalText::format(*price * *quantity);
        }
    }
    double sum = 0;
    for (const Line& cells : lines) {
        if (cells.amount.isEmpty()) continue;
        const std::optional<double> amount = DecimalText::parse(cells.amount);
        if (!amount) return notANumber(cells.amount);
        sum += *amount;
    }
    total = DecimalText::format(sum);
    recalcDiscounted();
    return std::nullopt;
}

void SaleCounter::recalcDiscounted() {
    const std::optional<double> sum = DecimalText::parse(total);
    const std::optional<double> rate = DecimalText::parse(discount);
    if (sum && rate && !total.trimmed().isEmpty() && !discount.trimmed().isEmpty())
        discounted = DecimalText::format(*sum * *rate / 10);
}

void SaleCounter::recalcPoints(const LinePricing::PointsRule& rule) {
    if (discounted.isEmpty()) discounted = QStringLiteral("0");
    const std::optional<double> amount = DecimalText::parse(discounted);
    if (!amount) return;
    if (rule.present && rule.ratio != 0 && discount.isEmpty()) discount = QStringLiteral("10");
    points = LinePricing::points(*amount, rule);
}

void SaleCounter::clearForNextSale() {
    const QDate date = saleDate;
    *this = SaleCounter{};
    saleDate = date;
    discounted = QStringLiteral("0");
    points = QStringLiteral("0");
}
