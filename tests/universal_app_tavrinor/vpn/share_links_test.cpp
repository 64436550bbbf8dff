#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "universal_app_tavrinor/vpn/ip_literal.h"
#include "universal_app_tavrinor/vpn/proxy_share_links.h"
#include "universal_app_tavrinor/vpn/share_link_parser.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"
#include "vpn_test_proxies.h"

namespace {

using nlohmann::ordered_json;
using vpntest::proxy;

std::string show(const std::optional<QString> &text) { return text ? text->toStdString() : "<none>"; }

TEST(OutboundTagsTest, TagsGroupsAndIpv6Exit) {
    const ProxyModel p = proxy(7, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(SingboxConfigBuilder::outboundTag(p, TypeProxyEnum::socks), QStringLiteral("socks-7"));
    EXPECT_EQ(SingboxConfigBuilder::outboundTag(p, TypeProxyEnum::shadowsocks), QStringLiteral("ss-7"));
    EXPECT_EQ(SingboxConfigBuilder::outboundTag(p, TypeProxyEnum::vless), QStringLiteral("vless-7"));
    EXPECT_EQ(SingboxConfigBuilder::outboundTag(p, TypeProxyEnum::http), QStringLiteral("http-7"));
    EXPECT_EQ(SingboxConfigBuilder::outboundTag(p, TypeProxyEnum::none), QStringLiteral("http-7"));

    EXPECT_EQ(SingboxConfigBuilder::latencyGroupTag(QStringLiteral("  DE \t")), QStringLiteral("latency-de"));
    EXPECT_EQ(SingboxConfigBuilder::latencyGroupTag(QString()), QStringLiteral("latency-unknown"));
    EXPECT_EQ(SingboxConfigBuilder::latencyGroupTag(QStringLiteral("   ")), QStringLiteral("latency-unknown"));

    EXPECT_FALSE(SingboxConfigBuilder::usesIpv6Exit(p));
    EXPECT_TRUE(SingboxConfigBuilder::usesIpv6Exit(p.copyWith({.ipVersion = IpVersion::six})));
    EXPECT_TRUE(SingboxConfigBuilder::usesIpv6Exit(p.copyWith({.ip = QStringLiteral("2001:db8::7")})));
}

TEST(ProxyShareLinksTest, PlainLinksFromCredentials) {
    const ProxyModel p = proxy(7, QStringLiteral("203.0.113.7"), QStringLiteral("DE"), QStringLiteral("p@ss:w0rd"));
    EXPECT_EQ(show(ProxyShareLinks::http(p)), "http://user7:p%40ss%3Aw0rd@203.0.113.7:8007#http-7");
    EXPECT_EQ(show(ProxyShareLinks::socks5(p)), "socks5://user7:p%40ss%3Aw0rd@203.0.113.7:1007#socks-7");
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(p, TypeProxyEnum::socks)), show(ProxyShareLinks::socks5(p)));
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(p, TypeProxyEnum::http)), show(ProxyShareLinks::http(p)));
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(p, TypeProxyEnum::none)), show(ProxyShareLinks::http(p)));
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(p, TypeProxyEnum::vless)), "<none>");
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(p, TypeProxyEnum::shadowsocks)), "<none>");

    // No password, no user name or no port: no link of that protocol.
    const ProxyModel noPassword = p.copyWith({.password = QString()});
    EXPECT_EQ(show(ProxyShareLinks::http(noPassword)), "<none>");
    EXPECT_EQ(show(ProxyShareLinks::socks5(noPassword)), "<none>");
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(noPassword, TypeProxyEnum::http)), "<none>");
    EXPECT_EQ(show(SingboxConfigBuilder::classicLinkFor(noPassword, TypeProxyEnum::socks)), "<none>");
    EXPECT_EQ(show(ProxyShareLinks::http(p.copyWith({.username = QString()}))), "<none>");
    EXPECT_EQ(show(ProxyShareLinks::socks5(p.copyWith({.portSocks5 = 0}))), "<none>");
    EXPECT_EQ(show(ProxyShareLinks::http(p.copyWith({.portSocks5 = 0}))),
              "http://user7:p%40ss%3Aw0rd@203.0.113.7:8007#http-7");
}

TEST(ProxyShareLinksTest, EncodeUriComponentKeepsExactlyItsSet) {
    EXPECT_EQ(encodeUriComponent(QStringLiteral("AZaz09-_.!~*'()")), QStringLiteral("AZaz09-_.!~*'()"));
    EXPECT_EQ(
        encodeUriComponent(QString::fromUtf8(" /?#[]@:$&+,;=%\"<>\\^`{|}ü€")),
        QStringLiteral("%20%2F%3F%23%5B%5D%40%3A%24%26%2B%2C%3B%3D%25%22%3C%3E%5C%5E%60%7B%7C%7D%C3%BC%E2%82%AC"));
}

TEST(ProxyShareLinksTest, ConnectAndDisplayHosts) {
    const ProxyModel v6 = proxy(9, QStringLiteral("198.51.100.9"))
                              .copyWith({.internalIp = QStringLiteral("2001:db8::9"), .ipVersion = IpVersion::six});
    EXPECT_EQ(proxyConnectHost(v6), QStringLiteral("2001:db8::9"));
    EXPECT_EQ(show(ProxyShareLinks::http(v6)), "http://user9:secret@[2001:db8::9]:8009#http-9");

    // An IPv6 proxy without internal address is reached at its address, in brackets.
    const ProxyModel bare = proxy(9, QStringLiteral("2001:db8::99")).copyWith({.ipVersion = IpVersion::six});
    EXPECT_EQ(proxyConnectHost(bare), QStringLiteral("2001:db8::99"));
    EXPECT_EQ(show(ProxyShareLinks::socks5(bare)), "socks5://user9:secret@[2001:db8::99]:1009#socks-9");

    // IPv4: the internal address is shown and checked, never connected to.
    const ProxyModel v4 = proxy(4, QStringLiteral("203.0.113.4")).copyWith({.internalIp = QStringLiteral("10.0.0.4")});
    EXPECT_EQ(proxyConnectHost(v4), QStringLiteral("203.0.113.4"));
    EXPECT_EQ(proxyDisplayOrCheckHost(v4), QStringLiteral("10.0.0.4"));
    EXPECT_EQ(proxyDisplayOrCheckHost(v6), QStringLiteral("2001:db8::9"));
    EXPECT_EQ(proxyDisplayOrCheckHost(proxy(5, QStringLiteral("203.0.113.5"))), QStringLiteral("203.0.113.5"));
}

TEST(ProxyShareLinksTest, ConnectHostCidrs) {
    QList<ProxyModel> proxies;
    int id = 0;
    for (const char *ip : {"203.0.113.1", "203.0.113.1", "2001:db8::1", "de1.example.net", "127.1", "", "010.0.0.1",
                           "1.2.3.256", "0x7f.0.0.1", "fe80::1%eth0", "[2001:db8::2]", "192.0.2.3"})
        proxies.append(proxy(++id, QString::fromLatin1(ip)));
    EXPECT_EQ(proxyConnectHostCidrs(proxies),
              (QStringList{QStringLiteral("203.0.113.1/32"), QStringLiteral("2001:db8::1/128"),
                           QStringLiteral("192.0.2.3/32")}));
}

TEST(IpLiteralTest, StrictKinds) {
    const std::pair<const char *, IpLiteralKind> cases[] = {
        {"0.0.0.0", IpLiteralKind::v4},
        {"255.255.255.255", IpLiteralKind::v4},
        {"127.1", IpLiteralKind::none},
        {"1.2.3", IpLiteralKind::none},
        {"1.2.3.4.5", IpLiteralKind::none},
        {"01.2.3.4", IpLiteralKind::none},
        {"1.2.3.4.", IpLiteralKind::none},
        {" 1.2.3.4", IpLiteralKind::none},
        {"::", IpLiteralKind::v6},
        {"::ffff:1.2.3.4", IpLiteralKind::v6},
        {"2001:db8::1", IpLiteralKind::v6},
        {"[2001:db8::1]", IpLiteralKind::none},
        {"2001:db8::g", IpLiteralKind::none},
        {"example.net", IpLiteralKind::none},
        {"", IpLiteralKind::none},
    };
    for (const auto &[host, kind] : cases) EXPECT_EQ(ipLiteralKind(QString::fromLatin1(host)), kind) << host;
}

struct ExtractCase {
    const char *name;
    const char *json;
    const char *expected;  // nullptr: none
};

TEST(ShareLinkParserTest, ExtractShareLinkTable) {
    const ExtractCase cases[] = {
        {"plain vless", R"("vless://id@h.example:443?security=tls#n")", "vless://id@h.example:443?security=tls#n"},
        {"blanks and single quotes", R"("  'ss://YWVz@h.example:8388#x'  ")", "ss://YWVz@h.example:8388#x"},
        {"double quotes inside", R"("\"ss://YWVz@h.example:8388\"")", "ss://YWVz@h.example:8388"},
        {"long scheme, upper case", R"("SHADOWSOCKS://YWVz@h.example:8388#x")", "ss://YWVz@h.example:8388#x"},
        {"long scheme inside text", R"("link: shadowsocks://YWVz@h.example:1 ok")", "ss://YWVz@h.example:1"},
        {"inside a sentence", R"("Your link: VLESS://Id@h.example:443?a=1#N, enjoy")",
         "VLESS://Id@h.example:443?a=1#N,"},
        {"quoted upper case vless in data/url", R"({"data":{"url":"\"VLESS://UUID@H.example:443?sni=A#old\""}})",
         "VLESS://UUID@H.example:443?sni=A#old"},
        {"keys in their order, not the object's", R"({"data":"ss://d@h.example:1","link":"vless://l@h.example:1"})",
         "vless://l@h.example:1"},
        {"a named key without a link falls through", R"({"link":"trojan://x@h.example:1","uri":"ss://u@h.example:1"})",
         "ss://u@h.example:1"},
        {"then every other value", R"({"status":"ok","result":[7,"trojan://x@h:1",{"v":"ss://r@h.example:2"}]})",
         "ss://r@h.example:2"},
        {"first element of a list wins", R"(["nothing", "vless://a@h:1", "ss://b@h:2"])", "vless://a@h:1"},
        {"trojan only", R"("trojan://pw@h.example:443#t")", nullptr},
        {"empty text", R"("")", nullptr},
        {"a lone quote", R"("\"")", nullptr},
        {"number", "42", nullptr},
        {"null", "null", nullptr},
        {"boolean", "true", nullptr},
        {"empty object", "{}", nullptr},
        {"empty list", "[]", nullptr},
    };
    for (const ExtractCase &c : cases) {
        const auto value = ordered_json::parse(c.json);
        EXPECT_EQ(show(ShareLinkParser::extractShareLink(value)), c.expected ? c.expected : "<none>") << c.name;
    }
}

TEST(ShareLinkParserTest, DeepNestingWithoutALinkIsSearchedOnce) {
    // Every level offers the named key "data" and another value: searched
    // naively, the named value is searched again with the others, 2^60 visits.
    ordered_json value = "no link here";
    for (int i = 0; i < 60; ++i) value = ordered_json{{"data", value}, {"other", "x"}};
    EXPECT_EQ(show(ShareLinkParser::extractShareLink(value)), "<none>");
}

TEST(ShareLinkParserTest, RetaggingReplacesTheFragment) {
    const auto extracted =
        ShareLinkParser::extractShareLink(ordered_json::parse(R"({"data":{"url":"'VLESS://U@h:443?x=1#old#older'"}})"));
    ASSERT_TRUE(extracted);
    const ProxyModel p = proxy(7, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(ShareLinkParser::withOutboundTag(*extracted, SingboxConfigBuilder::outboundTag(p, TypeProxyEnum::vless)),
              QStringLiteral("VLESS://U@h:443?x=1#vless-7"));
    EXPECT_EQ(ShareLinkParser::withOutboundTag(QStringLiteral(" ss://a@h:1 "), QStringLiteral("ss-7")),
              QStringLiteral("ss://a@h:1#ss-7"));
    EXPECT_EQ(ShareLinkParser::withOutboundTag(QStringLiteral("ss://a@h:1 #x"), QStringLiteral("a b/c")),
              QStringLiteral("ss://a@h:1#a%20b%2Fc"));
}

}  // namespace
