/*
 * Reads the single 短信设置 row into SmsSettings, trims the text fields and converts the two notice
 * switches with SqlValues::toBool. It also formats the signature in 【】 brackets.
 */
#include "members/sms/smssettings.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"

SmsSettings SmsSettings::read(Connection& db) {
    SmsSettings settings;
    db.read(QStringLiteral("SELECT \"用户帐户\", \"用户密码\", \"签名\", \"消费发\", \"充值发\" "
                           "FROM \"短信设置\" LIMIT 1"),
            {}, [&settings](QSqlQuery& row) {
                // With no row the callback returns early, and every field keeps its default: empty
                // strings and both switches false.
                if (!row.next()) return;
                settings.account = row.value(0).toString().trimmed();
                settings.password = row.value(1).toString().trimmed();
                settings.signature = row.value(2).toString().trimmed();
                settings.consumptionNotice = SqlValues::toBool(row.value(3));
                settings.rechargeNotice = SqlValues::toBool(row.value(4));
            });
    return settings;
}

QString SmsSettings::signatureText() const {
    return QStringLiteral("【") + signature + QStringLiteral("】");
}
