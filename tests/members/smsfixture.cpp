/*
 * Sets up a TempShop whose SMS settings point at the in-process SoapFakeServer, then offers
 * helpers to add members and to read back the numbers of each send call. The constructor stores
 * the gateway address and namespace, saves the settings, and writes the one 短信设置 row with both
 * automatic notices on. The account, password and signature carry padding, so tests can see the
 * forms trim them.
 */
#include "smsfixture.h"

#include "members/sms/smsgatewaysettings.h"

const QString SmsFixture::kNs = QStringLiteral("http://gateway.example/info");

SmsFixture::SmsFixture() {
    setGatewayAddress(server.url().toString());
    shop.settings->setText(SmsGatewaySettings::kNamespace, kNs);
    shop.settings->save();
    shop.write(
        QStringLiteral("UPDATE \"短信设置\" SET \"用户帐户\" = ?, \"用户密码\" = ?, \"签名\" = ?, "
                       "\"消费发\" = 1, \"充值发\" = 1"),
        {QStringLiteral(" acc "), QStringLiteral(" pw "), QStringLiteral(" 快乐洗衣 ")});
}

void SmsFixture::setGatewayAddress(const QString& address) {
    shop.settings->setText(SmsGatewaySettings::kAddress, address);
    shop.settings->save();
}

void SmsFixture::addMember(const QString& card, const QString& phone, double balance, double points,
                           const QString& name) {
    shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                              "\"卡内金额\", \"积分\", \"起用日期\", \"会员类型\") "
                              "VALUES (?, ?, ?, ?, ?, '2026-01-05', '普通')"),
               {card, name.isEmpty() ? card : name, phone, balance, points});
}

QList<QStringList> SmsFixture::sentNumbers() const {
    QList<QStringList> lists;
    // Argument 2 of each sendSMS call is the comma-joined number list.
    for (const SoapFakeServer::Request& call : server.calls(QStringLiteral("sendSMS")))
        lists << call.arguments.value(2).split(QLatin1Char(','));
    return lists;
}
