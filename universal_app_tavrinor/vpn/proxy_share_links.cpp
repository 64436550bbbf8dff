#include "universal_app_tavrinor/vpn/proxy_share_links.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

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
    const QString user = encodeUriComponent(proxy.username);
    const QString password = encodeUriComponent(proxy.password);
    const QString host = hostForUri(proxyConnectHost(proxy));
    const QString tag = encodeUriComponent(SingboxConfigBuilder::outboundTag(proxy, protocol));
    const QLatin1String schemeText(scheme);
    // One allocation for the link: profiles are built from thousands of them.
    QString link;
    link.reserve(schemeText.size() + user.size() + password.size() + host.size() + tag.size() + 32);
    link.append(schemeText).append(QLatin1String("://")).append(user).append(QLatin1Char(':')).append(password);
    link.append(QLatin1Char('@')).append(host).append(QLatin1Char(':')).append(QString::number(port));
    link.append(QLatin1Char('#')).append(tag);
    return link;
}

// Kept as they are by encodeUriComponent: A-Z a-z 0-9 - . _ ~ ! * ' ( ).
bool isKeptInUriComponent(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' ||
           c == u'_' || c == u'~' || c == u'!' || c == u'*' || c == u'\'' || c == u'(' || c == u')';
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
    // Names and tags mostly need no escape: the text itself, shared, not rebuilt.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isKeptInUriComponent(c.unicode()); })) return text;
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
