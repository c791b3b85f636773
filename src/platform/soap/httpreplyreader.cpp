/*
 * Parses an HTTP reply incrementally. feed appends the bytes to a buffer and reparses, first the
 * head and then the body. closed settles a reply whose body runs to the end of the connection.
 * Once the state is Complete or Broken it stays so, and later calls return it unchanged.
 */
#include "platform/soap/httpreplyreader.h"

#include <QList>

HttpReplyReader::State HttpReplyReader::feed(const QByteArray& bytes) {
    // Bytes arriving after a settled reply are ignored.
    if (state_ != State::Incomplete) return state_;
    buffer_ += bytes;
    state_ = parse();
    return state_;
}

HttpReplyReader::State HttpReplyReader::closed() {
    if (state_ != State::Incomplete) return state_;
    // Only a reply that says nothing of its length ends with the connection.
    if (haveHead_ && !chunked_ && length_ < 0) {
        // The remaining buffer becomes the body, and it may be empty.
        reply_.body = buffer_;
        buffer_.clear();
        state_ = State::Complete;
    } else {
        state_ = State::Broken;
    }
    return state_;
}

HttpReplyReader::State HttpReplyReader::parse() {
    if (!haveHead_) {
        const State head = readHead();
        // The head returns Incomplete until the blank line arrives, or Broken for a bad status
        // line or length.
        if (head != State::Complete) return head;
    }
    if (chunked_) return readChunks();
    // Replies that never carry a body.
    if (reply_.status == 204 || reply_.status == 304) return State::Complete;
    // With neither chunks nor a length, the body ends only when closed() is called.
    if (length_ < 0) return State::Incomplete;
    // Any bytes beyond Content-Length are left out of the body.
    if (buffer_.size() < length_) return State::Incomplete;
    reply_.body = buffer_.left(length_);
    buffer_.clear();
    return State::Complete;
}

HttpReplyReader::State HttpReplyReader::readHead() {
    for (;;) {
        // The head runs up to the first empty line. Those bytes and the four-byte separator leave
        // the buffer, and any body bytes after it stay.
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) return State::Incomplete;
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        buffer_.remove(0, end + 4);

        // "HTTP/1.1 200 OK"
        const QByteArray statusLine = lines.first().trimmed();
        // Lines are split on '\n', and trimmed() drops the '\r' left at the end of the status
        // line.
        if (!statusLine.startsWith("HTTP/")) return State::Broken;
        const qsizetype first = statusLine.indexOf(' ');
        if (first < 0) return State::Broken;
        const qsizetype second = statusLine.indexOf(' ', first + 1);
        bool ok = false;
        const int status =
            statusLine.mid(first + 1, second < 0 ? -1 : second - first - 1).toInt(&ok);
        if (!ok || status < 100) return State::Broken;
        // For 100 Continue the loop reads the next head from the bytes that follow, and a status
        // of 99 or below is broken.
        if (status < 200) continue;  // an interim reply; the real one follows

        reply_.status = status;
        reply_.reason = second < 0 ? QByteArray() : statusLine.mid(second + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            const qsizetype colon = line.indexOf(':');
            // A line with no colon, or one starting with a colon, is skipped.
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                length_ = value.toLongLong(&ok);
                if (!ok || length_ < 0) return State::Broken;
            } else if (name == "transfer-encoding") {
                // A chunked reply reads its body as chunks, whatever Content-Length says.
                chunked_ = value.toLower().contains("chunked");
            }
        }
        haveHead_ = true;
        return State::Complete;
    }
}

HttpReplyReader::State HttpReplyReader::readChunks() {
    for (;;) {
        // "1a;extension\r\n" then the chunk's bytes and "\r\n"; a chunk of size 0 ends.
        const qsizetype lineEnd = buffer_.indexOf("\r\n");
        if (lineEnd < 0) return State::Incomplete;
        QByteArray sizeText = buffer_.left(lineEnd);
        const qsizetype extension = sizeText.indexOf(';');
        if (extension >= 0) sizeText.truncate(extension);
        bool ok = false;
        // The size is hexadecimal: "1a" gives 26 bytes.
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) return State::Broken;
        if (size == 0) {
            buffer_.clear();  // trailers, if any, are not read
            return State::Complete;
        }
        // For "1a\r\n" the size line ends at 2, so the chunk needs 2 + 2 + 26 + 2 = 32 buffered
        // bytes before it is taken.
        if (buffer_.size() < lineEnd + 2 + size + 2) return State::Incomplete;
        reply_.body += buffer_.mid(lineEnd + 2, size);
        buffer_.remove(0, lineEnd + 2 + size + 2);
    }
}
