#include "orders/receiving/tagreservations.h"

#include <QSqlQuery>

#include "platform/db/tx.h"
#include "shell/tags/tagtransitions.h"

bool TagReservations::reserve(const QString& tag) {
    QSqlQuery state = tx_.exec(
        QStringLiteral("SELECT \"状态1\", \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = ?"), {tag});
    bool wasFree = false;
    bool found = false;
    while (state.next()) {
        found = true;
        wasFree = state.value(0).toInt() == 0 && state.value(1).toInt() == 0;
    }
    if (!found) return false;
    tx_.update(QStringLiteral("鞋牌"), {{QStringLiteral("状态1"), 1}},
               QStringLiteral("\"鞋牌\" = ?"), {tag});
    return wasFree;
}

void TagReservations::release(const QString& tag) {
    // The line never reached 收衣明细, so the pool's release rule counts only saved
    // items: a tag one of them hangs on stays occupied.
    TagTransitions::release(tx_, tag, TagTransitions::Leaving::Gone);
}

int TagReservations::releaseAll() {
    return tx_.update(QStringLiteral("鞋牌"), {{QStringLiteral("状态1"), 0}},
                      QStringLiteral("\"状态1\" = 1 AND \"状态2\" = 0"));
}
