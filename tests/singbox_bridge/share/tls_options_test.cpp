#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/tls_options.h"

using namespace share;
using namespace sharetest;

namespace {

struct TlsCase {
    const char *name;
    bool defaultTls;
    bool force;
    const char *query;
    std::optional<std::string> fallback;
    const char *expected;  // "null" when there is no TLS
};

class BuildTls : public ::testing::TestWithParam<TlsCase> {};

TEST_P(BuildTls, GivesTheExpectedObject) {
    const TlsCase &c = GetParam();
    ShareParseWarnings warnings;
    const auto tls = buildTls(c.defaultTls, "link", query(c.query), c.fallback, warnings, c.force);
    EXPECT_EQ(tls ? tls->dump() : "null", canonical(c.expected));
    EXPECT_TRUE(warnings.empty());
}

const std::string kHost = "example.com";

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildTls,
    ::testing::Values(
        TlsCase{"NoSecurityKey", false, false, "", kHost, "null"},
        TlsCase{"SecurityTls", false, false, "security=tls", kHost, R"({"enabled":true,"server_name":"example.com"})"},
        TlsCase{"NoneBeatsTlsFlag", false, false, "security=none&tls=1", kHost, "null"},
        TlsCase{"OffWithDefault", true, false, "security=off", kHost, "null"},
        TlsCase{"TlsFlag", false, false, "tls", kHost, R"({"enabled":true,"server_name":"example.com"})"},
        TlsCase{"DefaultOn", true, false, "", kHost, R"({"enabled":true,"server_name":"example.com"})"},
        TlsCase{"IpFallbackHasNoServerName", true, false, "", std::string("10.0.0.1"), R"({"enabled":true})"},
        TlsCase{"ForcedDespiteNone", false, true, "security=none&sni=s.test", std::nullopt,
                R"({"enabled":true,"server_name":"s.test"})"},
        TlsCase{"Reality", false, false, "security=reality&pbk=KEY&sid=ab&sni=r.test", kHost,
                R"({"enabled":true,"server_name":"r.test","utls":{"enabled":true,"fingerprint":"chrome"},
                    "reality":{"enabled":true,"public_key":"KEY","short_id":"ab"}})"},
        TlsCase{"RealityByKeyOnlyEmptySid", false, false, "publicKey=K&sid=&fp=FireFox", std::nullopt,
                R"({"enabled":true,"utls":{"enabled":true,"fingerprint":"firefox"},
                    "reality":{"enabled":true,"public_key":"K"}})"},
        TlsCase{"RealityBeatsNone", false, false, "security=none&pbk=K", std::nullopt,
                R"({"enabled":true,"utls":{"enabled":true,"fingerprint":"chrome"},
                    "reality":{"enabled":true,"public_key":"K"}})"},
        TlsCase{"InsecureOne", true, false, "allowInsecure=1", std::nullopt, R"({"enabled":true,"insecure":true})"},
        TlsCase{"InsecureZero", true, false, "allowInsecure=0", std::nullopt, R"({"enabled":true})"},
        TlsCase{"AllKeysInOrder", true, false,
                "ech=CFG&record-fragment&fragment_fallback_delay=5&fragment=1&max_version=TLS13&min-version=1.2"
                "&alpn=h2%20;%20http/1.1&disable_sni=true&insecure=yes&fp=ios&peer=p.test",
                kHost,
                R"({"enabled":true,"server_name":"p.test","disable_sni":true,"insecure":true,
                    "alpn":["h2","http/1.1"],"min_version":"1.2","max_version":"1.3","fragment":true,
                    "fragment_fallback_delay":"5s","record_fragment":true,
                    "utls":{"enabled":true,"fingerprint":"ios"},"ech":{"enabled":true,"config":["CFG"]}})"},
        TlsCase{"EchOn", true, false, "ech=1", std::nullopt, R"({"enabled":true,"ech":{"enabled":true}})"},
        TlsCase{"EchTrueUpper", true, false, "ech=TRUE", std::nullopt, R"({"enabled":true,"ech":{"enabled":true}})"},
        TlsCase{"EchOffButPath", true, false, "ech=0&ech_path=/e&query_server_name=q", std::nullopt,
                R"({"enabled":true,"ech":{"enabled":true,"config_path":"/e","query_server_name":"q"}})"},
        TlsCase{"EchFalse", true, false, "ech=False", std::nullopt, R"({"enabled":true})"},
        TlsCase{"HexPin", true, false,
                "pinSHA256=sha256/"
                "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33:44:55:66:77:88:99:aa:"
                "bb:cc:dd:ee:ff",
                std::nullopt,
                R"({"enabled":true,"certificate_public_key_sha256":["ABEiM0RVZneImaq7zN3u/wARIjNEVWZ3iJmqu8zd7v8="]})"},
        TlsCase{
            "Base64PinIsNormalised", true, false, "pin-sha256=ABEiM0RVZneImaq7zN3u_wARIjNEVWZ3iJmqu8zd7v8",
            std::nullopt,
            R"({"enabled":true,"certificate_public_key_sha256":["ABEiM0RVZneImaq7zN3u/wARIjNEVWZ3iJmqu8zd7v8="]})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BuildTlsNotes, XtlsAndBadPinWarnButGoOn) {
    ShareParseWarnings warnings;
    const auto tls = buildTls(false, "the-link", query("security=xtls&pinsha256=short"), std::nullopt, warnings);
    ASSERT_TRUE(tls);
    EXPECT_EQ(tls->dump(), canonical(R"({"enabled":true})"));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].toString(), "XTLS is not supported by sing-box; using regular TLS (the-link)");
    EXPECT_EQ(warnings[1].message, "Ignoring invalid certificate pin \"short\"");
}

TEST(BuildTlsFailures, Messages) {
    const auto fails = [](const char *q) {
        return failureOf([&] {
            ShareParseWarnings warnings;
            buildTls(true, "l", query(q), std::nullopt, warnings);
        });
    };
    EXPECT_EQ(
        fails("fp=Opera"),
        "Unknown uTLS fingerprint \"opera\". Supported: chrome, firefox, edge, safari, 360, qq, ios, android, "
        "random, randomized, chrome_psk, chrome_psk_shuffle, chrome_padding_psk_shuffle, chrome_pq, chrome_pq_psk");
    EXPECT_EQ(fails("security=reality&sid=1"), "Reality TLS requires public key (pbk)");
    EXPECT_EQ(fails("pbk="), "Reality TLS requires public key (pbk)");
    EXPECT_EQ(fails("min_version=%201.4"), "Unknown TLS version \" 1.4\" (supported: 1.0, 1.1, 1.2, 1.3)");
    EXPECT_EQ(fails("fragment-fallback-delay=soon"), "Invalid duration \"soon\" (expected e.g. 10s, 1h, 500ms)");
}

TEST(TlsVersion, Spellings) {
    for (const auto &[in, out] : std::vector<std::pair<std::string, std::string>>{
             {"TLS12", "1.2"}, {"tls1.3", "1.3"}, {"1.2", "1.2"}, {" 10 ", "1.0"}, {"11", "1.1"}}) {
        EXPECT_EQ(tlsVersion(in), out) << in;
    }
    EXPECT_EQ(tlsVersion(std::nullopt), std::nullopt);
    EXPECT_EQ(tlsVersion(std::string(" ")), std::nullopt);
}

TEST(PublicKeyPin, OnlySha256ValuesPass) {
    EXPECT_EQ(encodePublicKeyPin(std::string(64, 'f'))->dump(), R"(["//////////////////////////////////////////8="])");
    EXPECT_FALSE(encodePublicKeyPin(std::string(62, 'f')));
    EXPECT_FALSE(encodePublicKeyPin("aGVsbG8="));  // base64 of 5 bytes
    EXPECT_FALSE(encodePublicKeyPin(""));
}

}  // namespace
