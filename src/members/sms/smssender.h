#pragma once

#include <QString>
#include <QStringList>

struct Context;

// Sends text messages through the SMS gateway (operation sendSMS of infoPortType) and
// asks it for the account's balance (getbalance). The account and password are read
// from 短信设置 at every send; the gateway's address comes from the settings file.
class SmsSender {
  public:
    static const QString kGreeting;         // 亲，会员朋友！
    static constexpr int kBatchSize = 100;  // numbers per sendSMS call

    explicit SmsSender(Context& context) : context_(context) {}

    // The message as members read it: greeting, body, signature in "【" "】".
    static QString compose(const QString& body, const QString& signature);

    // Sends `message` to one number or several joined by ","; does nothing when
    // `numbers` is blank. Throws SoapError (or DbError) when it could not be sent;
    // what the gateway answers is not looked at.
    void send(const QString& numbers, const QString& message);
    // The same, for notices that must never stop the caller: failures are dropped.
    // True when the gateway took the call.
    bool sendQuietly(const QString& numbers, const QString& message) noexcept;
    // Sends one message per batch of at most 100 numbers, stopping at the first
    // failure (which propagates); blank numbers are skipped and not counted.
    void sendInBatches(const QStringList& numbers, const QString& message);
    static QStringList batches(const QStringList& numbers);

    // The arguments in0 … in9 of sendSMS.
    static QStringList sendSmsArguments(const QString& account, const QString& password,
                                        const QString& numbers, const QString& message);

    // The gateway's getbalance for the account, as it answers. Throws SoapError.
    QString balance(const QString& account, const QString& password);
    // The remaining-count text of a balance answer: ten times its number, or the
    // answer unchanged when it is "-1" or not a number.
    static QString balanceDisplay(const QString& answer);

  private:
    QString call(const QString& operation, const QStringList& arguments);

    Context& context_;
};
