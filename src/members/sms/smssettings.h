#pragma once

#include <QString>

class Connection;

// The one row of 短信设置: the gateway account, the signature and the two
// automatic-notice switches. Read anew at every use; nothing of it is cached.
struct SmsSettings {
    QString account;                 // 用户帐户, trimmed
    QString password;                // 用户密码, trimmed
    QString signature;               // 签名, trimmed
    bool consumptionNotice = false;  // 消费发
    bool rechargeNotice = false;     // 充值发

    // Reads the row (inside a caller's transaction too); all empty when it is missing.
    static SmsSettings read(Connection& db);

    // The signature as it ends every message: "【" signature "】".
    QString signatureText() const;
};
