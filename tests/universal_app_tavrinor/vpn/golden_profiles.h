#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

#include "universal_app_tavrinor/vpn/proxy_share_links.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"
#include "vpn_test_proxies.h"

namespace vpntest {

// The resolver the golden profiles were written with.
inline SingboxConfigBuilder goldenBuilder() {
    return SingboxConfigBuilder(SingboxConfigBuilder::Options{QStringLiteral("doh.example.net")});
}

// One build of a golden profile: its inputs and the file with the expected text.
struct GoldenCase {
    const char *name;  // golden/<name>.json
    TypeProxyEnum protocol;
    ProxyModel selected;
    QStringList apiLinks;
    QList<ProxyModel> proxies;

    QString build() const { return goldenBuilder().buildConfig(protocol, selected, apiLinks, proxies); }
    QString goldenPath() const {
        return QStringLiteral(TAVRINOR_VPN_GOLDEN_DIR "/%1.json").arg(QString::fromLatin1(name));
    }
    QString expected() const {
        QFile file(goldenPath());
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(file.readAll());
    }
};

inline std::vector<GoldenCase> goldenCases() {
    const ProxyModel ipv4 = proxy(7, QStringLiteral("203.0.113.7"), QStringLiteral("DE"), QStringLiteral("p@ss:7"));
    const ProxyModel named8 = proxy(8, QStringLiteral("de1.example.net"));
    const ProxyModel named9 = proxy(9, QStringLiteral("nl1.example.net"), QStringLiteral("NL"));
    const ProxyModel ipv6 = proxy(10, QStringLiteral("198.51.100.10"), QStringLiteral("US"))
                                .copyWith({.internalIp = QStringLiteral("2001:db8::10"), .ipVersion = IpVersion::six});
    const ProxyModel de11 = proxy(11, QStringLiteral("203.0.113.11"), QStringLiteral(" de "));
    const ProxyModel de12 =
        proxy(12, QStringLiteral("203.0.113.12"), QStringLiteral("DE")).copyWith({.vlessEnabled = true});
    const ProxyModel noCountry = proxy(13, QStringLiteral("203.0.113.13"), QString());
    const QString vless12 = QStringLiteral(
        "vless://b831381d-6324-4d53-ad4f-8cda48b30811@vless.example.net:443?security=tls&sni=vless.example.net"
        "&type=tcp#vless-12");
    const ProxyModel socks14 = proxy(14, QStringLiteral("192.0.2.14"), QStringLiteral("FR"));
    // One proxy listed twice, and its id again with another password and
    // another host: the copy goes, the others keep their own outbounds.
    const ProxyModel de21 = proxy(21, QStringLiteral("203.0.113.21"));
    const ProxyModel de21Password = de21.copyWith({.password = QStringLiteral("other")});
    const ProxyModel de21Host = de21.copyWith({.ip = QStringLiteral("de21.example.net")});
    const ProxyModel nl22 = proxy(22, QStringLiteral("203.0.113.22"), QStringLiteral("NL"));
    // Credentials JSON must escape, and a backend link with the very text of a
    // proxy's own link, which it then stands for.
    const ProxyModel escaped =
        proxy(31, QStringLiteral("203.0.113.31"), QStringLiteral("FR"), QStringLiteral("p\"a\\s\ts \u00e9\u2713"))
            .copyWith({.username = QStringLiteral("\u00fcser")});
    const ProxyModel plain32 = proxy(32, QStringLiteral("203.0.113.32"), QStringLiteral("FR"));
    const QString plain32Http = ProxyShareLinks::http(plain32).value_or(QString());
    return {
        {"ipv4_bypass", TypeProxyEnum::http, ipv4, {}, {ipv4}},
        {"host_names_only", TypeProxyEnum::http, named8, {}, {named8, named9}},
        {"ipv6_exit", TypeProxyEnum::socks, ipv6, {}, {ipv6}},
        {"country_latency_groups", TypeProxyEnum::vless, de12, {vless12}, {de11, de12, noCountry}},
        {"socks_chosen", TypeProxyEnum::socks, socks14, {}, {socks14}},
        {"repeated_proxies", TypeProxyEnum::socks, de21, {}, {de21, nl22, de21, de21Password, de21Host}},
        {"escaped_credentials", TypeProxyEnum::http, escaped, {plain32Http}, {escaped, plain32}},
    };
}

}  // namespace vpntest
