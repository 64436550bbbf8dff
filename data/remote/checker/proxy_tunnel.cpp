/*
 * Makes a socket reach a host through a proxy. It connects to the proxy, then runs either an HTTP
 * CONNECT exchange or a SOCKS5 greeting, optional login and CONNECT. All of it is bounded by one
 * deadline. After open() returns, the socket carries the target host's bytes, ready for TLS or a
 * plain request.
 */
#include "data/remote/checker/proxy_tunnel.h"

#include <QHostAddress>
#include <QUrl>

#include "data/remote/checker/check_failure.h"
#include "data/remote/checker/http_stream.h"
#include "data/remote/checker/socks5_messages.h"

QString ProxyEndpoint::address() const {
    // Only a literal IPv6 address gets brackets: "::1" with port 8080 gives "[::1]:8080".
    const bool v6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    return (v6 ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':') + QString::number(port);
}

QByteArray ProxyTunnel::basicCredentials(const ProxyEndpoint &proxy) {
    // The pair is encoded as UTF-8 and then base64. User "a" with password "b" gives "Basic YTpi".
    return "Basic " + (proxy.username + QLatin1Char(':') + proxy.password).toUtf8().toBase64();
}

QCoro::Task<void> ProxyTunnel::open(TimedSocket &socket, const ProxyEndpoint &proxy, QString host, quint16 port,
                                    QDeadlineTimer until) {
    auto connected = socket.connectTo(proxy.host, proxy.port, until);
    co_await std::move(connected);
    if (proxy.kind == ProxyEndpoint::Kind::http) {
        auto tunnel = httpConnect(socket, proxy, std::move(host), port, until);
        co_await std::move(tunnel);
    } else {
        auto tunnel = socks5Connect(socket, proxy, std::move(host), port, until);
        co_await std::move(tunnel);
    }
}

QCoro::Task<void> ProxyTunnel::httpConnect(TimedSocket &socket, const ProxyEndpoint &proxy, QString host, quint16 port,
                                           QDeadlineTimer until) {
    const QByteArray authority = HttpStream::authority(host, port);
    // The CONNECT target and the Host field are the same authority, with IPv6 in brackets.
    QByteArray request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (proxy.hasLogin()) request += "Proxy-Authorization: " + basicCredentials(proxy) + "\r\n";
    request += "\r\n";
    socket.send(request);
    auto answered = HttpStream::readHead(socket, until);
    // readHead skips 1xx answers. Any 2xx opens the tunnel; anything else throws with the status.
    const HttpResponseHead head = co_await std::move(answered);
    if (head.status < 200 || head.status > 299)
        throw CheckFailure("the proxy refused the tunnel with status " + std::to_string(head.status));
}

QCoro::Task<void> ProxyTunnel::socks5Connect(TimedSocket &socket, const ProxyEndpoint &proxy, QString host,
                                             quint16 port, QDeadlineTimer until) {
    std::optional<QByteArray> login;
    // Both messages are built before anything is sent, so a login or host name that is too long
    // fails without any traffic to the proxy.
    if (proxy.hasLogin()) {
        login = Socks5Messages::login(proxy.username, proxy.password);
        if (!login) throw CheckFailure("the SOCKS5 user name or password is longer than 255 bytes");
    }
    const std::optional<QByteArray> request = Socks5Messages::connectRequest(host, port);
    if (!request) throw CheckFailure("the host name is too long for SOCKS5");

    socket.send(Socks5Messages::greeting(login.has_value()));
    auto greeted = socket.readExactly(2, until);
    const QByteArray choice = co_await std::move(greeted);
    if (choice[0] != Socks5Messages::version) throw CheckFailure("not a SOCKS5 server");
    const auto method = static_cast<unsigned char>(choice[1]);
    // The login is sent only when the server chose it and one was offered. Login chosen without an
    // offer fails, and so does any method other than none.
    if (method == Socks5Messages::methodLogin && login) {
        socket.send(*login);
        auto checked = socket.readExactly(2, until);
        const QByteArray status = co_await std::move(checked);
        if (status[1] != 0) throw CheckFailure("the SOCKS5 login was refused");
    } else if (method != Socks5Messages::methodNone) {
        throw CheckFailure("the SOCKS5 server accepts none of the offered methods");
    }

    socket.send(*request);
    // The reply starts with four bytes: version, reply code, a reserved byte and the address type.
    // The length of the bound address that follows depends on that type.
    auto replied = socket.readExactly(4, until);
    const QByteArray reply = co_await std::move(replied);
    if (reply[0] != Socks5Messages::version) throw CheckFailure("not a SOCKS5 server");
    if (reply[1] != 0)
        throw CheckFailure("the SOCKS5 server refused the connection (reply " +
                           std::to_string(static_cast<unsigned char>(reply[1])) + ")");
    qint64 rest = 0;  // the bound address and port, which nothing here needs
    switch (reply[3]) {
        case 0x01:
            // Four address bytes plus two port bytes.
            rest = 4 + 2;
            break;
        case 0x04:
            rest = 16 + 2;
            break;
        case 0x03: {
            auto sized = socket.readExactly(1, until);
            const QByteArray length = co_await std::move(sized);
            // A name comes as its length byte, then that many bytes plus two for the port. A
            // length of 11 leaves 13 bytes to read.
            rest = static_cast<unsigned char>(length[0]) + 2;
            break;
        }
        default:
            throw CheckFailure("the SOCKS5 server sent an unknown address type");
    }
    // Reading the bound address to its end leaves the socket at the first byte from the target
    // host.
    auto skipped = socket.readExactly(rest, until);
    co_await std::move(skipped);
}
