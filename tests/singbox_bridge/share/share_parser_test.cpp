#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parser.h"

using namespace share;
using namespace sharetest;

namespace {

std::string importFailure(const std::string &input) {
    return failureOf([&] { ShareParser::parse(input); });
}

// The proxy outbounds of an imported profile (between the selector and "direct").
std::vector<Json> proxiesOf(const ShareParseResult &result) {
    const Json &list = result.config.at("outbounds");
    return std::vector<Json>(list.begin() + 1, list.end() - 1);
}

std::vector<std::string> tagsOf(const ShareParseResult &result) {
    std::vector<std::string> tags;
    for (const auto &o : proxiesOf(result)) tags.push_back(o.at("tag").get<std::string>());
    return tags;
}

const std::string kSocks = "socks5://u:p@s.test:1080#Node";
const std::string kHttp = "http://u:p@h.test:3128";

TEST(ShareParser, FailureMessagesOfTheInput) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Share input is empty"},
        {"\xEF\xBB\xBF \r\n\t ", "Share input is empty"},
        {"# comment\n\n// other\r\n  #x", "No share links found in input"},
        {"ssr://a\nwg://b",
         "ShadowsocksR is removed in sing-box 1.6+ and cannot be imported; WireGuard is a sing-box "
         "endpoint (not an outbound) and is not imported from share links"},
        {R"([{"type":"selector","tag":"s"},{"type":"direct"}])", "JSON array did not contain any sing-box outbounds"},
        {R"({"proxies":[]})",
         "Clash JSON/YAML subscriptions are not supported; import a sing-box JSON config or share URIs "
         "(vmess/vless/ss/trojan/hy2/\xE2\x80\xA6)"},
        {R"({"outbounds":[{"type":"direct"},{"type":"dns"}]})", "sing-box JSON has no proxy outbounds to import"},
        {"hello world", "Unsupported share scheme \"hello world\""},
        {std::string(200, '[') + std::string(200, ']'), "JSON input is nested too deeply"},
    };
    for (const auto &[input, message] : cases) EXPECT_EQ(importFailure(input), message) << input;
}

TEST(ShareParser, BomBlankLinesAndCommentsAroundLinks) {
    const auto result =
        ShareParser::parse("\xEF\xBB\xBF\n\n  " + kSocks + "  \r\n# note\r\n\r\n// x\n" + kHttp + "\n\n");
    EXPECT_EQ(tagsOf(result), (std::vector<std::string>{"Node", "http"}));
}

TEST(ShareParser, OneBadLinkIsDroppedSilently) {
    const auto result = ShareParser::parse("ssr://x\n" + kSocks);
    EXPECT_EQ(tagsOf(result), (std::vector<std::string>{"Node"}));
}

TEST(ShareParser, TagsAreUniqueAndNeverReserved) {
    const auto result = ShareParser::parse(
        "socks://a.test#Same\nsocks://b.test#Same\nsocks://c.test#proxy\nsocks://d.test\nsocks://e.test#direct");
    EXPECT_EQ(tagsOf(result), (std::vector<std::string>{"Same", "Same-2", "proxy-2", "socks", "direct-2"}));
}

TEST(ShareParser, Base64InOneAndTwoLayers) {
    const std::string links = kSocks + "\n" + kHttp;
    const std::string plain = ShareParser::parse(links).config.dump();
    EXPECT_EQ(ShareParser::parse(encodeBase64(links)).config.dump(), plain);
    EXPECT_EQ(ShareParser::parse(encodeBase64(encodeBase64(links))).config.dump(), plain);
    // URL-safe, unpadded, wrapped at 76 columns.
    std::string wrapped = encodeBase64(links + "\n");
    for (char &c : wrapped) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!wrapped.empty() && wrapped.back() == '=') wrapped.pop_back();
    for (std::size_t i = 76; i < wrapped.size(); i += 77) wrapped.insert(i, "\n");
    EXPECT_EQ(ShareParser::parse(wrapped).config.dump(), plain);
    // Base64 of JSON is tried as JSON.
    EXPECT_EQ(tagsOf(ShareParser::parse(encodeBase64(R"({"type":"vless","server":"v.test"})"))),
              (std::vector<std::string>{"vless"}));
}

TEST(ShareParser, TextThatIsNotBase64GoesToTheLinkSplitter) {
    EXPECT_EQ(importFailure("abc\ndef"), "Unsupported share scheme \"abc\"; Unsupported share scheme \"def\"");
}

TEST(ShareParser, JsonForms) {
    // An outbound array: importable types only, tags assured.
    const auto array = ShareParser::parse(
        R"([{"type":"vless","server":"a.test"},{"type":"selector"},7,{"type":"unknown"},{"type":"vless","tag":"proxy"},
            {"type":"tor","tag":"  "}])");
    EXPECT_EQ(tagsOf(array), (std::vector<std::string>{"vless", "proxy-2", "tor"}));

    // A complete configuration comes back unchanged.
    const std::string complete = R"({"route":{},"outbounds":[{"type":"vless","tag":"proxy"},{"type":"selector"}]})";
    EXPECT_EQ(ShareParser::parse(complete).config.dump(), canonical(complete));

    // The same without inbounds/route/dns: its proxies in a fresh profile.
    const auto reduced = ShareParser::parse(
        R"({"proxies":1,"outbounds":[{"type":"vless","tag":"proxy"},{"type":"direct","tag":"d"},{"type":"x"}]})");
    EXPECT_EQ(tagsOf(reduced), (std::vector<std::string>{"proxy-2", "x"}));
    EXPECT_TRUE(reduced.config.contains("route"));

    // One outbound; a selector alone is no outbound and goes on to the link splitter.
    EXPECT_EQ(tagsOf(ShareParser::parse(R"({"type":"shadowsocks","tag":5})")), (std::vector<std::string>{"5"}));
    EXPECT_EQ(importFailure(R"({"type":"selector"})"), R"(Unsupported share scheme "{"type":"selector"}")");
    // Text that starts like JSON but is none is parsed as links.
    EXPECT_EQ(importFailure("{not json"), "Unsupported share scheme \"{not json\"");
}

TEST(ShareParser, UpperCaseSchemeDispatchesLikeLowerCase) {
    EXPECT_EQ(ShareParser::parse("SOCKS5://h.test").config.dump(), ShareParser::parse("socks5://h.test").config.dump());
}

TEST(ShareParser, SubscriptionWithManyEqualNamesStaysFast) {
    std::string input;
    for (int i = 0; i < 3000; ++i) input += "socks://h" + std::to_string(i) + ".test#Same\n";
    const auto tags = tagsOf(ShareParser::parse(input));
    ASSERT_EQ(tags.size(), 3000u);
    EXPECT_EQ(tags[2999], "Same-3000");
}

TEST(ShareParser, HostileInputGivesAResultOrTheException) {
    const std::string inputs[] = {
        std::string("\x00\xFF\xFE\x80socks://h.test\n\xC3", 20),
        std::string(1 << 20, 'A'),                     // long line, decodes as base64 to junk
        "socks://" + std::string(1 << 20, '@') + "h",  // long user information
        "ss://" + std::string(100000, '#'),
        std::string(100000, '{'),
        "[" + std::string(50, '[') + "]",
        "socks://h.test#\xF0\x9F\x98\x80\xED\xA0\x80",  // a surrogate encoded in UTF-8 is no UTF-8
    };
    for (const auto &input : inputs) {
        try {
            const ShareParseResult result = ShareParser::parse(input);
            EXPECT_NO_THROW(result.config.dump());
        } catch (const ShareParseException &e) {
            EXPECT_FALSE(e.message().empty());
        }
    }
}

TEST(ShareParser, LongTagWithEmojiAtTheCutStillPrints) {
    const std::string name = std::string(63, 'n') + "\xF0\x9F\x98\x80";
    const auto result = ShareParser::parse("socks://h.test#" + name);
    EXPECT_EQ(tagsOf(result), (std::vector<std::string>{std::string(63, 'n')}));
    EXPECT_NO_THROW(result.config.dump());
}

TEST(ShareParser, ExceptionTextKeepsTheLinkOutOfWhat) {
    try {
        ShareParser::parse("socks://secret-password@h.test?version=9");
        FAIL();
    } catch (const ShareParseException &e) {
        EXPECT_EQ(e.toString(), "ShareParseException: Unknown SOCKS version \"9\" (supported: 4, 4a, 5)");
        EXPECT_STREQ(e.what(), "ShareParseException");
    }
}

}  // namespace
