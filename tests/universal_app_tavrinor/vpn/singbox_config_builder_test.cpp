#include <gtest/gtest.h>

#include <QDir>
#include <QSaveFile>
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "golden_profiles.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/vpn/proxy_share_links.h"

namespace {

using nlohmann::ordered_json;
using vpntest::proxy;

// A mismatch leaves the profile built in the build tree, to compare by eye.
void keepActual(const vpntest::GoldenCase &golden, const QString &actual) {
    const QString dir = test::binaryDir() + QStringLiteral("/vpn_golden_actual");
    QDir().mkpath(dir);
    QSaveFile file(dir + QStringLiteral("/%1.json").arg(QString::fromLatin1(golden.name)));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(actual.toUtf8());
        file.commit();
    }
}

TEST(SingboxConfigBuilderTest, GoldenProfiles) {
    for (const vpntest::GoldenCase &golden : vpntest::goldenCases()) {
        const QString actual = golden.build();
        const QString expected = golden.expected();
        if (actual != expected) keepActual(golden, actual);
        EXPECT_FALSE(expected.isEmpty()) << golden.goldenPath().toStdString();
        EXPECT_EQ(actual.toStdString(), expected.toStdString()) << golden.name;
    }
}

TEST(SingboxConfigBuilderTest, LinksInProfileOrder) {
    const ProxyModel a = proxy(1, QStringLiteral("203.0.113.1"));
    const ProxyModel b = proxy(2, QStringLiteral("203.0.113.2")).copyWith({.shadowsocksEnabled = true});
    const QString ss2 = QStringLiteral("ss://YWVzLTI1Ni1nY206cHc@203.0.113.2:8388#ss-2");
    const QString vless1 = QStringLiteral("vless://id@203.0.113.1:443#vless-1");
    const QStringList api{vless1, QString(), ss2, vless1};

    // The chosen backend link first, then both plain links of every proxy,
    // then the rest of the backend links; each text once.
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::shadowsocks, b, api, {a, b, a}),
              (QStringList{ss2, *ProxyShareLinks::http(a), *ProxyShareLinks::socks5(a), *ProxyShareLinks::http(b),
                           *ProxyShareLinks::socks5(b), vless1}));
    // A classic choice without a backend link: the proxy's own link leads.
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::socks, b, {}, {a, b}),
              (QStringList{*ProxyShareLinks::socks5(b), *ProxyShareLinks::http(a), *ProxyShareLinks::socks5(a),
                           *ProxyShareLinks::http(b)}));
    // VLESS chosen without its backend link: nothing leads.
    EXPECT_EQ(SingboxConfigBuilder::collectShareLinks(TypeProxyEnum::vless, b, {}, {b}),
              (QStringList{*ProxyShareLinks::http(b), *ProxyShareLinks::socks5(b)}));
}

TEST(SingboxConfigBuilderTest, FailuresAreShareParseExceptions) {
    const auto messageOf = [](TypeProxyEnum protocol, const ProxyModel &selected, const QStringList &api,
                              const QList<ProxyModel> &proxies) -> std::string {
        try {
            vpntest::goldenBuilder().buildConfig(protocol, selected, api, proxies);
        } catch (const ShareParseException &error) {
            return error.message();
        }
        return "<no error>";
    };
    const ProxyModel noPassword = proxy(3, QStringLiteral("203.0.113.3")).copyWith({.password = QString()});
    EXPECT_EQ(messageOf(TypeProxyEnum::vless, noPassword, {}, {noPassword}), "No share links found in input");
    EXPECT_EQ(messageOf(TypeProxyEnum::http, noPassword, {QString()}, {}), "No share links found in input");
    // The parser's own failure passes through unchanged.
    const std::string parserMessage =
        messageOf(TypeProxyEnum::vless, noPassword, {QStringLiteral("ss://%%%#ss-3")}, {});
    EXPECT_NE(parserMessage, "<no error>");
    EXPECT_NE(parserMessage, "No share links found in input");
}

TEST(SingboxConfigBuilderTest, DnsResolverIsASetting) {
    const ordered_json dns =
        SingboxConfigBuilder(SingboxConfigBuilder::Options{QStringLiteral("dns.example.org")}).buildDns({});
    EXPECT_EQ(dns["servers"][1]["server"], "dns.example.org");
    EXPECT_EQ(dns["rules"].size(), 2u);  // no direct-domain rule without domains

    const test::ScopedEnv env("TAVRINOR_DNS_OVER_HTTPS_HOST", QStringLiteral("resolver.example.com"));
    EXPECT_EQ(SingboxConfigBuilder().buildDns({})["servers"][1]["server"], "resolver.example.com");
}

TEST(SingboxConfigBuilderTest, ApiLinkAddressesAreBypassedAndTheirNamesResolvedDirect) {
    const ProxyModel p = proxy(5, QStringLiteral("203.0.113.5")).copyWith({.vlessEnabled = true});
    const QStringList api{QStringLiteral("vless://id@[2001:db8::5]:443?security=tls#vless-5"),
                          QStringLiteral("vless://id@203.0.113.5:443?security=tls#vless-6"),
                          QStringLiteral("vless://id@Edge.Example.net:443?security=tls#vless-7"),
                          QStringLiteral("vless://id@010.0.0.1:443#vless-8"),  // a name: no 8.0.0.1/32
                          QString::fromUtf8("ss://YWVz@b\u00fccher.example:8388#ss-9"),
                          QStringLiteral("vless://id@[2001:db8::5:443#vless-10")};  // no URI
    const ordered_json profile =
        ordered_json::parse(vpntest::goldenBuilder().buildConfig(TypeProxyEnum::vless, p, api, {p}).toStdString());
    // After the DNS hijacking rules; repeats kept as they come.
    EXPECT_EQ(profile["route"]["rules"][3],
              ordered_json::parse(R"({"ip_cidr":["203.0.113.5/32","2001:db8::5/128","203.0.113.5/32"],)"
                                  R"("action":"route","outbound":"direct"})"));
    EXPECT_EQ(profile["dns"]["rules"][1],
              ordered_json::parse(R"({"action":"route","domain":["edge.example.net","010.0.0.1",)"
                                  R"("xn--bcher-kva.example"],"server":"direct-dns"})"));
    EXPECT_EQ(profile["outbounds"][0]["default"], "vless-5");
}

// The proxy store builds off the UI thread: builds running at the same time
// give the same text as one alone.
TEST(SingboxConfigBuilderTest, ConcurrentBuildsAgree) {
    const std::vector<vpntest::GoldenCase> cases = vpntest::goldenCases();
    std::vector<QString> alone;
    for (const auto &golden : cases) alone.push_back(golden.build());

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                for (std::size_t i = 0; i < cases.size(); ++i)
                    if (cases[i].build() != alone[i]) ++mismatches;
        });
    }
    for (auto &thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
