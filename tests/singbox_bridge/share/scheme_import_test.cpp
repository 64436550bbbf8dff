/*
 * Runs multi-line imports through ShareParser::parse and single links through parseShareScheme
 * with a shared TagAllocator. A failing link only drops itself while any other link succeeds. When
 * none succeed, the import fails with every link's message joined by "; " in input order. A tag is
 * handed out only to a link that parses completely. The selector "proxy" is read as the first
 * outbound of the result.
 */
#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parser.h"

namespace sharetest {

namespace {

// The selector "proxy" lists every imported outbound's tag in input order.
Json selectorTags(const ShareParseResult &result) { return result.config["outbounds"][0]["outbounds"]; }

}  // namespace

TEST(SchemeImport, BrokenVmessPayloadCostsOnlyItsLink) {
    // A truncated JSON object that still decodes from Base64, so the failure is the JSON parse,
    // not the Base64 step.
    const std::string brokenVmess = "vmess://" + share::encodeBase64(R"({"add":"a.test","port":443,)");
    const auto result = ShareParser::parse(brokenVmess + "\nvless://u@v.test#Good\ntrojan://p@t.test#Also");
    EXPECT_EQ(selectorTags(result).dump(), R"(["Good","Also"])");
}

TEST(SchemeImport, OnlyBrokenLinksFailWithTheirMessagesJoined) {
    const std::string brokenVmess = "vmess://" + share::encodeBase64("{oops");
    // The three messages appear in input order, joined by "; ".
    EXPECT_EQ(failureOf([&] { ShareParser::parse(brokenVmess + "\ntuic://token@t.test\nsnell://s.test"); }),
              "VMess JSON payload is not valid JSON; "
              "TUIC v4 token URIs are not supported; sing-box requires TUIC v5 (uuid:password); "
              "Snell PSK is required");
}

TEST(SchemeImport, RefusedSchemesFailByTheirMessages) {
    // Repeated messages are not merged, and "WG" is matched regardless of case.
    EXPECT_EQ(failureOf([] { ShareParser::parse("ssr://abc\nWG://k@h.test:51820\nwireguard://k@h.test"); }),
              "ShadowsocksR is removed in sing-box 1.6+ and cannot be imported; "
              "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links; "
              "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links");
}

// A failing link hands out no tag: the next link of the same name keeps the name.
TEST(SchemeImport, FailedLinkTakesNoTag) {
    // The third link gets "Same" and the fourth "Same-2"; if either failing link had kept the
    // name, the third link would lose "Same".
    const auto result = ShareParser::parse(
        "vless://h.test#Same\n"             // no UUID
        "hy2://p@h.test?obfs=gecko#Same\n"  // no obfs password
        "vless://u@h.test#Same\n"
        "anytls://p@a.test#Same");
    EXPECT_EQ(selectorTags(result).dump(), R"(["Same","Same-2"])");
}

// Per scheme family, a link that fails at its last step (the dialer options, or
// a check that used to come after the tag was handed out) leaves its name free
// for the next link of that name.
struct LateFailure {
    // Label used for the test name and for printing.
    const char *name;
    // A link that fails after all its earlier checks, named "Same" by its fragment or, for VMess
    // JSON, by "ps".
    std::string failing;
    // A valid link of the same family that must still receive "Same".
    std::string good;
};

inline void PrintTo(const LateFailure &c, std::ostream *os) { *os << c.name; }

class FailingLinkLeavesItsName : public ::testing::TestWithParam<LateFailure> {};

TEST_P(FailingLinkLeavesItsName, ForTheNextLinkOfThatName) {
    // Seeded with "proxy", the selector's tag in a profile; both calls share this allocator, so a
    // name taken by the failing link would show up here.
    share::TagAllocator tags({"proxy"});
    ShareParseWarnings warnings;
    // The failure must surface as ShareParseException from parseShareScheme itself.
    EXPECT_THROW(share::parseShareScheme(GetParam().failing, tags, warnings), ShareParseException);
    EXPECT_EQ(share::parseShareScheme(GetParam().good, tags, warnings)["tag"], "Same");
}

// Base64 of "method:password" for the user-info form of Shadowsocks links.
const std::string kSsUser = share::encodeBase64("aes-256-gcm:pw");
// An invalid duration for the dialer options, which is the last step of most families.
const std::string kBadTimeout = "connect_timeout=soon";

// One case per family, and both forms of Shadowsocks and VMess. Most fail on connect_timeout;
// others fail on a bad UDP-over-TCP version, a bad VMess packet encoding, or a bad TUIC QUIC
// option. The Hysteria and Hysteria2 good links use the other alias of their scheme.
INSTANTIATE_TEST_SUITE_P(
    SchemeFamilies, FailingLinkLeavesItsName,
    ::testing::Values(
        LateFailure{"ShadowsocksUotVersion", "ss://" + kSsUser + "@s.test?uot=1&uot-version=3#Same",
                    "ss://" + kSsUser + "@s.test#Same"},
        LateFailure{"ShadowsocksWholeBase64Timeout",
                    "ss://" + share::encodeBase64("aes-256-gcm:pw@s.test:8388") + "?" + kBadTimeout + "#Same",
                    "ss://" + kSsUser + "@s.test#Same"},
        LateFailure{"SocksUotVersion", "socks://s.test?uot=1&uot_version=9#Same", "socks://s.test#Same"},
        LateFailure{"SocksTimeout", "socks5://u:p@s.test?" + kBadTimeout + "#Same", "socks5://u:p@s.test#Same"},
        LateFailure{"HttpTimeout", "http://u:p@h.test:3128?" + kBadTimeout + "#Same", "http://u:p@h.test:3128#Same"},
        LateFailure{"HttpsTimeout", "https://h.test?" + kBadTimeout + "#Same", "https://h.test#Same"},
        LateFailure{"VlessTimeout", "vless://u@v.test?" + kBadTimeout + "#Same", "vless://u@v.test#Same"},
        LateFailure{"VmessUriTimeout", "vmess://u@v.test?" + kBadTimeout + "#Same", "vmess://u@v.test#Same"},
        LateFailure{
            "VmessJsonPacketEncoding",
            "vmess://" + share::encodeBase64(R"({"add":"v.test","port":1,"id":"u","packetEncoding":"x"})") + "#Same",
            "vmess://" + share::encodeBase64(R"({"add":"v.test","port":1,"id":"u","ps":"Same"})")},
        LateFailure{"TrojanTimeout", "trojan://p@t.test?" + kBadTimeout + "#Same", "trojan://p@t.test#Same"},
        LateFailure{"SshTimeout", "ssh://u@s.test?" + kBadTimeout + "#Same", "ssh://u@s.test#Same"},
        LateFailure{"SnellTimeout", "snell://k@s.test?" + kBadTimeout + "#Same", "snell://k@s.test#Same"},
        LateFailure{"NaiveTimeout", "naive+https://u:p@n.test?" + kBadTimeout + "#Same",
                    "naive+https://u:p@n.test#Same"},
        LateFailure{"HysteriaTimeout", "hysteria://a@h.test?" + kBadTimeout + "#Same", "hy://a@h.test#Same"},
        LateFailure{"Hysteria2Timeout", "hy2://p@h.test?" + kBadTimeout + "#Same", "hysteria2://p@h.test#Same"},
        LateFailure{"TuicQuicOption", "tuic://u:p@t.test?idle=soon#Same", "tuic://u:p@t.test#Same"},
        LateFailure{"AnyTlsTimeout", "anytls://p@a.test?" + kBadTimeout + "#Same", "anytls://p@a.test#Same"}),
    [](const auto &info) { return std::string(info.param.name); });

// Upper- and mixed-case schemes and aliases map to their types: TROJAN-GO to trojan, HY to
// hysteria, NAIVE+QUIC to naive.
TEST(SchemeImport, AliasesAndUpperCaseSchemesGiveTheirTypes) {
    const auto result = ShareParser::parse(
        "TROJAN-GO://p@t.test\nHY://a@h.test\nHy2://p@h.test\nNAIVE+QUIC://u:p@n.test\nVMess://u@v.test");
    Json types = Json::array();
    for (const auto &outbound : result.config["outbounds"]) types.push_back(outbound["type"]);
    // The selector always comes first and "direct" last, around the imported outbounds.
    EXPECT_EQ(types.dump(), R"(["selector","trojan","hysteria","hysteria2","naive","vmess","direct"])");
    // Default tags are not always the type: the Hy2 link is tagged "hy2" while its type is
    // hysteria2.
    EXPECT_EQ(selectorTags(result).dump(), R"(["trojan","hysteria","hy2","naive","vmess"])");
}

}  // namespace sharetest

namespace sharetest {

// A bare scheme word is a failing line, not the end of the whole import.
TEST(SchemeImport, BareSchemeWordsFailAsTheirOwnLine) {
    // Each bare word fails only its own line, so the valid link after it is still imported.
    for (const char *word : {"ss", "SS", "vmess", "socks5", "http", "naive+https", "hy2"}) {
        const auto result = ShareParser::parse(std::string(word) + "\nvless://u@v.test#Good");
        EXPECT_EQ(selectorTags(result).dump(), R"(["Good"])") << word;
    }
    // Alone, the word makes the whole import fail with "Not a share URI".
    EXPECT_EQ(failureOf([] { ShareParser::parse("ss"); }), "Not a share URI: ss");
}

}  // namespace sharetest
