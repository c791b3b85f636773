/*
 * Tests SoapClient against a SoapFakeServer on localhost. It checks the request a successful call
 * sends: method, path, headers and an operation with in0, in1, … arguments in the given namespace.
 * It also checks the XML that requestBody builds, and that every failure ends in a SoapError whose
 * text contains a fixed phrase. A dropped request must not be sent again. HttpReplyReader is
 * tested separately on replies fed three bytes at a time.
 */
#include "platform/soap/soapclient.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>
#include <QXmlStreamReader>

#include "platform/soap/httpreplyreader.h"
#include "platform/soap/soaperror.h"
#include "soapfakeserver.h"

namespace {

const QString kNs = QStringLiteral("http://gateway.example/info");

// The default timeout is 5000 ms; the failure cases pass 300 so the silent server fails fast, and
// its expected text names 0.3 seconds.
SoapEndpoint endpointOf(const SoapFakeServer& server, int timeoutMs = 5000) {
    return {server.url(), kNs, timeoutMs};
}

// The text of the SoapError a call throws, or "(no error)".
QString failureOf(const SoapEndpoint& endpoint) {
    // The result of a successful call is ignored, so only a thrown SoapError changes the returned
    // text.
    try {
        SoapClient(endpoint).call(QStringLiteral("getbalance"), {QStringLiteral("a")});
    } catch (const SoapError& e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

}  // namespace

TEST(SoapClient, PostsTheOperationWithItsArgumentsInTheNamespaceAndReturnsOut) {
    SoapFakeServer server;
    server.handler = [](const SoapFakeServer::Request&) {
        // The reply text holds <, > and &, which the fake escapes, so the client must unescape the
        // out element to return it unchanged.
        return SoapFakeServer::result(QStringLiteral("剩余 <12> & 条"));
    };
    // The empty second argument must still be sent as in1, and a<b&c must be escaped in the
    // request and come back intact through the fake's parser.
    const QString out = SoapClient(endpointOf(server))
                            .call(QStringLiteral("sendSMS"),
                                  {QStringLiteral("甲"), QString(), QStringLiteral("a<b&c")});
    EXPECT_EQ(out, QStringLiteral("剩余 <12> & 条"));

    // One recorded request means a successful call is not repeated.
    ASSERT_EQ(server.requests.size(), 1);
    const SoapFakeServer::Request& request = server.requests.first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/mms/services/info");
    EXPECT_EQ(request.headers.value("content-type"), "text/xml; charset=utf-8");
    // SOAPAction is sent as an empty quoted string, the two characters "".
    EXPECT_EQ(request.headers.value("soapaction"), "\"\"");
    EXPECT_EQ(request.operation, QStringLiteral("sendSMS"));
    EXPECT_EQ(request.ns, kNs);
    EXPECT_EQ(request.argumentNames,
              QStringList({QStringLiteral("in0"), QStringLiteral("in1"), QStringLiteral("in2")}));
    EXPECT_EQ(request.arguments,
              QStringList({QStringLiteral("甲"), QString(), QStringLiteral("a<b&c")}));
    // The XML declaration must name UTF-8, matching the charset in content-type, since the
    // arguments carry non-ASCII text.
    EXPECT_TRUE(request.body.contains("encoding=\"UTF-8\""));
}

TEST(SoapClient, ArgumentsAreInTheOperationsNamespaceToo) {
    // The second argument is an empty QString, yet it still yields an in1 element.
    const QByteArray body =
        SoapClient::requestBody(kNs, QStringLiteral("getbalance"), {QStringLiteral("x"), {}});
    QXmlStreamReader xml(body);
    QStringList qualified;
    // Each start element is recorded as namespace|name in document order, so an argument left in
    // no namespace would show an empty part before the bar.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            qualified << xml.namespaceUri().toString() + QLatin1Char('|') + xml.name().toString();
    const QString envelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    EXPECT_EQ(qualified,
              QStringList({envelope + QStringLiteral("|Envelope"),
                           envelope + QStringLiteral("|Body"), kNs + QStringLiteral("|getbalance"),
                           kNs + QStringLiteral("|in0"), kNs + QStringLiteral("|in1")}));
}

TEST(SoapClient, EveryWayOfGettingNoResultFailsWithAClearText) {
    struct Case {
        const char* what;
        SoapFakeServer::Response response;
        const char* textHas;
    };
    // textHas is a substring the error text must contain; each case covers one way a call ends
    // without an out value.
    const Case cases[] = {
        {"fault", SoapFakeServer::fault(QStringLiteral("账户密码错误")),
         "Web服务报告错误：账户密码错误"},
        {"http 500", SoapFakeServer::http(500, "oops"), "HTTP错误500"},
        {"http 404", SoapFakeServer::http(404, ""), "HTTP错误404"},
        {"no out",
         SoapFakeServer::http(200,
                              "<?xml version=\"1.0\"?><soap:Envelope "
                              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                              "<soap:Body><r/></soap:Body></soap:Envelope>"),
         "没有结果（out）"},
        {"not xml", SoapFakeServer::http(200, "hello"), "无法读取"},
        {"closed", SoapFakeServer::close(), "无法连接Web服务"},
        {"silent", SoapFakeServer::silent(), "在0.3秒内没有应答"},
    };
    for (const Case& c : cases) {
        SoapFakeServer server;
        // c refers into cases, which outlives every server, so the handler never reads a dead
        // case.
        server.handler = [&c](const SoapFakeServer::Request&) { return c.response; };
        const QString text = failureOf(endpointOf(server, 300));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.textHas)))
            << c.what << ": " << text.toStdString();
    }
}

// A text message costs money: a request the server took and then dropped without a
// reply is not sent again, and the call reports the failure.
TEST(SoapClient, ARequestTheServerDropsIsSentOnceAndFails) {
    SoapFakeServer server;
    server.handler = [](const SoapFakeServer::Request&) { return SoapFakeServer::close(); };
    QString text = QStringLiteral("(no error)");
    try {
        SoapClient(endpointOf(server))
            .call(QStringLiteral("sendSMS"), {QStringLiteral("a"), QStringLiteral("b")});
    } catch (const SoapError& e) {
        text = e.text();
    }
    // Waiting gives a resend time to reach the fake and be recorded before the count is checked.
    QTest::qWait(200);  // a second request would arrive by now
    EXPECT_EQ(server.calls(QStringLiteral("sendSMS")).size(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("无法连接Web服务"))) << text.toStdString();
}

TEST(SoapClient, ARefusedConnectionOrNoAddressFails) {
    QTcpServer probe;
    // Port 0 gets a free port from the system; closing the probe leaves nothing listening there,
    // so the connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const SoapEndpoint closedPort{
        QUrl(QStringLiteral("http://127.0.0.1:%1/mms/services/info").arg(port)), kNs, 5000};
    EXPECT_TRUE(failureOf(closedPort).contains(QStringLiteral("无法连接Web服务")));
    // A default SoapEndpoint has no URL, and the call must fail before any connection is tried.
    EXPECT_TRUE(failureOf(SoapEndpoint{}).contains(QStringLiteral("没有设置Web服务的地址")));
}

// Replies as gateways send them, fed a few bytes at a time as they may arrive.
TEST(HttpReplyReader, ReadsTheBodyByItsLengthInChunksOrUpToTheEnd) {
    using State = HttpReplyReader::State;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool closeAfter;  // the server closes the connection after the bytes
        State state;
        int status;
        QByteArray body;
    };
    // In the chunked case the sizes are hex: 3 (with an extension after ;) gives abc and A gives
    // ten digits, so the body is 13 bytes; the 100 Continue reply must be skipped in favour of the
    // 200 after it.
    const Case cases[] = {
        {"content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false,
         State::Complete, 200, "hello"},
        {"chunked",
         "HTTP/1.1 500 Error\r\nTransfer-Encoding: chunked\r\n\r\n"
         "3;x=1\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n",
         false, State::Complete, 500, "abc0123456789"},
        {"interim reply first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false,
         State::Complete, 200, "ok"},
        {"up to the end", "HTTP/1.0 200 OK\r\nServer: gw\r\n\r\nall of it", true, State::Complete,
         200, "all of it"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhalf", true, State::Broken, 200,
         ""},
        {"nothing at all", "", true, State::Broken, 0, ""},
        {"not http", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Broken, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpReplyReader reader;
        State state = State::Incomplete;
        // Three-byte slices split the status line, headers, chunk sizes and blank lines across
        // feeds; state keeps only the last feed's result.
        for (qsizetype at = 0; at < c.bytes.size(); at += 3)
            state = reader.feed(c.bytes.mid(at, 3));
        // closed() ends the stream: a reply with no length is then complete, while one short of
        // its Content-Length (4 of 50 bytes) is Broken.
        if (c.closeAfter) state = reader.closed();
        EXPECT_EQ(state, c.state);
        // Status and body are only checked for replies that completed.
        if (state != State::Complete) continue;
        EXPECT_EQ(reader.reply().status, c.status);
        EXPECT_EQ(reader.reply().body, c.body);
    }
}
