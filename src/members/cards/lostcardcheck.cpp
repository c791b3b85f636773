/*
 * Answers whether a card number has any loss row and builds the refusal for it in one of three
 * fixed wordings. isLost() queries on every call. text() and refusal() are static and need no
 * connection.
 */
#include "members/cards/lostcardcheck.h"

#include "platform/db/connection.h"

// One matching row is enough; LIMIT 1 stops the query after it. The number is matched exactly as
// passed, including an empty one.
bool LostCardCheck::isLost(const QString& card) const {
    return db_
        .scalar(QStringLiteral("SELECT 1 FROM \"挂失记录\" WHERE \"旧卡号\" = ? LIMIT 1"), {card})
        .isValid();
}

std::optional<Refusal> LostCardCheck::check(const QString& card, Wording wording,
                                            const QString& focus) const {
    if (!isLost(card)) return std::nullopt;
    return refusal(wording, focus);
}

QString LostCardCheck::text(Wording wording) {
    switch (wording) {
        case Wording::Short:
            return QStringLiteral("此卡号已经挂失，不能使用!");
        case Wording::ShortFullWidth:
            return QStringLiteral("此卡号已经挂失，不能使用！");
        case Wording::ReuseHint:
            // clang-format off
            return QStringLiteral("此卡号已经挂失，不能使用！如果要重新启用该卡号，可以到“统计报表”→“会员卡挂失/换卡历史记录”里找到该卡号的挂失记录，删除即可重新使用该卡号！");
            // clang-format on
    }
    return {};
}

Refusal LostCardCheck::refusal(Wording wording, const QString& focus) {
    return {QStringLiteral("提示"), text(wording), Prompt::Icon::Error, focus};
}
