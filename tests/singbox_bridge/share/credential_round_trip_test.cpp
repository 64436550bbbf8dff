#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"

using namespace share;
using namespace sharetest;

namespace {

// What a web page's encodeURIComponent leaves as it is.
std::string encodeUriComponent(const std::string &text) {
    static const std::string unreserved = "-_.!~*'()";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (unreserved.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            static const char *hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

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
        const Json outbound = Json::parse(outboundOf("socks://h.test#" + encodeUriComponent(c.password)));
        EXPECT_EQ(outbound.value("tag", ""), sanitizeTag(c.password));
    }
}

}  // namespace
