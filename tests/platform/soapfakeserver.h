#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that takes SOAP posts, records what arrived and
// answers as the test says: a result, a fault, an HTTP error, silence or a closed
// connection.
class SoapFakeServer : public QObject {
    Q_OBJECT
  public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        QString ns;             // the operation element's namespace
        QString operation;      // its local name
        QStringList arguments;  // in0, in1, … in order
        QStringList argumentNames;
    };
    struct Response {
        enum class Kind { Reply, Silent, Close };
        Kind kind = Kind::Reply;
        int status = 200;
        QByteArray body;
    };

    static Response result(const QString& out);
    static Response fault(const QString& faultString);
    static Response http(int status, const QByteArray& body);
    static Response silent() { return {Response::Kind::Silent, 0, {}}; }
    static Response close() { return {Response::Kind::Close, 0, {}}; }

    SoapFakeServer();
    ~SoapFakeServer() override;

    QUrl url() const;
    // The calls of one operation, in order.
    QList<Request> calls(const QString& operation) const;

    // Answers each request; by default getbalance gives "10" and anything else "0".
    std::function<Response(const Request&)> handler;
    QList<Request> requests;

  private:
    void readFrom(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
