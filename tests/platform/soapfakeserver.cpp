#include "soapfakeserver.h"

#include <QTcpSocket>
#include <QXmlStreamReader>

namespace {

QByteArray envelope(const QByteArray& inner) {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>") +
           inner + QByteArrayLiteral("</soap:Body></soap:Envelope>");
}

// toHtmlEscaped turns <, > and & into entities so the text stays a single text node.
QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// Depth counts open elements: 1 is Envelope, 2 Body, 3 the operation and 4 each argument.
// readElementText consumes the argument's end tag, so depth is lowered at once rather than at an
// end element.
void parseSoap(SoapFakeServer::Request& request) {
    QXmlStreamReader xml(request.body);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 3) {
                request.operation = xml.name().toString();
                request.ns = xml.namespaceUri().toString();
            } else if (depth == 4) {
                request.argumentNames << xml.name().toString();
                request.arguments << xml.readElementText();
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
}

}  // namespace

// A 200 reply whose out element sits inside a resp element in the urn:gw namespace.
SoapFakeServer::Response SoapFakeServer::result(const QString& out) {
    return {Response::Kind::Reply, 200,
            envelope(QByteArrayLiteral("<ns1:resp xmlns:ns1=\"urn:gw\"><ns1:out>") + escaped(out) +
                     QByteArrayLiteral("</ns1:out></ns1:resp>"))};
}

// Faults come with status 500, so the client must read the faultstring from an error response.
SoapFakeServer::Response SoapFakeServer::fault(const QString& faultString) {
    return {
        Response::Kind::Reply, 500,
        envelope(QByteArrayLiteral("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>") +
                 escaped(faultString) + QByteArrayLiteral("</faultstring></soap:Fault>"))};
}

SoapFakeServer::Response SoapFakeServer::http(int status, const QByteArray& body) {
    return {Response::Kind::Reply, status, body};
}

SoapFakeServer::SoapFakeServer() {
    // Tests replace this; it applies only when a test leaves handler as it is.
    handler = [](const Request& request) {
        return result(request.operation == QStringLiteral("getbalance") ? QStringLiteral("10")
                                                                        : QStringLiteral("0"));
    };
    // Port 0 lets the system choose; url() reads the port back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several sockets, so all pending ones are taken.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Removing the buffer when the socket is destroyed keeps no stale pointer as a key in
            // buffers_.
            connect(socket, &QObject::destroyed, this, [this, socket] { buffers_.remove(socket); });
        }
    });
}

// The connections go before the buffers they write to.
SoapFakeServer::~SoapFakeServer() { qDeleteAll(server_.findChildren<QTcpSocket*>()); }

QUrl SoapFakeServer::url() const {
    // The path is fixed, and the tests check that the client posts to it.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/mms/services/info").arg(server_.serverPort()));
}

QList<SoapFakeServer::Request> SoapFakeServer::calls(const QString& operation) const {
    QList<Request> found;
    for (const Request& request : requests)
        if (request.operation == operation) found << request;
    return found;
}

void SoapFakeServer::readFrom(QTcpSocket* socket) {
    // operator[] creates an empty buffer the first time a socket sends data.
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // Nothing is parsed until the blank line ending the headers has arrived.
    if (headerEnd < 0) return;
    Request request;
    // Lines are split on \n only; trimmed() removes the trailing \r.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // A colon at position 0 or no colon at all means no header name, so the line is skipped.
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing Content-Length converts to 0, so the body is taken as empty.
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // For example, headers ending at offset 100 with length 50 need 154 bytes: 100, plus 4 for
    // \r\n\r\n, plus 50.
    if (buffer.size() < headerEnd + 4 + length) return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Any bytes after the body are dropped together with the rest of the buffer.
    buffer.clear();
    parseSoap(request);
    // The request is recorded before the handler answers, so dropped and unanswered requests still
    // show in calls().
    requests << request;

    const Response response = handler(request);
    if (response.kind == Response::Kind::Silent) return;
    if (response.kind == Response::Kind::Close) {
        // abort() closes without writing, so the client has sent its request but receives nothing.
        socket->abort();
        return;
    }
    // The reason phrase is OK only for 200; every other status gets Error.
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) +
                       (response.status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                       QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n" +
                       response.body;
    socket->write(reply);
    // disconnectFromHost closes only after the written reply has been sent.
    socket->disconnectFromHost();
}
