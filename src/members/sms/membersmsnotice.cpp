/*
 * Builds the automatic recharge or consumption notice from the member's row, read through the
 * caller's transaction, so the balance and points are the values that transaction has just
 * written. The notice is sent later through SmsSender without letting a failure escape.
 */
#include "members/sms/membersmsnotice.h"

#include <QSqlQuery>

#include "members/sms/smssender.h"
#include "members/sms/smssettings.h"
#include "platform/db/tx.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/context.h"

std::optional<SmsNotice> MemberSmsNotice::prepare(Tx& tx, Kind kind, const QString& card,
                                                  const QString& amountText) const {
    const SmsSettings settings = SmsSettings::read(tx.connection());
    const bool recharge = kind == Kind::Recharge;
    // Only the switch matching the kind is consulted. Both switches stay false when 短信设置 has no
    // row, so no notice is built then.
    if (!(recharge ? settings.rechargeNotice : settings.consumptionNotice)) return std::nullopt;

    const QString number = card.trimmed();
    QSqlQuery row = tx.exec(QStringLiteral("SELECT \"联系电话\", \"卡内金额\", \"积分\" FROM "
                                           "\"会员信息\" WHERE \"会员卡号\" = ? LIMIT 1"),
                            {number});
    // A card with no matching row yields no notice rather than an error.
    if (!row.next()) return std::nullopt;
    const QString phone = row.value(0).toString().trimmed();
    if (phone.isEmpty()) return std::nullopt;

    // The text uses the trimmed card and the clock's current time, and formats balance and points
    // with DecimalText. For card " 8001 " and amountText "50" it reads "…会员卡号：8001
    // 于<time>充值50元。卡内余额：…", ending with the bracketed signature.
    const QString text = QStringLiteral("亲，会员朋友！您在本店会员卡号：") + number +
                         QStringLiteral(" 于") + DateTexts::dateTime(context_.clock.now()) +
                         (recharge ? QStringLiteral("充值") : QStringLiteral("消费")) + amountText +
                         QStringLiteral("元。") + QStringLiteral("卡内余额：") +
                         DecimalText::format(row.value(1).toDouble()) +
                         QStringLiteral("元！现有积分：") +
                         DecimalText::format(row.value(2).toDouble()) +
                         QStringLiteral("分！欢迎您再次光临本店！") + settings.signatureText();
    return SmsNotice{phone, text};
}

std::optional<SmsNotice> MemberSmsNotice::prepare(Tx& tx, Kind kind, const QString& card,
                                                  double amount) const {
    // The double is formatted by DecimalText first, so both overloads produce the same text for
    // the same amount.
    return prepare(tx, kind, card, DecimalText::format(amount));
}

void MemberSmsNotice::send(const std::optional<SmsNotice>& notice) const noexcept {
    if (!notice) return;
    SmsSender(context_).sendQuietly(notice->phone, notice->text);
}
