/*
 * Table-driven checks of Shadowsocks, SOCKS and HTTP links, each compared with the exact outbound
 * it must produce. A final table pairs malformed or refused links with the exact message
 * linkFailure returns. Unlike the shared LinkOutbounds test, the local SchemeLinks fixture does
 * not collect warnings.
 */
#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"

using namespace share;
using namespace sharetest;

namespace {

// A test name, the link, and the expected outbound as JSON text.
struct LinkCase {
    const char *name;
    std::string link;
    const char *expected;
};

class SchemeLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SchemeLinks, GiveTheExpectedOutbound) {
    // Called without a warnings list, so only the outbound is checked here.
    EXPECT_EQ(outboundOf(GetParam().link), canonical(GetParam().expected)) << GetParam().link;
}

const std::string kSsUserInfo = encodeBase64("aes-256-gcm:pa:ss");  // YWVzLTI1Ni1nY206cGE6c3M=

// SIP002 user info may be Base64url without padding or plain with percent escapes ("a%2Bb%3D"
// gives "a+b="). The password keeps later colons ("pa:ss"). Port defaults to 8388, and the method
// is lowercased and mapped from its alias. The whole-Base64 form carries
// "method:password@host:port" with the query left plain. For simple-obfs, the plugin name becomes
// obfs-local and the text after the first ";" becomes plugin_opts. "uot=1", "mux" and "tfo=1"
// become udp_over_tcp, multiplex and tcp_fast_open.
INSTANTIATE_TEST_SUITE_P(
    Shadowsocks, SchemeLinks,
    ::testing::Values(LinkCase{"Sip002Base64UrlSafe", "ss://YWVzLTI1Ni1nY206cGE6c3M@1.2.3.4:8388#Node%20A",
                               R"({"type":"shadowsocks","tag":"Node A","server":"1.2.3.4","server_port":8388,
                     "method":"aes-256-gcm","password":"pa:ss"})"},
                      LinkCase{"Sip002PlainUserInfo", "ss://2022-blake3-aes-128-gcm:a%2Bb%3D@h.test:443",
                               R"({"type":"shadowsocks","tag":"ss","server":"h.test","server_port":443,
                     "method":"2022-blake3-aes-128-gcm","password":"a+b="})"},
                      LinkCase{"Sip002DefaultPortAndMethodAlias", "ss://CHACHA20-POLY1305:pw@h.test",
                               R"({"type":"shadowsocks","tag":"ss","server":"h.test","server_port":8388,
                     "method":"chacha20-ietf-poly1305","password":"pw"})"},
                      LinkCase{"WholeBase64WithQueryAndName",
                               "ss://" + encodeBase64("aes-256-cfb:secret@ss.test:8443") +
                                   "?plugin=simple-obfs%3Bobfs%3Dhttp%3Bobfs-host%3Dx.test&uot=1&mux#Whole",
                               R"({"type":"shadowsocks","tag":"Whole","server":"ss.test","server_port":8443,
                     "method":"aes-256-cfb","password":"secret","plugin":"obfs-local",
                     "plugin_opts":"obfs=http;obfs-host=x.test","udp_over_tcp":true,
                     "multiplex":{"enabled":true}})"},
                      LinkCase{
                          "V2rayPluginAndDialer", "ss://aes-128-gcm:pw@h.test:1?plugin=v2ray&tfo=1",
                          R"({"type":"shadowsocks","tag":"ss","server":"h.test","server_port":1,"method":"aes-128-gcm",
                     "password":"pw","plugin":"v2ray-plugin","tcp_fast_open":true})"}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Socks, SchemeLinks,
    ::testing::Values(LinkCase{"Socks5IgnoresVersionKey", "socks5://u:p@h.test?version=4#S",
                               R"({"type":"socks","tag":"S","server":"h.test","server_port":1080,"version":"5",
                     "username":"u","password":"p"})"},
                      LinkCase{"Socks4a", "socks4://h.test:1081?version=4a",
                               R"({"type":"socks","tag":"socks","server":"h.test","server_port":1081,"version":"4a"})"},
                      LinkCase{"Socks4", "SOCKS4://h.test?version=4A",
                               R"({"type":"socks","tag":"socks","server":"h.test","server_port":1080,"version":"4"})"},
                      LinkCase{"SocksVersionKey", "socks://h.test?version=%204A%20&uot=1&uot-version=1",
                               R"({"type":"socks","tag":"socks","server":"h.test","server_port":1080,"version":"4a",
                     "udp_over_tcp":{"enabled":true,"version":1}})"},
                      LinkCase{"SocksDefault", "socks://user@h.test",
                               R"({"type":"socks","tag":"socks","server":"h.test","server_port":1080,"version":"5",
                     "username":"user"})"},
                      // Base64 of "user:pass@host:port", query and name left plain (other clients export it).
                      LinkCase{"SocksWholeBase64",
                               "socks://" + encodeBase64("alice:p@ss:w+d@10.0.0.2:1081") + "?tfo=1#Exported",
                               R"({"type":"socks","tag":"Exported","server":"10.0.0.2","server_port":1081,
                     "version":"5","username":"alice","password":"p@ss:w+d","tcp_fast_open":true})"},
                      LinkCase{"Socks5WholeBase64UserOnly", "socks5://" + encodeBase64("bob@[2001:db8::1]:1080"),
                               R"({"type":"socks","tag":"socks","server":"2001:db8::1","server_port":1080,
                     "version":"5","username":"bob"})"}),
    [](const auto &info) { return std::string(info.param.name); });

// Ports default to 80 for http and 443 for https. An https link enables TLS even with
// "security=none", and uses the host as server_name only when it is not an IP. On http,
// "security=tls" turns TLS on, and percent-encoded headers JSON becomes an object. A path is kept
// except a bare "/", and "/sub.txt" passes while a config-looking path fails below.
INSTANTIATE_TEST_SUITE_P(
    Http, SchemeLinks,
    ::testing::Values(
        LinkCase{"PlainHttp", "http://u:p@proxy.test:3128#H",
                 R"({"type":"http","tag":"H","server":"proxy.test","server_port":3128,"username":"u","password":"p"})"},
        LinkCase{"HttpsHostAsServerName", "https://proxy.test",
                 R"({"type":"http","tag":"http","server":"proxy.test","server_port":443,
                     "tls":{"enabled":true,"server_name":"proxy.test"}})"},
        LinkCase{"HttpsIpWithoutServerName", "https://10.0.0.1?security=none",
                 R"({"type":"http","tag":"http","server":"10.0.0.1","server_port":443,"tls":{"enabled":true}})"},
        LinkCase{"HttpsSni", "https://10.0.0.1:8443?sni=s.test",
                 R"({"type":"http","tag":"http","server":"10.0.0.1","server_port":8443,
                     "tls":{"enabled":true,"server_name":"s.test"}})"},
        LinkCase{"HttpAskingForTlsWithPathAndHeaders", "http://u@h.test/p?security=tls&headers=%7B%22X%22%3A%221%22%7D",
                 R"({"type":"http","tag":"http","server":"h.test","server_port":80,"username":"u","path":"/p",
                     "headers":{"X":"1"},"tls":{"enabled":true,"server_name":"h.test"}})"},
        LinkCase{"HttpIpWithPath", "http://10.1.1.1/sub.txt",
                 R"({"type":"http","tag":"http","server":"10.1.1.1","server_port":80,"path":"/sub.txt"})"},
        LinkCase{"HttpOtherPortWithPath", "http://h.test:8080/sub.txt",
                 R"({"type":"http","tag":"http","server":"h.test","server_port":8080,"path":"/sub.txt"})"},
        LinkCase{"HttpRootPath", "http://h.test/",
                 R"({"type":"http","tag":"http","server":"h.test","server_port":80})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SchemeFailures, Messages) {
    // Each failure has its own message: a body that is not Base64, decoded text without "@", and
    // user info without a colon or blank after trimming. Plugin and method names are quoted as
    // given, and the plugin is cut at ";". A bad port reports the decoded link, not the Base64
    // text. Unknown schemes are lowercased, and text without "://" is quoted whole as the scheme.
    const std::pair<std::string, std::string> cases[] = {
        {"ss://!!!", "Invalid Shadowsocks URI"},
        {"ss://" + encodeBase64("no-at-sign"), "Invalid Shadowsocks URI"},
        {"ss://" + encodeBase64("nocolon@h:1"), "Expected method:password in user info"},
        {"ss://method@h.test", "Expected method:password in user info"},
        {"ss://%20:%20@h.test", "Shadowsocks method and password are required"},
        {"ss://aes-128-gcm:pw@h.test?plugin=Kcptun%3Bx",
         "Shadowsocks plugin \"Kcptun\" is not built into sing-box "
         "(supported: obfs-local, v2ray-plugin)"},
        {"ss://AES-256-GCMX:pw@h.test", "Unknown Shadowsocks method \"AES-256-GCMX\""},
        {"ss://aes-128-gcm:pw@h.test?uot=1&uot_version=7", "Unknown UDP-over-TCP version 7 (supported: 1, 2)"},
        {"socks://h.test?version=6", "Unknown SOCKS version \"6\" (supported: 4, 4a, 5)"},
        {"socks://" + encodeBase64("u:p@h.test:70000"), "Invalid port in socks://h.test:70000"},
        {"http://h.test/sub/config.json",
         "This looks like a remote config URL, not an HTTP proxy share link. Use Remote URL import instead."},
        {"https://h.test?fp=nope",
         "Unknown uTLS fingerprint \"nope\". Supported: chrome, firefox, edge, safari, 360, "
         "qq, ios, android, random, randomized, chrome_psk, chrome_psk_shuffle, "
         "chrome_padding_psk_shuffle, chrome_pq, chrome_pq_psk"},
        {"ssr://abc", "ShadowsocksR is removed in sing-box 1.6+ and cannot be imported"},
        {"WG://abc", "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links"},
        {"wireguard://abc", "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links"},
        {"Gopher://abc", "Unsupported share scheme \"gopher\""},
        {"no scheme at all", "Unsupported share scheme \"no scheme at all\""},
    };
    // linkFailure yields the failure message for each link; the link is streamed so a failing row
    // can be identified.
    for (const auto &[link, message] : cases) EXPECT_EQ(linkFailure(link), message) << link;
}

}  // namespace
