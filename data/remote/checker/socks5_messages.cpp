/*
 * Builds the client's SOCKS5 byte messages. Callers get none in place of a message whose length
 * byte could not hold a field.
 */
#include "data/remote/checker/socks5_messages.h"

#include <QHostAddress>

namespace {

constexpr qsizetype kMaxField = 255;

// The size is cast to one byte, so callers must keep every field within kMaxField first.
QByteArray lengthPrefixed(const QByteArray &bytes) { return char(bytes.size()) + bytes; }

}  // namespace

QByteArray Socks5Messages::greeting(bool offerLogin) {
    return offerLogin ? QByteArray("\x05\x02\x00\x02", 4) : QByteArray("\x05\x01\x00", 3);
}

std::optional<QByteArray> Socks5Messages::login(const QString &username, const QString &password) {
    const QByteArray user = username.toUtf8();
    const QByteArray pass = password.toUtf8();
    if (user.size() > kMaxField || pass.size() > kMaxField) return std::nullopt;
    return QByteArray(1, '\x01') + lengthPrefixed(user) + lengthPrefixed(pass);
}

std::optional<QByteArray> Socks5Messages::connectRequest(const QString &host, quint16 port) {
    QByteArray request("\x05\x01\x00", 3);
    const QHostAddress address(host);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 ip = address.toIPv4Address();
        request += '\x01';
        for (int shift = 24; shift >= 0; shift -= 8) request += char((ip >> shift) & 0xFF);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR ip = address.toIPv6Address();
        request += '\x04';
        // The 16 bytes are copied as Qt holds them, in network order.
        request += QByteArray(reinterpret_cast<const char *>(ip.c), 16);
    } else {
        const QByteArray name = host.toUtf8();
        // An empty name is refused, as well as one over 255 bytes.
        if (name.isEmpty() || name.size() > kMaxField) return std::nullopt;
        request += '\x03';
        request += lengthPrefixed(name);
    }
    // The port goes high byte first: 443 gives 01 BB.
    request += char(port >> 8);
    request += char(port & 0xFF);
    return request;
}
