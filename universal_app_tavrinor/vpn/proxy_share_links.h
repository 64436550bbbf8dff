#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "domain/entities/proxy_model.h"

// The plain HTTP and SOCKS5 share links of a bought proxy, made from its
// credentials and tagged with the proxy's outbound tag:
//   http://user:p%40ss@203.0.113.7:8080#http-7
// None when the proxy lacks the port, the user name or the password. The links
// carry the password: never log them.
class ProxyShareLinks {
public:
    static std::optional<QString> http(const ProxyModel &proxy);
    static std::optional<QString> socks5(const ProxyModel &proxy);
};

// Percent-encoding as a URI component: UTF-8, with letters, digits and
// - _ . ! ~ * ' ( ) left as they are.
QString encodeUriComponent(const QString &text);

// The host through which the proxy is reached: its internal address for an
// IPv6 proxy that has one, else its address.
QString proxyConnectHost(const ProxyModel &proxy);

// "<IPv4>/32" or "<IPv6>/128" for every connect host that is an address
// literal, each once, in the order of the proxies.
QStringList proxyConnectHostCidrs(const QList<ProxyModel> &proxies);

// The host shown for the proxy and checked: its internal address when it has
// one, else its address (whatever the IP version).
QString proxyDisplayOrCheckHost(const ProxyModel &proxy);
