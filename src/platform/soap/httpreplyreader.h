#pragma once

#include <QByteArray>

#include "platform/soap/httppost.h"

// Reads an HTTP/1.1 reply as its bytes arrive: status line and headers, then a body
// of Content-Length bytes, in chunks, or up to the end of the connection. Interim
// replies (100 Continue) are skipped.
class HttpReplyReader {
  public:
    enum class State { Incomplete, Complete, Broken };

    // Takes more bytes of the reply.
    State feed(const QByteArray& bytes);
    // The server closed the connection: what arrived is all there is.
    State closed();

    const HttpPost::Reply& reply() const { return reply_; }

  private:
    State parse();
    State readHead();
    State readChunks();

    QByteArray buffer_;  // bytes not yet taken into the reply
    bool haveHead_ = false;
    bool chunked_ = false;
    qint64 length_ = -1;  // Content-Length; -1 when the reply has none
    State state_ = State::Incomplete;
    HttpPost::Reply reply_;
};
