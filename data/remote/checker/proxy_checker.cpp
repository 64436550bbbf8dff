/*
 * Checks each proxy the user typed, one at a time. A short SOCKS5 greeting probe picks the
 * protocol. An HTTP proxy then gets an HTTPS GET of the IP-echo service through ProxiedHttpClient.
 * A SOCKS5 proxy gets a handshake, TLS and a raw GET driven by hand over one socket. Each check
 * turns its own failures into an invalid result with the protocol it tried. Latency runs from just
 * before connecting to the end of the answer that is judged: the response head for HTTP, the whole
 * answer for SOCKS5.
 */
#include "data/remote/checker/proxy_checker.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <QUrl>

#include "data/remote/checker/check_failure.h"
#include "data/remote/checker/proxied_http_client.h"
#include "data/remote/checker/socks5_messages.h"
#include "data/remote/checker/timed_socket.h"
#include "shared/build_config.h"

namespace {

constexpr quint16 kEchoDefaultPort = 443;

// The IP-echo service as configured.
QUrl echoUrl() {
    QUrl url(QStringLiteral("https://") + BuildConfig::ipEchoHost() + QStringLiteral("/json"));
    return url;
}

// The result of every failed check: not valid, anonymity unknown, and latency left at the model's
// default.
ProxyCheckResultModel failed(const QString &host, qint64 port, TypeProxyEnum protocol) {
    return {
        .host = host, .port = port, .valid = false, .anonymity = ProxyAnonymityLevel::unknown, .protocol = protocol};
}

std::chrono::microseconds elapsed(const QElapsedTimer &watch) {
    // Nanoseconds are cut down to whole microseconds, so 1,234,567 ns gives 1234 µs.
    return std::chrono::microseconds(watch.nsecsElapsed() / 1000);
}

// The SOCKS5 check looks at its replies only after fixed waits.
QCoro::Task<QByteArray> replyAfterWait(TimedSocket &socket, const QByteArray &message) {
    // The flush has no limit of its own. Only the socket's deadline bounds it, and in _checkSocks5
    // that is the whole check.
    socket.send(message);
    auto flushed = socket.flush(QDeadlineTimer(QDeadlineTimer::Forever));
    co_await std::move(flushed);
    // The full reply wait is always spent before anything is taken. What has arrived by then may
    // be nothing or only part of a reply, so callers check the length.
    auto waited = socket.collectUntil(TimedSocket::within(ProxyChecker::socksReplyWait));
    co_await std::move(waited);
    co_return socket.takeAvailable();
}

}  // namespace

QCoro::Task<QList<ProxyCheckResultModel>> ProxyChecker::checkProxyList(QList<CheckProxyModel> proxies) {
    QList<ProxyCheckResultModel> results;
    for (const CheckProxyModel &model : proxies) {
        // Each proxy is awaited before the next, so results keep the input order, minus any proxy
        // whose check threw.
        try {
            auto checked = checkProxy(model);
            ProxyCheckResultModel result = co_await std::move(checked);
            results.append(std::move(result));
        } catch (...) {
            // checkProxy handles its own failures; anything else leaves this
            // proxy without a result and the next one is checked.
        }
    }
    co_return results;
}

QCoro::Task<ProxyCheckResultModel> ProxyChecker::checkProxy(CheckProxyModel model) {
    bool ok = false;
    // Only base 10 is parsed, so "0x50" fails and counts as port 0.
    qint64 port = model.port.toLongLong(&ok, 10);
    if (!ok) port = 0;
    // Never cut down to 16 bits: "70000" must not become a check of port 4464.
    if (port < 1 || port > 65535) co_return failed(model.host, port, TypeProxyEnum::http);
    auto probed = detectProxyType(model.host, port);
    const TypeProxyEnum protocol = co_await std::move(probed);
    // Any answer other than SOCKS5, including a failed probe, leads to the HTTP check with that
    // protocol.
    if (protocol == TypeProxyEnum::socks) {
        auto checked = _checkSocks5(model, model.host, port);
        const ProxyCheckResultModel result = co_await std::move(checked);
        co_return result;
    }
    auto checked = _checkHttp(model, model.host, port, protocol);
    const ProxyCheckResultModel result = co_await std::move(checked);
    co_return result;
}

QCoro::Task<TypeProxyEnum> ProxyChecker::detectProxyType(QString host, qint64 port) {
    if (port < 1 || port > 65535) co_return TypeProxyEnum::http;
    try {
        TimedSocket socket;
        // The probe socket has only the probe's short limits. A failed connection throws and
        // counts as http.
        auto connected = socket.connectTo(host, static_cast<quint16>(port), TimedSocket::within(probeConnectLimit));
        co_await std::move(connected);
        socket.send(Socks5Messages::greeting(false));
        // One deadline covers both the flush and the wait for the first bytes, so a slow write
        // shortens the wait.
        const QDeadlineTimer replyBy = TimedSocket::within(probeReplyWait);
        auto flushed = socket.flush(replyBy);
        co_await std::move(flushed);
        auto waited = socket.waitForData(replyBy);
        const bool answered = co_await std::move(waited);
        if (!answered) co_return TypeProxyEnum::http;
        const QByteArray reply = socket.takeAvailable();
        // Only the first byte is compared. A server that answers 05 with any method byte, a
        // refusal included, counts as socks.
        co_return reply.size() >= 2 && reply[0] == Socks5Messages::version ? TypeProxyEnum::socks : TypeProxyEnum::http;
    } catch (...) {
        co_return TypeProxyEnum::http;
    }
}

QCoro::Task<ProxyCheckResultModel> ProxyChecker::_checkHttp(CheckProxyModel model, QString host, qint64 port,
                                                            TypeProxyEnum protocol) {
    ProxyEndpoint proxy{.kind = ProxyEndpoint::Kind::http, .host = host, .port = static_cast<quint16>(port)};
    // The login is used only when both a user name and a password are given; either one alone is
    // dropped.
    if (model.username && model.password) {
        proxy.username = *model.username;
        proxy.password = *model.password;
    }
    try {
        const QDeadlineTimer noStepLimit(QDeadlineTimer::Forever);
        // checkLimit is both the connection time-out and the deadline of every socket wait, so the
        // steps pass no limit of their own.
        ProxiedHttpClient client(proxy, checkLimit, TimedSocket::within(checkLimit));
        QElapsedTimer watch;
        watch.start();
        auto opened = client.open("GET", echoUrl(), HttpStream::Body::none, 0, noStepLimit);
        HttpStream *stream = co_await std::move(opened);
        auto answered = stream->readResponseHead(noStepLimit);
        const HttpResponseHead head = co_await std::move(answered);
        const std::chrono::microseconds latency = elapsed(watch);
        const std::optional<QByteArray> via = head.header("via");
        // No Via field gives high anonymity, an empty one medium, and any value low.
        const ProxyAnonymityLevel anonymity = !via             ? ProxyAnonymityLevel::high
                                              : via->isEmpty() ? ProxyAnonymityLevel::medium
                                                               : ProxyAnonymityLevel::low;
        co_return ProxyCheckResultModel{.host = host,
                                        .port = port,
                                        .valid = head.status == 200,
                                        .latency = latency,
                                        .anonymity = anonymity,
                                        .protocol = protocol};
    } catch (...) {
        co_return failed(host, port, protocol);
    }
}

QCoro::Task<ProxyCheckResultModel> ProxyChecker::_checkSocks5(CheckProxyModel model, QString host, qint64 port) {
    // The watch starts first, so latency covers the connection, handshake, TLS and the whole
    // answer.
    QElapsedTimer watch;
    watch.start();
    const QUrl echo = echoUrl();
    const auto echoPort = static_cast<quint16>(echo.port(kEchoDefaultPort));
    const bool withLogin = model.username && model.password;
    std::optional<QByteArray> login;
    if (withLogin) {
        // RFC 1929 carries each in at most 255 bytes: nothing is sent at all
        // rather than a cut-down login.
        login = Socks5Messages::login(*model.username, *model.password);
        // A login or echo host name that is too long fails before any connection is made.
        if (!login) co_return failed(host, port, TypeProxyEnum::socks);
    }
    const std::optional<QByteArray> connectRequest = Socks5Messages::connectRequest(echo.host(), echoPort);
    if (!connectRequest) co_return failed(host, port, TypeProxyEnum::socks);

    try {
        const QDeadlineTimer noStepLimit(QDeadlineTimer::Forever);
        // This socket deadline bounds every step that passes noStepLimit; only the connect has a
        // limit of its own.
        TimedSocket socket(TimedSocket::within(checkLimit));
        auto connected = socket.connectTo(host, static_cast<quint16>(port), TimedSocket::within(socksConnectLimit));
        co_await std::move(connected);

        auto greeted = replyAfterWait(socket, Socks5Messages::greeting(withLogin));
        const QByteArray choice = co_await std::move(greeted);
        // The check ends if fewer than two bytes arrived within the reply wait, or if the first
        // byte is not the SOCKS5 version.
        if (choice.size() < 2 || choice[0] != Socks5Messages::version) throw CheckFailure("Not a SOCKS5 server");
        const auto method = static_cast<unsigned char>(choice[1]);
        // If the server picks login but none was given, the check fails. Any method other than
        // login or refused goes on with no login step.
        if (method == Socks5Messages::methodLogin) {
            if (!login) throw CheckFailure("SOCKS5 auth failed");
            auto loggedIn = replyAfterWait(socket, *login);
            const QByteArray status = co_await std::move(loggedIn);
            if (status.size() < 2 || status[1] != 0) throw CheckFailure("SOCKS5 auth failed");
        } else if (method == Socks5Messages::methodRefused) {
            throw CheckFailure("No acceptable authentication methods");
        }

        auto connectedThrough = replyAfterWait(socket, *connectRequest);
        const QByteArray reply = co_await std::move(connectedThrough);
        // Only the second byte, the reply code, is checked.
        if (reply.size() < 2 || reply[1] != 0) throw CheckFailure("SOCKS5 connect error");

        auto secured = socket.startTls(echo.host(), noStepLimit);
        co_await std::move(secured);
        // The request is written by hand. Connection: close lets the end of the stream mark the
        // end of the answer in the loop below.
        socket.send("GET /json HTTP/1.1\r\nHost: " + echo.authority(QUrl::FullyEncoded).toUtf8() +
                    "\r\nConnection: close\r\n\r\n");
        auto sent = socket.flush(noStepLimit);
        co_await std::move(sent);
        QByteArray answer;
        for (;;) {
            auto read = socket.readSome(noStepLimit);
            const QByteArray piece = co_await std::move(read);
            // An empty piece ends the read. The answer holds the status line and headers as well
            // as the body.
            if (piece.isEmpty()) break;
            answer += piece;
        }
        // The whole answer is decoded at once, and any invalid UTF-8 fails the check.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(answer);
        if (utf8.hasError()) throw CheckFailure("the answer is not UTF-8");
        const std::chrono::microseconds latency = elapsed(watch);
        co_return ProxyCheckResultModel{.host = host,
                                        .port = port,
                                        .valid = text.contains(QLatin1String("\"ip\":")),
                                        .latency = latency,
                                        .anonymity = ProxyAnonymityLevel::high,
                                        .protocol = TypeProxyEnum::socks};
    } catch (...) {
        co_return failed(host, port, TypeProxyEnum::socks);
    }
}
