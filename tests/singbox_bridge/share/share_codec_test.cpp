#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_uri.h"
#include "singbox_bridge/share/tag_allocator.h"

using namespace share;
using namespace sharetest;

namespace {

struct UriCase {
    const char *link;
    const char *scheme;
    std::optional<std::string> userInfo;
    const char *host;
    int port;
    const char *path;
    const char *name;
};

class ShareUriSplit : public ::testing::TestWithParam<UriCase> {};

TEST_P(ShareUriSplit, SplitsLikeTheTable) {
    const UriCase &c = GetParam();
    const ShareUri uri = parseShareUri(c.link);
    EXPECT_EQ(uri.scheme, c.scheme);
    EXPECT_EQ(uri.userInfo, c.userInfo);
    EXPECT_EQ(uri.host, c.host);
    EXPECT_EQ(uri.port, c.port);
    EXPECT_EQ(uri.path, c.path);
    EXPECT_EQ(uri.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ShareUriSplit,
    ::testing::Values(UriCase{"  VLESS://id@example.com:8443/p/q?x=1#My+Node  ", "vless", "id", "example.com", 8443,
                              "/p/q", "My Node"},
                      // the last "@" splits; the host never holds "@"
                      UriCase{"socks://us@er:p@ss@host.test:1081", "socks", "us@er:p@ss", "host.test", 1081, "", ""},
                      // "/" inside the user information ends it early (path is cut first)
                      UriCase{"ss://a/b@host:1", "ss", std::nullopt, "a", 8388, "/b@host:1", ""},
                      UriCase{"trojan://pw@[2001:db8::1]:443?sni=x", "trojan", "pw", "2001:db8::1", 443, "", ""},
                      UriCase{"trojan://pw@[2001:db8::1]", "trojan", "pw", "2001:db8::1", 443, "", ""},
                      UriCase{"http://host:abc", "http", std::nullopt, "host", 80, "", ""},
                      UriCase{"socks5://host", "socks5", std::nullopt, "host", 1080, "", ""},
                      UriCase{"ssh://host", "ssh", std::nullopt, "host", 22, "", ""},
                      UriCase{"snell://psk@host", "snell", "psk", "host", 8388, "", ""},
                      UriCase{"foo://host", "foo", std::nullopt, "host", 443, "", ""},
                      UriCase{"ss://a%40b%3Ac@h:1#%E2%9C%93", "ss", "a@b:c", "h", 1, "", "\xE2\x9C\x93"}));

TEST(ShareUri, Failures) {
    EXPECT_EQ(failureOf([] { parseShareUri(" no-scheme "); }), "Not a share URI:  no-scheme ");
    EXPECT_EQ(failureOf([] { parseShareUri("://host"); }), "Not a share URI: ://host");
    EXPECT_EQ(failureOf([] { parseShareUri("vless://id@[::1:443"); }), "Invalid IPv6 host in vless://id@[::1:443");
    EXPECT_EQ(failureOf([] { parseShareUri("vless://id@ :443"); }), "Missing host in vless://id@ :443");
    EXPECT_EQ(failureOf([] { parseShareUri("vless://h:0"); }), "Invalid port in vless://h:0");
    EXPECT_EQ(failureOf([] { parseShareUri("vless://h:65536"); }), "Invalid port in vless://h:65536");
    EXPECT_EQ(parseShareUri("vless://h:65535").port, 65535);
}

TEST(ShareUri, UserAndPasswordAndIpHosts) {
    const ShareUri both = parseShareUri("socks://user:pa:ss@h");
    EXPECT_EQ(both.user(), "user");
    EXPECT_EQ(both.password(), "pa:ss");
    const ShareUri onlyUser = parseShareUri("socks://user@h");
    EXPECT_EQ(onlyUser.user(), "user");
    EXPECT_EQ(onlyUser.password(), std::nullopt);
    const ShareUri none = parseShareUri("socks://h");
    EXPECT_EQ(none.user(), std::nullopt);
    // An escaped ":" belongs to the user name.
    const ShareUri escaped = parseShareUri("socks://a%3Ab:c%3Ad@h");
    EXPECT_EQ(escaped.user(), "a:b");
    EXPECT_EQ(escaped.password(), "c:d");

    for (const auto *ip : {"1.2.3.4", "0.0.0.0", "255.255.255.255", "::1", "fe80::1"})
        EXPECT_TRUE(looksLikeIp(ip)) << ip;
    for (const auto *name : {"1.2.3.256", "1.2.3", "1.2.3.4.5", "a.b.c.d", "example.com", "1..3.4"}) {
        EXPECT_FALSE(looksLikeIp(name)) << name;
    }
}

TEST(Query, KeysAndLookups) {
    const Query q = query("A=1&a=2&Flag&Empty=&&=x&list=a,%20b;;c&%20Sp%20=v&num=%2042%20&bad=4x");
    EXPECT_EQ(q["a"], "2");  // later value wins, keys case-insensitive
    EXPECT_TRUE(q.has("FLAG"));
    EXPECT_EQ(q["flag"], "");
    EXPECT_EQ(q["sp"], "v");  // keys decoded and trimmed
    EXPECT_FALSE(q.has(""));
    EXPECT_EQ(q.getAny({"empty", "missing", "A"}), "2");  // empty values never count
    EXPECT_EQ(q.getAny({"empty", "missing"}), std::nullopt);
    EXPECT_EQ(q.integer({"num"}), 42);
    EXPECT_EQ(q.integer({"bad"}), std::nullopt);
    EXPECT_EQ(q.list({"list"}), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(q.list({"empty"}).empty());
    EXPECT_TRUE(Query::parse("").values().empty());
}

TEST(Query, KeysOfEveryLengthAndScript) {
    const std::string longKey(70, 'k');
    const std::string otherLongKey(64, 'k');
    // "КЛЮЧ" is stored lower-cased ("ключ").
    const Query q = query("x=1&" + longKey + "=long&%D0%9A%D0%9B%D0%AE%D0%A7=cyr&Mixed_Case=m");
    EXPECT_EQ(q[longKey], "long");
    EXPECT_FALSE(q.has(otherLongKey));  // same length bucket, another key
    EXPECT_EQ(q["\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"], "cyr");
    EXPECT_EQ(q.getAny({"MIXED_case", "x"}), "m");
    EXPECT_FALSE(q.has("xx"));
    EXPECT_FALSE(q.has("y"));
}

TEST(Query, FlagLetsTheFirstPresentKeyDecide) {
    struct Case {
        const char *query;
        bool expected;
    };
    for (const Case &c : {Case{"a=0&b=1", false}, Case{"b=1&a=0", false}, Case{"a&b=0", true}, Case{"b=yes", true},
                          Case{"b=ON", true}, Case{"b=no", false}, Case{"c=1", false}, Case{"a=%20", true}}) {
        EXPECT_EQ(query(c.query).flag({"a", "b"}), c.expected) << c.query;
    }
    EXPECT_FALSE(isTruthy(std::nullopt));
    EXPECT_TRUE(isTruthy(std::string(" True ")));
}

TEST(Codec, DecodeComponent) {
    EXPECT_EQ(decodeComponent("a+b%20c"), "a b c");
    EXPECT_EQ(decodeComponent("%E2%9C%93"), "\xE2\x9C\x93");
    EXPECT_EQ(decodeComponent("100%+sure"), "100%+sure");  // malformed escape: unchanged, "+" kept
    EXPECT_EQ(decodeComponent("bad%FF+x"), "bad%FF+x");    // invalid UTF-8: unchanged
    EXPECT_EQ(decodeComponent("end%4"), "end%4");
}

TEST(Codec, Durations) {
    EXPECT_EQ(parseDuration(std::nullopt), std::nullopt);
    EXPECT_EQ(parseDuration(std::string("  ")), std::nullopt);
    const std::pair<const char *, const char *> ok[] = {{"5", "5s"},
                                                        {" 1.5 ", "1.5s"},
                                                        {"1.5H", "1.5h"},
                                                        {"300ms", "300ms"},
                                                        {"1h30m", "1h30m"},
                                                        {"0", "0s"},
                                                        {"-0", "-0"},
                                                        {"-2s", "-2s"},
                                                        {".5s", ".5s"},
                                                        {"5.s", "5.s"},
                                                        {"1\xC2\xB5s", "1\xC2\xB5s"},
                                                        {"2\xCE\xBCs", "2\xCE\xBCs"},
                                                        {"3US", "3us"},
                                                        {"1d", "1d"},
                                                        {"7ns", "7ns"}};
    for (const auto &[in, out] : ok) EXPECT_EQ(parseDuration(std::string(in)), out) << in;
    for (const char *bad : {"5 sec", "s", "1x", "1.2.3s", "-", ".s", "1h 30m", "+0s0", "10."}) {
        EXPECT_EQ(failureOf([&] { parseDuration(std::string(bad)); }),
                  std::string("Invalid duration \"") + bad + "\" (expected e.g. 10s, 1h, 500ms)")
            << bad;
    }
}

TEST(Codec, CompactDropsEmptyValuesAtEveryObjectLevel) {
    const Json in = Json::parse(R"({"a":null,"b":false,"c":"","d":0,"e":[],"f":{},"g":{"x":0,"y":{"z":""}},
        "h":[0,"",{}],"i":{"k":1,"n":null},"j":0.0,"t":true,"s":"v","n":7})");
    EXPECT_EQ(compact(in).dump(), canonical(R"({"h":[0,"",{}],"i":{"k":1},"j":0.0,"t":true,"s":"v","n":7})"));
}

TEST(Codec, SanitizeTag) {
    EXPECT_EQ(sanitizeTag("  a\t\"b\"\x01  c \xC2\xA0 d\x7F "), "ab c d");
    const std::string seventy(70, 'x');
    EXPECT_EQ(sanitizeTag(seventy), std::string(64, 'x'));
    // 63 units plus an emoji (two units) does not fit: the pair is left out whole.
    const std::string emoji = "\xF0\x9F\x98\x80";
    EXPECT_EQ(sanitizeTag(std::string(63, 'a') + emoji), std::string(63, 'a'));
    EXPECT_EQ(sanitizeTag(std::string(62, 'a') + emoji + "b"), std::string(62, 'a') + emoji);
    // 64 Cyrillic letters are 64 units (128 bytes).
    std::string cyrillic;
    for (int i = 0; i < 70; ++i) cyrillic += "\xD0\x96";
    EXPECT_EQ(sanitizeTag(cyrillic), cyrillic.substr(0, 128));
}

TEST(Codec, TagAllocator) {
    TagAllocator tags({"proxy", "direct"});
    EXPECT_EQ(tags.allocate(std::string("proxy"), "x"), "proxy-2");
    EXPECT_EQ(tags.allocate(std::string("A"), "x"), "A");
    EXPECT_EQ(tags.allocate(std::string(" A "), "x"), "A-2");
    EXPECT_EQ(tags.allocate(std::string("A"), "x"), "A-3");
    EXPECT_EQ(tags.allocate(std::string("A-2"), "x"), "A-2-2");
    EXPECT_EQ(tags.allocate(std::nullopt, "vless"), "vless");
    EXPECT_EQ(tags.allocate(std::string("\"\x01"), "vless"), "vless-2");
    EXPECT_EQ(tags.allocate(std::string("B-2"), "x"), "B-2");
    EXPECT_EQ(tags.allocate(std::string("B"), "x"), "B");
    EXPECT_EQ(tags.allocate(std::string("B"), "x"), "B-3");                      // B-2 was taken by name
    EXPECT_EQ(tags.allocate(std::nullopt, " raw fallback "), " raw fallback ");  // fallback not sanitised
}

TEST(Codec, TagAllocatorBeyondItsRoom) {
    TagAllocator tags({"proxy"});
    tags.reserve(2);
    // Thousands of tags, half of them repeats, past the room made for two.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "n" + std::to_string(i % 1500);
        EXPECT_EQ(tags.allocate(name, "x"), i < 1500 ? name : name + "-2");
    }
    EXPECT_EQ(tags.allocate(std::string("proxy"), "x"), "proxy-2");
    EXPECT_EQ(tags.allocate(std::nullopt, ""), "");  // an empty fallback is a tag like any other
    EXPECT_EQ(tags.allocate(std::nullopt, ""), "-2");
}

TEST(Codec, Base64) {
    EXPECT_EQ(decodeBase64("aGVsbG8gd29ybGQ="), "hello world");
    EXPECT_EQ(decodeBase64("aGVsbG8gd29ybGQ"), "hello world");
    EXPECT_EQ(decodeBase64(" aGVs\nbG8g\r\nd29y bGQ "), "hello world");
    EXPECT_EQ(decodeBase64("-_8"), std::nullopt);  // decodes, but to bytes that are no UTF-8
    EXPECT_EQ(decodeBase64Bytes("-_8"), std::string("\xFB\xFF", 2));
    EXPECT_EQ(decodeBase64("Pz8_"), "???");                      // URL-safe alphabet
    EXPECT_EQ(decodeBase64("aGVsbG8gd29ybGQ=="), std::nullopt);  // length remainder 1
    EXPECT_EQ(decodeBase64("aGVsb"), std::nullopt);
    EXPECT_EQ(decodeBase64(""), std::nullopt);
    EXPECT_EQ(decodeBase64("a=GVs"), std::nullopt);
    EXPECT_EQ(decodeBase64("not base64!"), std::nullopt);
    EXPECT_EQ(encodeBase64("hello world"), "aGVsbG8gd29ybGQ=");
    EXPECT_EQ(encodeBase64("ab"), "YWI=");
}

TEST(Codec, SplitMethodPassword) {
    EXPECT_EQ(splitMethodPassword("aes-128-gcm:pa:ss"), (std::pair<std::string, std::string>{"aes-128-gcm", "pa:ss"}));
    for (const char *bad : {":pw", "method:", "nocolon", ""}) {
        EXPECT_EQ(failureOf([&] { splitMethodPassword(bad); }), "Expected method:password in user info") << bad;
    }
}

TEST(Codec, ReadInteger) {
    EXPECT_EQ(readInteger("42"), 42);
    EXPECT_EQ(readInteger("-7"), -7);
    EXPECT_EQ(readInteger("+7"), 7);
    EXPECT_EQ(readInteger("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(readInteger("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(readInteger("9223372036854775808"), std::nullopt);
    EXPECT_EQ(readInteger("99999999999999999999999"), std::nullopt);
    for (const char *bad : {"", "-", " 1", "1 ", "0x10", "1.0"}) EXPECT_EQ(readInteger(bad), std::nullopt) << bad;
}

}  // namespace
