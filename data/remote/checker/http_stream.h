#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <memory>
#include <optional>

#include "data/remote/checker/timed_socket.h"

// The status line and header fields of an HTTP/1.1 answer.
struct HttpResponseHead {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;  // names as sent, values trimmed (possibly empty)

    // The first field of that name (any case).
    std::optional<QByteArray> header(const QByteArray &name) const;
};

// One HTTP/1.1 request and its answer on a connection of its own
// ("Connection: close"), written and read step by step so that a measurement
// sees every chunk as it goes out or comes in. Every step is bounded by the
// deadline it is given (and the socket's own); failures are CheckFailure.
class HttpStream {
public:
    enum class Body {
        none,
        sized,    // Content-Length
        chunked,  // Transfer-Encoding: chunked, for a body whose size is not known up front
    };

    explicit HttpStream(std::unique_ptr<TimedSocket> socket);

    // `target` is the path and query, or the absolute URL for a request
    // through an HTTP proxy; `extraHeaders` come after Host.
    void sendHead(const QByteArray &method, const QByteArray &target, const QByteArray &host, Body body,
                  qint64 length = 0, const QList<QPair<QByteArray, QByteArray>> &extraHeaders = {});
    // Writes part of the body and waits until the socket has written it.
    QCoro::Task<void> writeBody(QByteArray bytes, QDeadlineTimer until);
    // Ends a chunked body (nothing to do for a sized one).
    QCoro::Task<void> finishBody(QDeadlineTimer until);

    QCoro::Task<HttpResponseHead> readResponseHead(QDeadlineTimer until);
    // The next piece of the response body; empty once the body is complete.
    QCoro::Task<QByteArray> readBody(QDeadlineTimer until);
    // Reads the rest of the body and drops it.
    QCoro::Task<void> discardBody(QDeadlineTimer until);

    void abort() { m_socket->abort(); }
    TimedSocket &socket() { return *m_socket; }

    // "host:port" for a request line or Host field (IPv6 in brackets).
    static QByteArray authority(const QString &host, quint16 port);
    // Reads a response head from `socket` (1xx interim answers skipped).
    static QCoro::Task<HttpResponseHead> readHead(TimedSocket &socket, QDeadlineTimer until);

private:
    enum class Framing { none, sized, chunked, untilClose };

    QCoro::Task<QByteArray> readChunked(QDeadlineTimer until);

    std::unique_ptr<TimedSocket> m_socket;
    Body m_requestBody = Body::none;
    Framing m_framing = Framing::none;
    qint64 m_left = 0;  // of the sized body, or of the current chunk
    bool m_chunkOpen = false;
    bool m_complete = false;
};
