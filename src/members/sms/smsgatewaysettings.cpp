/*
 * Declares the gateway's three settings-file keys with their defaults and turns their current
 * values into a SoapEndpoint.
 */
#include "members/sms/smsgatewaysettings.h"

#include "platform/ini/programsettings.h"

const SettingKey SmsGatewaySettings::kAddress{"短信网关地址", "", SettingRule::Text};
const SettingKey SmsGatewaySettings::kNamespace{"短信网关命名空间", "", SettingRule::Text};
const SettingKey SmsGatewaySettings::kTimeout{"短信网关超时秒数", "5", SettingRule::Number};

QList<SettingKey> SmsGatewaySettings::keys() { return {kAddress, kNamespace, kTimeout}; }

SoapEndpoint SmsGatewaySettings::load(const ProgramSettings& settings) {
    SoapEndpoint endpoint;
    const QString address = settings.text(kAddress).trimmed();
    // A blank address leaves endpoint.address empty, which SmsSender::call reports as unset. A
    // non-blank address is parsed in strict mode and checked there.
    if (!address.isEmpty()) endpoint.address = QUrl(address, QUrl::StrictMode);
    endpoint.ns = settings.text(kNamespace).trimmed();
    bool ok = false;
    const int seconds = settings.text(kTimeout).trimmed().toInt(&ok);
    // The timeout is stored in milliseconds. "10" gives 10000, while "0", "-3" or "abc" fall back
    // to 5 s, which is 5000.
    endpoint.timeoutMs = (ok && seconds > 0 ? seconds : kDefaultTimeoutSeconds) * 1000;
    return endpoint;
}
