/*
 * Decides whether a host string is a strict dotted-quad IPv4 literal, a bare IPv6 literal or
 * neither, and turns a literal into a single-host CIDR.
 */
#include "universal_app_tavrinor/vpn/ip_literal.h"

#include <QHostAddress>
#include <QStringView>

namespace {

bool isStrictIpv4(QStringView host) {
    int parts = 0;
    qsizetype start = 0;
    // Loops while start is at most the size, so a trailing dot yields an empty last part that
    // fails: for example, "1.2.3." is rejected.
    while (start <= host.size()) {
        qsizetype end = host.indexOf(QLatin1Char('.'), start);
        if (end < 0) end = host.size();
        const QStringView part = host.mid(start, end - start);
        if (part.isEmpty() || part.size() > 3) return false;
        if (part.size() > 1 && part.front() == QLatin1Char('0')) return false;
        int value = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            value = value * 10 + (c.unicode() - '0');
        }
        // A fifth part fails here, so "1.2.3.4.5" is rejected.
        if (value > 255 || ++parts > 4) return false;
        start = end + 1;
    }
    return parts == 4;
}

}  // namespace

IpLiteralKind ipLiteralKind(const QString &host) {
    if (isStrictIpv4(host)) return IpLiteralKind::v4;
    // Strings with no colon, with a zone id or in bracketed form are turned away before
    // QHostAddress parses anything.
    if (!host.contains(QLatin1Char(':')) || host.contains(QLatin1Char('%')) || host.startsWith(QLatin1Char('[')))
        return IpLiteralKind::none;
    const QHostAddress address(host);
    return address.protocol() == QAbstractSocket::IPv6Protocol ? IpLiteralKind::v6 : IpLiteralKind::none;
}

std::optional<QString> hostCidr(const QString &host) {
    switch (ipLiteralKind(host)) {
        case IpLiteralKind::v4:
            return host + QLatin1String("/32");
        case IpLiteralKind::v6:
            return host + QLatin1String("/128");
        case IpLiteralKind::none:
            break;
    }
    return std::nullopt;
}
