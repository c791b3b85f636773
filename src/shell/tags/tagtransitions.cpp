/*
 * Counts the uncancelled items still on a tag and frees the tag in the pool once no other such
 * item remains.
 */
#include "shell/tags/tagtransitions.h"

#include "platform/db/connection.h"
#include "platform/db/tx.h"

int TagTransitions::openItemsOn(Connection& db, const QString& tag) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM \"收衣明细\" WHERE \"衣架\" = ? AND "
                               "\"取走\" = 0 AND \"撤单标志\" = '否'"),
                {tag})
        .toInt();
}

bool TagTransitions::release(Tx& tx, const QString& tag, Leaving leaving) {
    const QString name = tag.trimmed();
    if (name.isEmpty()) return false;
    // With StillOpen the leaving item is counted too, so one is subtracted: two open items leave 1
    // other, and the tag stays occupied, returning false.
    const int others = openItemsOn(tx.connection(), name) - (leaving == Leaving::StillOpen ? 1 : 0);
    if (others > 0) return false;
    tx.update(QStringLiteral("鞋牌"), {{QStringLiteral("状态1"), 0}, {QStringLiteral("状态2"), 0}},
              QStringLiteral("\"鞋牌\" = ?"), {name});
    return true;
}
