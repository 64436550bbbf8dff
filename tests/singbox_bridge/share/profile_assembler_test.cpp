/*
 * Calls the profile assembly helpers directly on hand-made outbound JSON, without any link
 * parsing. It pins the full layout of a one-outbound profile. It also checks which server names
 * get a direct DNS rule and which tags the "proxy" selector lists. The remaining tests cover the
 * two assembly failures, the completeness test for configs and the filter that keeps only proxy
 * outbounds.
 */
#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/profile_assembler.h"

using namespace share;
using namespace sharetest;

namespace {

TEST(ProfileAssembler, OneOutboundGivesTheWholeProfileInOrder) {
    // The server " h.test " keeps its spaces inside the outbound, but the DNS routing rule gets
    // the trimmed name "h.test".
    const Json profile = assembleProfile({Json::parse(R"({"type":"socks","tag":"S","server":" h.test "})")});
    // The whole profile is compared as serialized text, so any change to a value or key in any
    // section fails this test.
    EXPECT_EQ(profile.dump(), canonical(R"({
      "log":{"level":"info","timestamp":true},
      "dns":{"servers":[{"type":"local","tag":"dns-direct"},
                        {"type":"tls","tag":"dns-google","server":"8.8.8.8","server_port":853,"detour":"proxy"},
                        {"type":"https","tag":"dns-remote","server":"1.1.1.1","detour":"proxy"}],
             "rules":[{"query_type":["PTR","ANY"],"action":"reject"},
                      {"domain_suffix":".arpa","action":"reject"},
                      {"action":"route","domain":["h.test"],"server":"dns-direct"}],
             "final":"dns-google","strategy":"ipv4_only"},
      "inbounds":[{"type":"tun","tag":"tun-in","address":["172.19.0.1/30"],"mtu":1400,"auto_route":true,
                   "strict_route":true,
                   "platform":{"http_proxy":{"enabled":true,"server":"127.0.0.1","server_port":2080}}},
                  {"type":"mixed","tag":"mixed-in","listen":"127.0.0.1","listen_port":2080}],
      "outbounds":[{"type":"selector","tag":"proxy","outbounds":["S"],"interrupt_exist_connections":true},
                   {"type":"socks","tag":"S","server":" h.test "},
                   {"type":"direct","tag":"direct"}],
      "route":{"rules":[{"action":"sniff"},{"protocol":"dns","action":"hijack-dns"},
                        {"port":[53,853],"action":"hijack-dns"},{"ip_is_private":true,"outbound":"direct"}],
               "final":"proxy","auto_detect_interface":true,"default_domain_resolver":"dns-direct"}})"));
}

TEST(ProfileAssembler, HostNamesAndTags) {
    const std::vector<Json> outbounds = {Json::parse(R"({"tag":"a","server":"1.2.3.4"})"),
                                         Json::parse(R"({"tag":"b","server":"::1"})"),
                                         Json::parse(R"({"tag":"c","server":"1.2.3.256"})"),
                                         Json::parse(R"({"tag":"","server":"x.test"})"),
                                         Json::parse(R"({"tag":5,"server":"1.2.3.256"})"),
                                         Json::parse(R"({"tag":"d"})"),
                                         Json::parse(R"({"tag":"e","server":7})")};
    EXPECT_EQ(outboundHostnames(outbounds), (std::vector<std::string>{"1.2.3.256", "x.test", "7"}));
    const Json profile = assembleProfile(outbounds);
    // The empty tag and the numeric tag 5 are left out of the selector; outbounds without a server
    // ("d") are still listed.
    EXPECT_EQ(profile["outbounds"][0]["outbounds"].dump(), R"(["a","b","c","d","e"])");
    // 9 = the selector, all seven given outbounds, and "direct".
    EXPECT_EQ(profile["outbounds"].size(), 9u);  // untagged ones stay in the list

    const Json ipOnly = assembleProfile({Json::parse(R"({"tag":"a","server":"1.2.3.4"})")});
    // With only IP-literal servers there is no name to resolve, so only the two reject rules
    // remain and the direct-resolver rule is absent.
    EXPECT_EQ(ipOnly["dns"]["rules"].size(), 2u);
}

TEST(ProfileAssembler, Failures) {
    // An empty list fails outright.
    EXPECT_EQ(failureOf([] { assembleProfile({}); }), "No outbounds to assemble");
    // A list whose tags are all unusable (empty string, number) fails with its own message. One
    // usable tag is enough to avoid this, as HostNamesAndTags shows.
    EXPECT_EQ(failureOf([] {
                  assembleProfile({Json::parse(R"({"tag":""})"), Json::parse(R"({"tag":1})")});
              }),
              "Parsed outbounds are missing tags");
}

TEST(ProfileAssembler, CompletenessAndProxyExtraction) {
    // An empty outbounds array is not complete, even with a dns section.
    EXPECT_FALSE(isCompleteSingboxConfig(Json::parse(R"({"outbounds":[],"dns":{}})")));
    EXPECT_TRUE(isCompleteSingboxConfig(Json::parse(R"({"outbounds":[{}],"dns":{}})")));
    // A log section does not stand in for the dns section.
    EXPECT_FALSE(isCompleteSingboxConfig(Json::parse(R"({"outbounds":[{}],"log":{}})")));
    // An object in place of the outbounds array, paired with a route section, is not complete.
    EXPECT_FALSE(isCompleteSingboxConfig(Json::parse(R"({"outbounds":{},"route":{}})")));

    // Dropped: the non-object 1, the empty type, the entry with a tag but no type, and the dns,
    // selector, urltest, direct and block types. Kept: the vless outbound, and the wireguard one
    // even though it has no tag.
    const Json config = Json::parse(R"({"outbounds":[1,{"type":""},{"tag":"x"},{"type":"dns"},{"type":"selector"},
        {"type":"urltest"},{"type":"direct"},{"type":"block"},{"type":"vless","tag":"v"},{"type":"wireguard"}]})");
    std::string kept;
    for (const auto &o : extractProxyOutbounds(config)) kept += o.dump();
    EXPECT_EQ(kept, R"({"type":"vless","tag":"v"}{"type":"wireguard"})");
    // A non-array outbounds value gives an empty result rather than a failure.
    EXPECT_TRUE(extractProxyOutbounds(Json::parse(R"({"outbounds":{}})")).empty());
}

}  // namespace
