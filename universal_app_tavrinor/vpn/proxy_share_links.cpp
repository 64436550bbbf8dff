#include "universal_app_tavrinor/vpn/proxy_share_links.h"

#include <QSet>
#include <QUrl>

#include "universal_app_tavrinor/vpn/ip_literal.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

namespace {

// An IPv6 address goes between brackets in a URI.
QString hostForUri(const QString &host) {
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

QString credentialLink(const char *scheme, const ProxyModel &proxy, qint64 port, TypeProxyEnum protocol) {
    return QLatin1String(scheme) + QLatin1String("://") + encodeUriComponent(proxy.username) + QLatin1Char(':') +
           encodeUriComponent(proxy.password) + QLatin1Char('@') + hostForUri(proxyConnectHost(proxy)) +
           QLatin1Char(':') + QString::number(port) + QLatin1Char('#') +
           encodeUriComponent(SingboxConfigBuilder::outboundTag(proxy, protocol));
}

}  // namespace

std::optional<QString> ProxyShareLinks::http(const ProxyModel &proxy) {
    if (!proxy.hasHttp()) return std::nullopt;
    return credentialLink("http", proxy, proxy.portHttp, TypeProxyEnum::http);
}

std::optional<QString> ProxyShareLinks::socks5(const ProxyModel &proxy) {
    if (!proxy.hasSocks5()) return std::nullopt;
    return credentialLink("socks5", proxy, proxy.portSocks5, TypeProxyEnum::socks);
}

QString encodeUriComponent(const QString &text) {
    // toPercentEncoding keeps A-Z a-z 0-9 - . _ ~ already.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

QString proxyConnectHost(const ProxyModel &proxy) {
    if (proxy.ipVersion == IpVersion::six && !proxy.internalIp.isEmpty()) return proxy.internalIp;
    return proxy.ip;
}

QStringList proxyConnectHostCidrs(const QList<ProxyModel> &proxies) {
    QStringList cidrs;
    QSet<QString> seen;
    for (const ProxyModel &proxy : proxies) {
        const std::optional<QString> cidr = hostCidr(proxyConnectHost(proxy));
        if (!cidr || seen.contains(*cidr)) continue;
        seen.insert(*cidr);
        cidrs.append(*cidr);
    }
    return cidrs;
}

QString proxyDisplayOrCheckHost(const ProxyModel &proxy) {
    return proxy.internalIp.isEmpty() ? proxy.ip : proxy.internalIp;
}
