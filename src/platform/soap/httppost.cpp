/*
 * Sends one HTTP/1.1 POST over a socket of its own and waits for the reply in a local event loop.
 * The request text is built in full up front and written once, when the plain connection or the
 * TLS handshake completes. Socket signals feed the received bytes to an HttpReplyReader. The first
 * outcome, whether a complete reply, a broken one or a socket error, ends the loop through finish.
 * A single-shot timer ends it too when no outcome arrives in time. Afterwards the socket is cut
 * loose and aborted, and the outcome becomes either the reply or a SoapError.
 */
#include "platform/soap/httppost.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include "platform/soap/httpreplyreader.h"
#include "platform/soap/soaperror.h"

namespace {

QByteArray requestText(const QUrl& address, const QList<HttpPost::Header>& headers,
                       const QByteArray& body) {
    QByteArray target =
        address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // An address with no path still needs a request target.
    if (target.isEmpty()) target = "/";
    QByteArray host = address.host(QUrl::FullyEncoded).toUtf8();
    // An IPv6 literal must be bracketed in the Host header so its colons are not read as a port.
    if (host.contains(':')) host = '[' + host + ']';
    // The port goes in the Host header only when the address states one.
    if (address.port() != -1) host += ':' + QByteArray::number(address.port());

    QByteArray text = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const HttpPost::Header& header : headers)
        text += header.first + ": " + header.second + "\r\n";
    text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Asking the server to close after the reply lets a reply without a length end with the
    // connection.
    text += "Connection: close\r\n\r\n";
    return text + body;
}

}  // namespace

HttpPost::Reply HttpPost::send(const QUrl& address, const QList<Header>& headers,
                               const QByteArray& body, int timeoutMs) {
    const QString where = address.toString();
    const auto cannotConnect = [&where](const QString& why) {
        return SoapError(QStringLiteral("无法连接Web服务（%1）：%2").arg(where, why));
    };
    const bool secure = address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;

    std::unique_ptr<QTcpSocket> socket;
#if QT_CONFIG(ssl)
    if (secure && QSslSocket::supportsSsl()) socket = std::make_unique<QSslSocket>();
#endif
    if (secure && !socket) throw cannotConnect(QStringLiteral("本机不支持https（TLS）！"));
    if (!socket) socket = std::make_unique<QTcpSocket>();

    const QByteArray request = requestText(address, headers, body);
    HttpReplyReader reader;
    QEventLoop loop;
    bool done = false;
    QString failure;  // empty when the whole reply came
    // Only the first outcome counts, and later signals cannot overwrite it.
    const auto finish = [&](const QString& why) {
        if (done) return;
        done = true;
        failure = why;
        loop.quit();
    };
    // An Incomplete state leaves the loop running.
    const auto settle = [&](HttpReplyReader::State state, const QString& broken) {
        if (state == HttpReplyReader::State::Complete) finish({});
        if (state == HttpReplyReader::State::Broken) finish(broken);
    };
    const QString notHttp = QStringLiteral("应答不是HTTP应答！");
    // Any bytes still buffered are fed before the reader is told the connection closed, so a reply
    // that ends with the close is complete.
    const auto peerClosed = [&] {
        settle(reader.feed(socket->readAll()), notHttp);
        settle(reader.closed(), QStringLiteral("连接在收到完整的应答之前断开了！"));
    };

    QObject::connect(socket.get(), &QAbstractSocket::readyRead, &loop,
                     [&] { settle(reader.feed(socket->readAll()), notHttp); });
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, peerClosed);
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         // A server closing the connection is judged by what arrived, not reported
                         // as a socket error.
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             peerClosed();
                         else
                             finish(socket->errorString());
                     });
    // The request goes out once, when the connection (and TLS) stands.
    const auto write = [&] { socket->write(request); };
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // The timer starts before connecting, so the timeout covers the connection, the TLS handshake
    // and the reply.
    timer.start(timeoutMs);

    // Without an explicit port the scheme's default applies: 443 for https, 80 otherwise.
    const quint16 port = quint16(address.port(secure ? 443 : 80));
#if QT_CONFIG(ssl)
    if (auto* tls = qobject_cast<QSslSocket*>(socket.get())) {
        QObject::connect(tls, &QSslSocket::encrypted, &loop, write);
        tls->connectToHostEncrypted(address.host(), port);
    }
#endif
    if (!secure) {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, write);
        socket->connectToHost(address.host(), port);
    }
    // The window must not take clicks or keys while it waits: a second press would
    // send a second message.
    if (!done && !timedOut) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    // The handlers are disconnected before abort(), so the signals abort() may emit cannot reach
    // lambdas that refer to this call's locals.
    QObject::disconnect(socket.get(), nullptr, &loop, nullptr);
    socket->abort();

    if (!done)
        throw SoapError(
            QStringLiteral("Web服务（%1）在%2秒内没有应答！").arg(where).arg(timeoutMs / 1000.0));
    // The reader's Broken text or the socket's error string is wrapped in the cannot-connect
    // message.
    if (!failure.isEmpty()) throw cannotConnect(failure);
    return reader.reply();
}
