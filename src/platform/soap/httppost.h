#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <utility>

// One HTTP/1.1 POST over a connection of its own, sent at most once. Qt's HTTP layer
// sends a request again when the server closes the connection without a reply; a
// web service call that sends a text message must not go out twice, so the request
// is written once and a lost connection is a failure. An https address goes over
// TLS. The call blocks in a local event loop that takes no user input, for at most
// the timeout.
class HttpPost {
  public:
    using Header = std::pair<QByteArray, QByteArray>;

    struct Reply {
        int status = 0;
        QByteArray reason;
        QByteArray body;
    };

    // The server's reply, whatever its status. Throws SoapError, naming the address,
    // when there is none: no TLS for an https address, no connection, a connection
    // lost before the whole reply, no reply in time, or bytes that are no HTTP reply.
    static Reply send(const QUrl& address, const QList<Header>& headers, const QByteArray& body,
                      int timeoutMs);
};
