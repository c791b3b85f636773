/*
 * Composes member messages and sends them through the SMS gateway's SOAP operations. Every send
 * rereads the account from 短信设置, and every call reloads the endpoint from the settings file and
 * checks the address before calling SoapClient. A gateway SoapError is rethrown with a prefix.
 * sendQuietly turns any exception into false, and sendInBatches stops at the first throw.
 */
#include "members/sms/smssender.h"

#include "members/sms/escapesmstext.h"
#include "members/sms/smsgatewaysettings.h"
#include "members/sms/smssettings.h"
#include "platform/soap/soapclient.h"
#include "platform/soap/soaperror.h"
#include "platform/sys/decimaltext.h"
#include "shell/common/context.h"

const QString SmsSender::kGreeting = QStringLiteral("亲，会员朋友！");

QString SmsSender::compose(const QString& body, const QString& signature) {
    // For body "X" and signature "S" the result is "亲，会员朋友！X【S】".
    return kGreeting + body + QStringLiteral("【") + signature + QStringLiteral("】");
}

QStringList SmsSender::sendSmsArguments(const QString& account, const QString& password,
                                        const QString& numbers, const QString& message) {
    // Position matters here. Account, password, numbers and the escaped message come first,
    // followed by fixed values in the remaining six slots.
    return {
        account.trimmed(), password.trimmed(),  numbers.trimmed(), EscapeSmsText(message.trimmed()),
        QString(),         QStringLiteral("1"), QString(),         QStringLiteral("1"),
        QString(),         QStringLiteral("4")};
}

void SmsSender::send(const QString& numbers, const QString& message) {
    // Returns before reading settings, so a blank number costs no database read and no gateway
    // call.
    if (numbers.trimmed().isEmpty()) return;
    const SmsSettings account = SmsSettings::read(context_.db);
    call(QStringLiteral("sendSMS"),
         sendSmsArguments(account.account, account.password, numbers, message));
}

bool SmsSender::sendQuietly(const QString& numbers, const QString& message) noexcept {
    try {
        send(numbers, message);
        return true;
    } catch (...) {
        return false;
    }
}

QStringList SmsSender::batches(const QStringList& numbers) {
    QStringList lists;
    QStringList current;
    for (const QString& number : numbers) {
        const QString trimmed = number.trimmed();
        if (trimmed.isEmpty()) continue;
        current << trimmed;
        // A batch is flushed as soon as it reaches kBatchSize, so 250 numbers give lists of 100,
        // 100 and 50. Blank entries never count toward the size.
        if (current.size() == kBatchSize) {
            lists << current.join(QLatin1Char(','));
            current.clear();
        }
    }
    if (!current.isEmpty()) lists << current.join(QLatin1Char(','));
    return lists;
}

void SmsSender::sendInBatches(const QStringList& numbers, const QString& message) {
    for (const QString& list : batches(numbers)) send(list, message);
}

QString SmsSender::balance(const QString& account, const QString& password) {
    return call(QStringLiteral("getbalance"), {account.trimmed(), password.trimmed()});
}

QString SmsSender::balanceDisplay(const QString& answer) {
    // "-1" is returned as is, so it is never shown as -10.
    if (answer == QStringLiteral("-1")) return answer;
    const std::optional<double> value = DecimalText::parse(answer);
    // For an answer of "12.5" the display is the formatted 125.
    return value ? DecimalText::format(*value * 10) : answer;
}

QString SmsSender::call(const QString& operation, const QStringList& arguments) {
    const SoapEndpoint endpoint = SmsGatewaySettings::load(context_.settings);
    // Both checks run before any network call. An unset address, or an invalid URL whose scheme
    // does not start with "http", throws a SoapError naming the key or the configured text.
    if (endpoint.address.isEmpty())
        throw SoapError(
            QStringLiteral(
                "没有设置短信网关的服务地址（myini.ini的[程序参数]里的“%1”），短信功能无法使用！")
                .arg(SmsGatewaySettings::kAddress.key()));
    if (!endpoint.address.isValid() ||
        !endpoint.address.scheme().startsWith(QStringLiteral("http")))
        throw SoapError(QStringLiteral("短信网关的服务地址“%1”不是有效的网址！")
                            .arg(context_.settings.text(SmsGatewaySettings::kAddress)));
    try {
        return SoapClient(endpoint).call(operation, arguments);
    } catch (const SoapError& e) {
        // Only a SoapError gets the 短信网关调用失败 prefix; any other exception passes through unchanged.
        throw SoapError(QStringLiteral("短信网关调用失败：%1").arg(e.text()));
    }
}
