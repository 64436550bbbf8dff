#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parser.h"

namespace sharetest {

namespace {

// The selector "proxy" lists every imported outbound's tag in input order.
Json selectorTags(const ShareParseResult &result) { return result.config["outbounds"][0]["outbounds"]; }

}  // namespace

TEST(SchemeImport, BrokenVmessPayloadCostsOnlyItsLink) {
    const std::string brokenVmess = "vmess://" + share::encodeBase64(R"({"add":"a.test","port":443,)");
    const auto result = ShareParser::parse(brokenVmess + "\nvless://u@v.test#Good\ntrojan://p@t.test#Also");
    EXPECT_EQ(selectorTags(result).dump(), R"(["Good","Also"])");
}

TEST(SchemeImport, OnlyBrokenLinksFailWithTheirMessagesJoined) {
    const std::string brokenVmess = "vmess://" + share::encodeBase64("{oops");
    EXPECT_EQ(failureOf([&] { ShareParser::parse(brokenVmess + "\ntuic://token@t.test\nsnell://s.test"); }),
              "VMess JSON payload is not valid JSON; "
              "TUIC v4 token URIs are not supported; sing-box requires TUIC v5 (uuid:password); "
              "Snell PSK is required");
}

TEST(SchemeImport, RefusedSchemesFailByTheirMessages) {
    EXPECT_EQ(failureOf([] { ShareParser::parse("ssr://abc\nWG://k@h.test:51820\nwireguard://k@h.test"); }),
              "ShadowsocksR is removed in sing-box 1.6+ and cannot be imported; "
              "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links; "
              "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links");
}

// A failing link hands out no tag: the next link of the same name keeps the name.
TEST(SchemeImport, FailedLinkTakesNoTag) {
    const auto result = ShareParser::parse(
        "vless://h.test#Same\n"             // no UUID
        "hy2://p@h.test?obfs=gecko#Same\n"  // no obfs password
        "vless://u@h.test#Same\n"
        "anytls://p@a.test#Same");
    EXPECT_EQ(selectorTags(result).dump(), R"(["Same","Same-2"])");
}

TEST(SchemeImport, AliasesAndUpperCaseSchemesGiveTheirTypes) {
    const auto result = ShareParser::parse(
        "TROJAN-GO://p@t.test\nHY://a@h.test\nHy2://p@h.test\nNAIVE+QUIC://u:p@n.test\nVMess://u@v.test");
    Json types = Json::array();
    for (const auto &outbound : result.config["outbounds"]) types.push_back(outbound["type"]);
    EXPECT_EQ(types.dump(), R"(["selector","trojan","hysteria","hysteria2","naive","vmess","direct"])");
    EXPECT_EQ(selectorTags(result).dump(), R"(["trojan","hysteria","hy2","naive","vmess"])");
}

}  // namespace sharetest

namespace sharetest {

// A bare scheme word is a failing line, not the end of the whole import.
TEST(SchemeImport, BareSchemeWordsFailAsTheirOwnLine) {
    for (const char *word : {"ss", "SS", "vmess", "socks5", "http", "naive+https", "hy2"}) {
        const auto result = ShareParser::parse(std::string(word) + "\nvless://u@v.test#Good");
        EXPECT_EQ(selectorTags(result).dump(), R"(["Good"])") << word;
    }
    EXPECT_EQ(failureOf([] { ShareParser::parse("ss"); }), "Not a share URI: ss");
}

}  // namespace sharetest
