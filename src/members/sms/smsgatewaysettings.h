#pragma once

#include <QList>

#include "platform/ini/settingkey.h"
#include "platform/soap/soapendpoint.h"

class ProgramSettings;

// Where the SMS gateway's web service is: its address, its XML namespace and how long
// a call may wait, kept in myini.ini by the installer.
struct SmsGatewaySettings {
    static const SettingKey kAddress;    // 短信网关地址
    static const SettingKey kNamespace;  // 短信网关命名空间
    static const SettingKey kTimeout;    // 短信网关超时秒数
    static QList<SettingKey> keys();

    static constexpr int kDefaultTimeoutSeconds = 5;

    // An empty address when none is set; the timeout is 5 s unless the key holds a
    // whole number of seconds above 0.
    static SoapEndpoint load(const ProgramSettings& settings);
};
