/*
 * Turns transaction marks into ShopEvents signals: writers tag a Tx with fixed mark strings,
 * announce either sends them or holds them, and a Batch defers sending until the outermost open
 * batch closes.
 */
#include "shell/common/shopevents.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "platform/db/tx.h"

namespace {

const QString kMembers = QStringLiteral("members");
const QString kGoods = QStringLiteral("goods");
// A catalogue's mark is this prefix and the table's name.
const QString kCatalogue = QStringLiteral("catalogue:");

}  // namespace

void ShopEvents::markMembers(Tx& tx) { tx.mark(kMembers); }

void ShopEvents::markGoods(Tx& tx) { tx.mark(kGoods); }

void ShopEvents::markCatalogue(Tx& tx, const QString& table) { tx.mark(kCatalogue + table); }

void ShopEvents::announce(const QSet<QString>& marks) {
    if (batches_ > 0)
        held_.unite(marks);
    else
        send(marks);
}

ShopEvents::Batch::~Batch() {
    // Inner batches only count down; the outermost one sends everything gathered, and
    // std::exchange leaves held_ empty so those marks are not sent again.
    if (--events_.batches_ > 0) return;
    const QSet<QString> held = std::exchange(events_.held_, {});
    events_.send(held);
}

void ShopEvents::send(const QSet<QString>& marks) {
    if (marks.contains(kMembers)) emit membersChanged();
    if (marks.contains(kGoods)) emit goodsChanged();
    QStringList tables;
    for (const QString& mark : marks)
        if (mark.startsWith(kCatalogue)) tables << mark.mid(kCatalogue.size());
    // QSet iteration order is unspecified, so sorting gives the catalogue notices a fixed order.
    std::sort(tables.begin(), tables.end());
    for (const QString& table : tables) emit catalogueChanged(table);
}
