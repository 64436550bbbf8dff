#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "domain/entities/proxy_model.h"

// Turns the proxy chosen for a connection, the backend's share links and the
// proxies that go into the profile into the sing-box profile text the
// connection facade hands to the engine: the links are parsed and assembled
// by ShareParser, then the profile is rewritten (debug log, fake-IP DNS with
// DNS over HTTPS through the proxy, the proxies' own addresses routed direct,
// QUIC and other UDP rejected, the TUN inbound, one latency group per
// country, no remembered selection, the chosen outbound as the default of the
// selector "proxy") and written with two-space indentation.
//
// Pure: no state beyond its options, no I/O, no Qt event loop. Safe to run
// on any thread, several builds at once.
//
// The profile carries the proxies' passwords: never log it.
class SingboxConfigBuilder {
public:
    struct Options {
        // Host name of the public DNS-over-HTTPS resolver behind "proxy-dns".
        QString dnsOverHttpsHost;

        // BuildConfig::dnsOverHttpsHost().
        static Options fromBuildConfig();
    };

    SingboxConfigBuilder();
    explicit SingboxConfigBuilder(Options options);

    // `protocol` is the chosen proxy's (none counts as http); `apiLinks` are
    // the backend's links, each tagged "#<outbound tag>"; `proxies` are those
    // whose HTTP and SOCKS5 outbounds go into the profile. Throws
    // ShareParseException ("No share links found in input" when there is no
    // link; the parser's own failure unchanged).
    QString buildConfig(TypeProxyEnum protocol, const ProxyModel &selected, const QStringList &apiLinks,
                        const QList<ProxyModel> &proxies) const;

    // The links in the order of the profile: the chosen outbound's first,
    // then each proxy's HTTP and SOCKS5 links, then the other backend links;
    // each text once.
    static QStringList collectShareLinks(TypeProxyEnum protocol, const ProxyModel &selected,
                                         const QStringList &apiLinks, const QList<ProxyModel> &proxies);

    // The "dns" object; the direct domains are resolved outside the tunnel.
    nlohmann::ordered_json buildDns(const QStringList &directDomains) const;

    // "http-<id>", "socks-<id>", "ss-<id>" or "vless-<id>" (none: http).
    static QString outboundTag(const ProxyModel &proxy, TypeProxyEnum protocol);
    // "latency-" and the trimmed, lower-cased country code, or "latency-unknown".
    static QString latencyGroupTag(const QString &countryCode);
    // IP version six, or an IPv6 address literal as the proxy's address.
    static bool usesIpv6Exit(const ProxyModel &proxy);
    // The SOCKS5 link for socks, the HTTP link for http and none, nothing
    // for shadowsocks and vless (those come from the backend).
    static std::optional<QString> classicLinkFor(const ProxyModel &proxy, TypeProxyEnum protocol);

private:
    Options m_options;
};
