/*
 * Checks that the share parser recovers credentials percent-encoded the way a web page's
 * encodeURIComponent does. This holds for socks5, http and https links and for three Shadowsocks
 * user-info forms, and link names become sanitized tags. The tests also check that parseLines,
 * given structured PlainProxyLink entries mixed with raw text lines, builds the same config as
 * parsing the text those entries would be written as. Line lists whose text form is not plain
 * enough are expected to give nullopt.
 */
#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parser.h"

using namespace share;
using namespace sharetest;

namespace {

// What a web page's encodeURIComponent leaves as it is.
std::string encodeUriComponent(const std::string &text) {
    static const std::string unreserved = "-_.!~*'()";
    std::string out;
    for (const unsigned char c : text) {
        // The c < 0x80 check keeps a locale's isalnum from passing high bytes, so each byte of a
        // multi-byte UTF-8 character is percent-encoded.
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (unreserved.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            static const char *hex = "0123456789ABCDEF";
            out += '%';
            // High nibble, then low nibble: '+' (0x2B) becomes "%2B" and a space (0x20) becomes
            // "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Base64url without padding: '+' and '/' are swapped for '-' and '_', and trailing '=' are
// dropped.
std::string urlSafeBase64(const std::string &text) {
    std::string b = encodeBase64(text);
    for (char &c : b) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!b.empty() && b.back() == '=') b.pop_back();
    return b;
}

struct Credential {
    std::string user;
    std::string password;
};

// The credentials hold URL delimiters (+ @ : / ? # %), repeated spaces, multi-byte UTF-8,
// apostrophes, and percent sequences such as "%41%" that must stay literal, so the parser must
// decode exactly once.
const Credential kCredentials[] = {
    {"user+name", "p+a@s:s/w?o#r%d"},
    {"with space", "two  spaces inside"},
    {"\xD0\xBF\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBB\xD1\x8C",
     "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C\xE2\x9C\x93\xF0\x9F\x94\x91"},
    {"o'neil", "it's 100%"},
    {"a:b@c", "::"},
    {"%41%", "%%2B"},
};

TEST(CredentialRoundTrip, SocksAndHttp) {
    for (const auto &c : kCredentials) {
        // Only the separating colon is literal; a colon inside a user or password is sent as %3A,
        // so the parser must split at the unencoded one.
        const std::string userInfo = encodeUriComponent(c.user) + ":" + encodeUriComponent(c.password);
        for (const std::string scheme : {"socks5", "http", "https"}) {
            const Json outbound = Json::parse(outboundOf(scheme + "://" + userInfo + "@h.test:1080"));
            EXPECT_EQ(outbound.value("username", ""), c.user) << scheme << " " << userInfo;
            EXPECT_EQ(outbound.value("password", ""), c.password) << scheme << " " << userInfo;
        }
    }
}

TEST(CredentialRoundTrip, ShadowsocksPasswordsInBothUserInfoForms) {
    for (const auto &c : kCredentials) {
        // The plain form percent-encodes the password, SIP002 packs method:password in unpadded
        // base64url, and the third form packs the whole body, host included, in the output of
        // encodeBase64.
        const std::string plain = "ss://aes-128-gcm:" + encodeUriComponent(c.password) + "@h.test:1";
        const std::string sip002 = "ss://" + urlSafeBase64("aes-128-gcm:" + c.password) + "@h.test:1";
        const std::string whole = "ss://" + encodeBase64("aes-128-gcm:" + c.password + "@h.test:1");
        for (const auto &link : {plain, sip002, whole}) {
            EXPECT_EQ(Json::parse(outboundOf(link)).value("password", ""), c.password) << link;
        }
    }
}

TEST(CredentialRoundTrip, NamesBecomeTags) {
    for (const auto &c : kCredentials) {
        // The link has no credentials or port; the fragment is decoded and then expected to match
        // sanitizeTag of the raw text.
        const Json outbound = Json::parse(outboundOf("socks://h.test#" + encodeUriComponent(c.password)));
        EXPECT_EQ(outbound.value("tag", ""), sanitizeTag(c.password));
    }
}

// A plain proxy link as its text.
std::string written(const PlainProxyLink &link) {
    // A host with a colon is taken as IPv6 and bracketed, as in "[2001:db8::1]".
    const std::string host = link.host.find(':') != std::string::npos ? "[" + link.host + "]" : link.host;
    // Only "socks5" or "http" is written, and the '#' is always appended, so an empty name gives a
    // trailing '#'.
    return std::string(link.scheme == PlainProxyLink::Scheme::socks5 ? "socks5" : "http") + "://" +
           encodeUriComponent(link.user) + ":" + encodeUriComponent(link.password) + "@" + host + ":" +
           std::to_string(link.port) + "#" + encodeUriComponent(link.name);
}

// Entries are joined with '\n' in list order, and raw string entries go in as they are.
std::string joined(const std::vector<ShareLine> &lines) {
    std::string text;
    for (const ShareLine &line : lines) {
        if (!text.empty()) text += '\n';
        text += std::holds_alternative<PlainProxyLink>(line) ? written(std::get<PlainProxyLink>(line))
                                                             : std::get<std::string>(line);
    }
    return text;
}

PlainProxyLink plain(PlainProxyLink::Scheme scheme, std::string host, std::int64_t port, std::string name,
                     const Credential &credential = {"user", "password"}) {
    return {scheme, credential.user, credential.password, std::move(host), port, std::move(name)};
}

constexpr auto kHttpScheme = PlainProxyLink::Scheme::http;
constexpr auto kSocksScheme = PlainProxyLink::Scheme::socks5;

// Ports rise by 2 per credential, so the first credential gives http on 1002 and socks on 1003,
// both named with 1002.
TEST(ShareParserLines, PlainLinksInPartsMakeTheProfileOfTheirText) {
    std::vector<ShareLine> lines{
        std::string("vless://b831381d-6324-4d53-ad4f-8cda48b30811@1.2.3.4:443?security=tls&sni=a.test#vless-1")};
    int port = 1000;
    for (const auto &credential : kCredentials) {
        port += 2;
        lines.emplace_back(plain(kHttpScheme, "h.test", port, "http-" + std::to_string(port), credential));
        lines.emplace_back(
            plain(kSocksScheme, "Node.Example.NET", port + 1, "socks-" + std::to_string(port), credential));
    }
    lines.emplace_back(plain(kHttpScheme, "2001:db8::1", 65535, "http-v6"));
    lines.emplace_back(plain(kSocksScheme, "::ffff:10.0.0.1", 1, "socks-v6"));
    lines.emplace_back(plain(kHttpScheme, "10.0.0.2", 8080, ""));        // no name: the type's tag
    lines.emplace_back(plain(kHttpScheme, "10.0.0.3", 8080, "proxy"));   // a reserved tag
    lines.emplace_back(plain(kSocksScheme, "10.0.0.4", 1080, "twice"));  // tags allocated in line order
    lines.emplace_back(std::string("socks5://u:p@10.0.0.5:1080#twice"));
    lines.emplace_back(plain(kSocksScheme, "_x-y.test", 1080, "a name\twith \xF0\x9F\x98\x80"));
    lines.emplace_back(plain(kHttpScheme, "10.0.0.6", 8080, "empty credentials", {"", ""}));
    lines.emplace_back(std::string("unknown://dropped"));  // a failing link is left out, as in a text
    lines.emplace_back(std::string("ss://YWVzLTI1Ni1nY206c2VjcmV0@5.6.7.8:8388#ss-1"));

    const std::optional<ShareParseResult> direct = ShareParser::parseLines(lines);
    ASSERT_TRUE(direct.has_value());
    // Comparing dump(2) text rather than the values gives a readable diff on failure.
    EXPECT_EQ(direct->config.dump(2), ShareParser::parse(joined(lines)).config.dump(2));
}

// Each case holds a host with a space, a slash, nothing or non-ASCII; a port of 0 or 65536; a raw
// line that is empty, starts with a space, "#", "//" or a BOM, or holds a newline; JSON text; or
// no plain link at all.
TEST(ShareParserLines, LinesWhoseTextCouldReadOtherwiseAreLeftToTheText) {
    const ShareLine link = plain(kHttpScheme, "10.0.0.1", 8080, "http-1");
    const std::vector<std::vector<ShareLine>> cases{
        {std::string("socks5://u:p@10.0.0.5:1080#a")},  // no plain link
        {link, plain(kHttpScheme, "bad host", 8080, "b")},
        {link, plain(kHttpScheme, "a/b", 8080, "b")},
        {link, plain(kHttpScheme, "", 8080, "b")},
        {link, plain(kHttpScheme, "M\xC3\xBCnchen.test", 8080, "b")},
        {link, plain(kSocksScheme, "10.0.0.2", 0, "b")},
        {link, plain(kSocksScheme, "10.0.0.2", 65536, "b")},
        {link, std::string(" socks5://u:p@10.0.0.5:1080#a")},
        {link, std::string("#socks5://u:p@10.0.0.5:1080#a")},
        {link, std::string("//socks5://u:p@10.0.0.5:1080#a")},
        {link, std::string("socks5://u:p@10.0.0.5:1080#a\nsocks5://u:p@10.0.0.6:1080#b")},
        {link, std::string("")},
        {std::string("{\"type\":\"socks\"}"), link},
        {std::string("\xEF\xBB\xBFsocks5://u:p@10.0.0.5:1080#a"), link},
    };
    // Streaming the index names which case failed.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(ShareParser::parseLines(cases[i]).has_value()) << i;
}

}  // namespace
