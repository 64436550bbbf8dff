/*
 * Speaks a minimal HTTP/1.1 client exchange over a TimedSocket for proxy checks and speed tests. A
 * request is sendHead, then any number of writeBody calls, then finishBody. The answer is
 * readResponseHead, which chooses the body framing from the status and headers, then readBody
 * until it returns empty, or discardBody. Framing, bytes left, chunk state and completion are
 * shared members, so one stream carries one exchange and its reads must follow that order. A
 * malformed or cut-off answer throws CheckFailure.
 */
#include "data/remote/checker/http_stream.h"

#include <QHostAddress>

#include "data/remote/checker/check_failure.h"

namespace {

// Caps the header and trailer lines read, so an endless header cannot keep the loops going.
constexpr int kMaxHeaderLines = 200;
// The largest piece asked of readSome at once: 1 << 20 = 1,048,576 bytes.
constexpr qint64 kMaxPiece = 1 << 20;

}  // namespace

std::optional<QByteArray> HttpResponseHead::header(const QByteArray &name) const {
    for (const auto &field : headers) {
        // Names compare case-insensitively; with duplicate fields, the first one wins.
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) return field.second;
    }
    return std::nullopt;
}

HttpStream::HttpStream(std::unique_ptr<TimedSocket> socket) : m_socket(std::move(socket)) {}

QByteArray HttpStream::authority(const QString &host, quint16 port) {
    // IPv6 literals are bracketed: "::1" with port 80 gives "[::1]:80", while "localhost" gives
    // "localhost:80". QHostAddress only parses literals and resolves nothing.
    const bool v6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    return (v6 ? '[' + host.toUtf8() + ']' : host.toUtf8()) + ':' + QByteArray::number(port);
}

void HttpStream::sendHead(const QByteArray &method, const QByteArray &target, const QByteArray &host, Body body,
                          qint64 length, const QList<QPair<QByteArray, QByteArray>> &extraHeaders) {
    // The body mode is remembered so that writeBody and finishBody frame their bytes to match this
    // head.
    m_requestBody = body;
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &field : extraHeaders) head += field.first + ": " + field.second + "\r\n";
    head += "Accept: */*\r\nConnection: close\r\n";
    // length is used only for sized bodies; with Body::chunked, each write is framed instead.
    if (body == Body::sized) head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (body == Body::chunked) head += "Transfer-Encoding: chunked\r\n";
    m_socket->send(head + "\r\n");
}

QCoro::Task<void> HttpStream::writeBody(QByteArray bytes, QDeadlineTimer until) {
    // An empty piece is skipped, because in chunked mode a zero size line would end the body
    // early.
    if (bytes.isEmpty()) co_return;
    if (m_requestBody == Body::chunked) {
        // The size is in hex: a 255-byte piece goes out as "ff\r\n", the bytes, then "\r\n".
        m_socket->send(QByteArray::number(bytes.size(), 16) + "\r\n");
        m_socket->send(bytes);
        m_socket->send("\r\n");
    } else {
        m_socket->send(bytes);
    }
    auto flushed = m_socket->flush(until);
    co_await std::move(flushed);
}

QCoro::Task<void> HttpStream::finishBody(QDeadlineTimer until) {
    // The zero-size chunk and empty trailer end a chunked body; sized and unframed bodies need
    // only the flush.
    if (m_requestBody == Body::chunked) m_socket->send("0\r\n\r\n");
    auto flushed = m_socket->flush(until);
    co_await std::move(flushed);
}

QCoro::Task<HttpResponseHead> HttpStream::readHead(TimedSocket &socket, QDeadlineTimer until) {
    for (;;) {
        auto statusRead = socket.readLine(until);
        const QByteArray statusRaw = co_await std::move(statusRead);
        const QByteArray statusLine = statusRaw.trimmed();
        // Example: "HTTP/1.1 200 OK" splits into three parts and parts[1] gives 200. A missing
        // second part is an empty array whose toInt fails.
        const QList<QByteArray> parts = statusLine.split(' ');
        bool ok = false;
        const int status = parts.value(1).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || !ok || status < 100 || status > 999)
            throw CheckFailure("the answer is not HTTP");

        HttpResponseHead head;
        head.status = status;
        for (int lines = 0;; ++lines) {
            // lines counts from 0, so kMaxHeaderLines + 1 fields are read before this throws.
            if (lines > kMaxHeaderLines) throw CheckFailure("the answer has too many header fields");
            auto lineRead = socket.readLine(until);
            const QByteArray line = co_await std::move(lineRead);
            // A bare LF line ending is accepted as well as CRLF.
            if (line == "\r\n" || line == "\n") break;
            const qsizetype colon = line.indexOf(':');
            // A missing colon or an empty name (colon at position 0) is rejected. Values are
            // trimmed, so "Content-Length:  12 " stores "12".
            if (colon <= 0) throw CheckFailure("the answer has a malformed header field");
            head.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // 101 is final even though it is below 200, because it switches protocols.
        if (status >= 200 || status == 101) co_return head;
        // 100 Continue and other interim answers: the real one follows.
    }
}

QCoro::Task<HttpResponseHead> HttpStream::readResponseHead(QDeadlineTimer until) {
    auto read = readHead(*m_socket, until);
    HttpResponseHead head = co_await std::move(read);
    // Completion is reset for the new answer before the framing is chosen.
    m_complete = false;
    const QByteArray transfer = head.header("transfer-encoding").value_or(QByteArray()).toLower();
    const std::optional<QByteArray> length = head.header("content-length");
    // 204 and 304 carry no body whatever the headers say. Chunked is checked before
    // Content-Length, so it wins when both are present.
    if (head.status == 204 || head.status == 304) {
        m_framing = Framing::none;
    } else if (transfer.contains("chunked")) {
        m_framing = Framing::chunked;
    } else if (length) {
        bool ok = false;
        m_left = length->toLongLong(&ok);
        if (!ok || m_left < 0) throw CheckFailure("the answer has a malformed Content-Length");
        m_framing = Framing::sized;
    } else {
        // With neither a length nor chunking, the body runs until the peer closes the connection.
        m_framing = Framing::untilClose;
    }
    co_return head;
}

QCoro::Task<QByteArray> HttpStream::readBody(QDeadlineTimer until) {
    // Once complete, further calls return empty without touching the socket, so callers can loop
    // until they get an empty piece.
    if (m_complete) co_return QByteArray();
    switch (m_framing) {
        case Framing::none:
            m_complete = true;
            co_return QByteArray();
        case Framing::sized: {
            if (m_left == 0) {
                m_complete = true;
                co_return QByteArray();
            }
            // Never asks for more than is left: with 3,000,000 bytes left, the first read asks for
            // at most 1,048,576.
            auto read = m_socket->readSome(until, std::min(m_left, kMaxPiece));
            QByteArray piece = co_await std::move(read);
            // Here an empty piece means the socket closed early, unlike untilClose, where it marks
            // the end.
            if (piece.isEmpty()) throw CheckFailure("the connection closed before the body was complete");
            m_left -= piece.size();
            co_return piece;
        }
        case Framing::untilClose: {
            auto read = m_socket->readSome(until, kMaxPiece);
            QByteArray piece = co_await std::move(read);
            if (piece.isEmpty()) m_complete = true;
            co_return piece;
        }
        case Framing::chunked: {
            auto read = readChunked(until);
            QByteArray piece = co_await std::move(read);
            co_return piece;
        }
    }
    co_return QByteArray();
}

QCoro::Task<QByteArray> HttpStream::readChunked(QDeadlineTimer until) {
    // A chunk whose data is fully read still has its closing CRLF, which is consumed before the
    // next size line.
    if (m_chunkOpen && m_left == 0) {
        auto ended = m_socket->readLine(until);
        const QByteArray end = co_await std::move(ended);
        if (!end.trimmed().isEmpty()) throw CheckFailure("a chunk of the body is malformed");
        m_chunkOpen = false;
    }
    if (!m_chunkOpen) {
        auto sizeRead = m_socket->readLine(until);
        const QByteArray sizeLine = co_await std::move(sizeRead);
        bool ok = false;
        const qsizetype extension = sizeLine.indexOf(';');
        // Chunk extensions after ';' are ignored and the size is hex, so "1a;x=y" gives 26.
        const qint64 size = (extension < 0 ? sizeLine : sizeLine.left(extension)).trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) throw CheckFailure("a chunk of the body is malformed");
        if (size == 0) {
            for (int lines = 0;; ++lines) {  // trailer fields, then the empty line
                if (lines > kMaxHeaderLines) throw CheckFailure("the body has too many trailer fields");
                auto trailerRead = m_socket->readLine(until);
                const QByteArray trailer = co_await std::move(trailerRead);
                if (trailer.trimmed().isEmpty()) break;
            }
            m_complete = true;
            co_return QByteArray();
        }
        m_left = size;
        m_chunkOpen = true;
    }
    // Reads at most the rest of the current chunk. When m_left reaches zero, m_chunkOpen stays set
    // so the next call consumes the CRLF.
    auto read = m_socket->readSome(until, std::min(m_left, kMaxPiece));
    QByteArray piece = co_await std::move(read);
    if (piece.isEmpty()) throw CheckFailure("the connection closed before the body was complete");
    m_left -= piece.size();
    co_return piece;
}

QCoro::Task<void> HttpStream::discardBody(QDeadlineTimer until) {
    for (;;) {
        auto read = readBody(until);
        const QByteArray piece = co_await std::move(read);
        // Relies on readBody returning empty only at the end; an early close throws instead of
        // ending the loop.
        if (piece.isEmpty()) co_return;
    }
}
