#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QString>

#include "data/remote/checker/timed_socket.h"

// A proxy that a test sends its traffic through. A login is used when either
// the user name or the password is not empty.
struct ProxyEndpoint {
    enum class Kind { http, socks5 };

    Kind kind = Kind::http;
    QString host{};
    quint16 port = 0;
    QString username{};
    QString password{};

    bool hasLogin() const { return !username.isEmpty() || !password.isEmpty(); }
    // "host:port" for log lines; never the login.
    QString address() const;
};

// Opens a connection through a proxy: a CONNECT tunnel through an HTTP proxy
// (RFC 9110, the login sent as Basic credentials at once), or a SOCKS5
// CONNECT with the user name/password login. Either fails with CheckFailure.
class ProxyTunnel {
public:
    // Connects `socket` to the proxy and through it to host:port; the
    // connection then carries the bytes to and from that host.
    static QCoro::Task<void> open(TimedSocket &socket, const ProxyEndpoint &proxy, QString host, quint16 port,
                                  QDeadlineTimer until);
    // "Basic " + base64 of "user:password".
    static QByteArray basicCredentials(const ProxyEndpoint &proxy);

private:
    static QCoro::Task<void> httpConnect(TimedSocket &socket, const ProxyEndpoint &proxy, QString host, quint16 port,
                                         QDeadlineTimer until);
    static QCoro::Task<void> socks5Connect(TimedSocket &socket, const ProxyEndpoint &proxy, QString host, quint16 port,
                                           QDeadlineTimer until);
};
