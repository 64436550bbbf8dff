#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <vector>

#include "data/remote/checker/http_stream.h"
#include "data/remote/checker/proxy_tunnel.h"

// The HTTP client of one speed test: every request goes through the given
// proxy on a connection of its own. https URLs are tunnelled (CONNECT or
// SOCKS5) and verified against the URL's host; plain http URLs go through an
// HTTP proxy as absolute requests and through a SOCKS5 proxy as they are.
// Opening a request (connection, tunnel, TLS, head) is bounded by the
// connection time-out and the caller's deadline; every wait also by the
// deadline of the whole test. close() (and the destructor) drops every
// connection the client opened.
class ProxiedHttpClient {
public:
    ProxiedHttpClient(ProxyEndpoint proxy, std::chrono::milliseconds connectTimeout,
                      QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    ~ProxiedHttpClient();
    ProxiedHttpClient(const ProxiedHttpClient &) = delete;
    ProxiedHttpClient &operator=(const ProxiedHttpClient &) = delete;

    // Connects and sends the request head; the stream stays owned by the client.
    QCoro::Task<HttpStream *> open(QByteArray method, QUrl url, HttpStream::Body body, qint64 length,
                                   QDeadlineTimer until);
    void close();

    const ProxyEndpoint &proxy() const { return m_proxy; }
    QDeadlineTimer deadline() const { return m_deadline; }

private:
    ProxyEndpoint m_proxy;
    std::chrono::milliseconds m_connectTimeout;
    QDeadlineTimer m_deadline;
    std::vector<std::unique_ptr<HttpStream>> m_streams;
};
