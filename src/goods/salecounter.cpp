/*
 * Tests whether a grid row's seven typed columns are all empty or all filled, leaving the
 * salesperson out, and empties the member boxes.
 */
#include "goods/salecounter.h"

namespace {

// These are the seven cells that empty() and complete() check, held by pointer. A cell holding
// only spaces counts as empty.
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
