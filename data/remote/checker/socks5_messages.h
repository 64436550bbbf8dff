#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The client's messages of SOCKS5 (RFC 1928) and its user name/password
// login (RFC 1929).
class Socks5Messages {
public:
    static constexpr char version = 0x05;
    static constexpr unsigned char methodNone = 0x00;
    static constexpr unsigned char methodLogin = 0x02;
    static constexpr unsigned char methodRefused = 0xFF;

    // 05 01 00, or 05 02 00 02 when a login is offered as well.
    static QByteArray greeting(bool offerLogin);
    // 01, length, user name, length, password (UTF-8); none when either is
    // longer than the 255 bytes a length byte can say.
    static std::optional<QByteArray> login(const QString &username, const QString &password);
    // 05 01 00, the address (IPv4, IPv6 or a host name of at most 255 bytes)
    // and the port, high byte first; none for a longer name.
    static std::optional<QByteArray> connectRequest(const QString &host, quint16 port);
};
