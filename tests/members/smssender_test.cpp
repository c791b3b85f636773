/*
 * Exercises SmsSender against the fake SOAP server. send makes one sendSMS call with ten
 * arguments: the account and password stored in the settings, the trimmed number, the
 * percent-escaped body and fixed trailing values. The account is read again at each send. A blank
 * number sends nothing, and a missing gateway address throws SoapError before any request. An
 * unreachable gateway throws from send, while sendQuietly returns false. sendInBatches drops blank
 * numbers, sends at most 100 per call and stops at the first failed batch. The static helpers
 * balanceDisplay and compose and the free function EscapeSmsText are checked directly.
 */
#include "members/sms/smssender.h"

#include <QTcpServer>

#include "members/sms/escapesmstext.h"
#include "platform/soap/soaperror.h"
#include "smsfixture.h"

using SmsSenderTest = SmsFixture;

// %, space, brackets, semicolon and *#<>+ become uppercase %XX codes, so "100%" travels as
// "100%25". Chinese text, ASCII letters and digits, and full-width punctuation pass unchanged.
TEST_F(SmsSenderTest, SendSmsCarriesTheTrimmedAccountTheEscapedBodyAndTheFixedArguments) {
    struct Case {
        const char* body;
        const char* onTheWire;
    };
    const Case cases[] = {
        {"100%", "100%25"},           {"a b", "a%20b"},
        {"[会员]", "%5B会员%5D"},     {"x;y", "x%3By"},
        {"*#<>+", "%2A%23%3C%3E%2B"}, {"洗衣abcXYZ0129，！【】", "洗衣abcXYZ0129，！【】"},
    };
    SmsSender sender(*shop.context);
    for (const Case& c : cases) {
        // Cleared per case, so the size check counts exactly this case's call.
        server.requests.clear();
        sender.send(QStringLiteral(" 13800000001 "), QString::fromUtf8(c.body));
        ASSERT_EQ(server.requests.size(), 1) << c.body;
        EXPECT_EQ(server.requests.first().operation, QStringLiteral("sendSMS"));
        EXPECT_EQ(server.requests.first().ns, kNs);
        EXPECT_EQ(
            server.requests.first().arguments,
            QStringList({QStringLiteral("acc"), QStringLiteral("pw"), QStringLiteral("13800000001"),
                         QString::fromUtf8(c.onTheWire), QString(), QStringLiteral("1"), QString(),
                         QStringLiteral("1"), QString(), QStringLiteral("4")}))
            << c.body;
    }
}

// The sender is built before the account changes, yet the next call carries "other", so the
// account is not cached at construction.
TEST_F(SmsSenderTest, ABlankNumberSendsNothingAndTheAccountIsReadAtEverySend) {
    SmsSender sender(*shop.context);
    sender.send(QStringLiteral("  "), QStringLiteral("x"));
    EXPECT_TRUE(server.requests.isEmpty());

    shop.write(QStringLiteral("UPDATE \"短信设置\" SET \"用户帐户\" = 'other'"));
    sender.send(QStringLiteral("1"), QStringLiteral("x"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().arguments.value(0), QStringLiteral("other"));
}

// The SoapError text names the missing key 短信网关地址. Every entry point fails before contacting the
// server.
TEST_F(SmsSenderTest, WithoutAGatewayAddressEveryCallFailsAtOnceNamingTheKey) {
    setGatewayAddress(QString());
    SmsSender sender(*shop.context);
    try {
        sender.send(QStringLiteral("1"), QStringLiteral("x"));
        ADD_FAILURE() << "no error";
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("短信网关地址"))) << e.text().toStdString();
    }
    EXPECT_THROW(sender.balance(QStringLiteral("a"), QStringLiteral("b")), SoapError);
    EXPECT_FALSE(sender.sendQuietly(QStringLiteral("1"), QStringLiteral("x")));
    EXPECT_TRUE(server.requests.isEmpty());
}

// The probe frees a port that nothing then listens on, so the connection is refused.
TEST_F(SmsSenderTest, ADeadGatewayFailsLoudlyForSendAndQuietlyForNotices) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    setGatewayAddress(QStringLiteral("http://127.0.0.1:%1/mms/services/info").arg(port));
    SmsSender sender(*shop.context);
    EXPECT_THROW(sender.send(QStringLiteral("1"), QStringLiteral("x")), SoapError);
    EXPECT_FALSE(sender.sendQuietly(QStringLiteral("1"), QStringLiteral("x")));
}

// A blank entry follows every seventh number (i = 0, 7, 14 …) and is dropped before counting. 101
// numbers give calls of 100 and 1, and 250 give 100, 100 and 50. No numbers means no call at all.
TEST_F(SmsSenderTest, BatchesCarryAtMostOneHundredNumbersAndSkipBlanks) {
    struct Case {
        int phones;
        QList<int> calls;
    };
    const Case cases[] = {{100, {100}}, {101, {100, 1}}, {250, {100, 100, 50}}, {0, {}}};
    for (const Case& c : cases) {
        server.requests.clear();
        QStringList numbers;
        for (int i = 0; i < c.phones; ++i) {
            // The index is padded to eight digits inside blanks, so i = 42 gives " 13900000042 ",
            // sent trimmed.
            numbers << QStringLiteral(" 139%1 ").arg(i, 8, 10, QLatin1Char('0'));
            if (i % 7 == 0) numbers << QStringLiteral("  ");  // no phone: not counted
        }
        SmsSender(*shop.context).sendInBatches(numbers, QStringLiteral("群发"));
        QList<int> sizes;
        QStringList all;
        for (const QStringList& list : sentNumbers()) {
            sizes << static_cast<int>(list.size());
            all << list;
        }
        EXPECT_EQ(sizes, c.calls) << c.phones;
        EXPECT_EQ(all.size(), c.phones);
        // The first number sent is the first one listed, trimmed.
        EXPECT_EQ(all.value(0), c.phones ? QStringLiteral("13900000000") : QString());
    }
}

// The second call faults, so of the three batches that 250 numbers need, only two requests are
// made before SoapError escapes.
TEST_F(SmsSenderTest, AFailedBatchStopsTheRest) {
    int call = 0;
    server.handler = [&call](const SoapFakeServer::Request&) {
        return ++call == 2 ? SoapFakeServer::fault(QStringLiteral("余额不足"))
                           : SoapFakeServer::result(QStringLiteral("0"));
    };
    QStringList numbers;
    for (int i = 0; i < 250; ++i) numbers << QString::number(13900000000LL + i);
    EXPECT_THROW(SmsSender(*shop.context).sendInBatches(numbers, QStringLiteral("x")), SoapError);
    EXPECT_EQ(server.requests.size(), 2);
}

// A numeric answer is multiplied by ten ("3.7" gives "37", "-2" gives "-20"). The answer "-1" is
// kept as it is, and text that is not a number passes through unchanged.
TEST(SmsSenderTexts, BalanceDisplayIsTenTimesTheNumberExceptMinusOneAndNonNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"-1", "-1"}, {"3.7", "37"}, {"12.5", "125"}, {"abc", "abc"}, {"0", "0"}, {"-2", "-20"}};
    for (const auto& [answer, shown] : cases)
        EXPECT_EQ(SmsSender::balanceDisplay(QString::fromLatin1(answer)),
                  QString::fromLatin1(shown))
            << answer;
}

// compose puts the greeting before the body and wraps the signature in 【】.
TEST(SmsSenderTexts, ComposeAddsGreetingAndSignature) {
    EXPECT_EQ(SmsSender::compose(QStringLiteral("明天休息"), QStringLiteral("快乐洗衣")),
              QStringLiteral("亲，会员朋友！明天休息【快乐洗衣】"));
    EXPECT_EQ(EscapeSmsText(QStringLiteral("a b")), QStringLiteral("a%20b"));
}
