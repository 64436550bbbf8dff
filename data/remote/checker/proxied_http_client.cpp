/*
 * Opens each request of a speed test on a socket of its own through one proxy, then sends the
 * request head. It chooses between an absolute-URL request to an HTTP proxy and a tunnel, with TLS
 * added for https. The client owns every HttpStream it creates, so a returned pointer is usable
 * only while the client lives, and close() aborts them all.
 */
#include "data/remote/checker/proxied_http_client.h"

#include <algorithm>

#include "data/remote/checker/check_failure.h"

ProxiedHttpClient::ProxiedHttpClient(ProxyEndpoint proxy, std::chrono::milliseconds connectTimeout,
                                     QDeadlineTimer deadline)
    : m_proxy(std::move(proxy)), m_connectTimeout(connectTimeout), m_deadline(deadline) {}

ProxiedHttpClient::~ProxiedHttpClient() { close(); }

void ProxiedHttpClient::close() {
    for (const auto &stream : m_streams) stream->abort();
}

QCoro::Task<HttpStream *> ProxiedHttpClient::open(QByteArray method, QUrl url, HttpStream::Body body, qint64 length,
                                                  QDeadlineTimer until) {
    const QString scheme = url.scheme().toLower();
    const bool tls = scheme == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() || (!tls && scheme != QLatin1String("http")))
        throw CheckFailure("not an http(s) URL");
    const QString host = url.host();
    const auto port = static_cast<quint16>(url.port(tls ? 443 : 80));
    // Opening is bounded by the earlier of the caller's deadline and the connection time-out. The
    // socket's own deadline, that of the whole test, still applies on top.
    const QDeadlineTimer opened = std::min(until, TimedSocket::within(m_connectTimeout));

    // The stream is stored before connecting, so close() and the destructor also abort a
    // connection whose opening throws.
    m_streams.push_back(std::make_unique<HttpStream>(std::make_unique<TimedSocket>(m_deadline)));
    HttpStream *stream = m_streams.back().get();
    TimedSocket &socket = stream->socket();
    const QByteArray hostField = url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toUtf8();
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QList<QPair<QByteArray, QByteArray>> proxyFields;

    if (m_proxy.kind == ProxyEndpoint::Kind::http && !tls) {
        // A plain request goes to the HTTP proxy itself, with the whole URL.
        auto connected = socket.connectTo(m_proxy.host, m_proxy.port, opened);
        co_await std::move(connected);
        target = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        if (m_proxy.hasLogin()) proxyFields.append({"Proxy-Authorization", ProxyTunnel::basicCredentials(m_proxy)});
    } else {
        // Everything else goes through a tunnel: https through either kind of proxy, and plain
        // http through a SOCKS5 proxy, which keeps the path-only target.
        auto tunnelled = ProxyTunnel::open(socket, m_proxy, host, port, opened);
        co_await std::move(tunnelled);
        if (tls) {
            auto secured = socket.startTls(host, opened);
            co_await std::move(secured);
        }
    }
    stream->sendHead(method, target, hostField, body, length, proxyFields);
    co_return stream;
}
