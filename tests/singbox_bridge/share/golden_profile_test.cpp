/*
 * Checks that whole imports produce exactly the profile text stored in the fixture directory, and
 * can rewrite those fixtures on request. Every input is read whole with readFile and turned into
 * text by profileText: the parsed config dumped with two-space indentation plus a trailing
 * newline. compareWithGolden then either rewrites the expected file or compares against it. The
 * Base64 subscription test compares directly against the mixed-links expected file, so that file
 * must be current before that test can pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "share_test_util.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parser.h"

using namespace share;

namespace {

// Reads in binary mode so line endings reach the comparison unchanged. A file that cannot be
// opened yields no text rather than an error, and compareWithGolden guards against that.
std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The profile text as the daemon receives it (two-space indentation).
std::string profileText(const std::string &input) { return ShareParser::parse(input).config.dump(2) + "\n"; }

// SHARE_GOLDEN_DIR must expand to a string naming the one directory that holds both the inputs and
// the expected files.
const std::string kDir = SHARE_GOLDEN_DIR;

// Set SHARE_GOLDEN_UPDATE=1 to rewrite the expected file after an intended change.
void compareWithGolden(const std::string &actual, const std::string &expectedFile) {
    // Only the variable's presence is tested, so any value, even "0", turns on rewrite mode.
    if (std::getenv("SHARE_GOLDEN_UPDATE")) {
        std::ofstream(kDir + "/" + expectedFile, std::ios::binary) << actual;
        // GTEST_SKIP returns from this function, so the file just written is never compared
        // against itself.
        GTEST_SKIP() << "rewrote " << expectedFile;
    }
    const std::string expected = readFile(kDir + "/" + expectedFile);
    // An empty expected file means a missing or unreadable fixture; asserting here stops a
    // comparison against empty text.
    ASSERT_FALSE(expected.empty()) << expectedFile;
    EXPECT_EQ(actual, expected);
}

TEST(GoldenProfile, MixedLinks) {
    compareWithGolden(profileText(readFile(kDir + "/mixed_links.txt")), "mixed_links.expected.json");
}

// Does not go through compareWithGolden, so rewrite mode neither skips this test nor rewrites
// anything for it.
TEST(GoldenProfile, SameLinksAsBase64Subscription) {
    const std::string links = readFile(kDir + "/mixed_links.txt");
    EXPECT_EQ(profileText(encodeBase64(links)), readFile(kDir + "/mixed_links.expected.json"));
}

// One link of every scheme; the refused ones (ssr, wg, wireguard) drop out.
TEST(GoldenProfile, EveryScheme) {
    compareWithGolden(profileText(readFile(kDir + "/every_scheme.txt")), "every_scheme.expected.json");
}

// The selector must list every outbound except itself and "direct", in input order. Repeated names
// get "-2", and a link without a name takes a scheme word such as "hy2" or "socks".
TEST(GoldenProfile, EverySchemeSelectorListsAllTagsInInputOrder) {
    const share::Json config = ShareParser::parse(readFile(kDir + "/every_scheme.txt")).config;
    share::Json tags = share::Json::array();
    for (const auto &outbound : config["outbounds"]) {
        if (outbound["type"] != "selector" && outbound["type"] != "direct") tags.push_back(outbound["tag"]);
    }
    EXPECT_EQ(config["outbounds"][0]["outbounds"], tags);
    EXPECT_EQ(tags.dump(), share::Json::parse(R"(["\ud83c\udde9\ud83c\uddea VLESS Reality","VLESS gRPC","VMess JSON",
        "VMess URI","Trojan","Trojan-2","Hysteria2","hy2","Hysteria","hysteria","TUIC","AnyTLS","Shadowsocks","SOCKS",
        "socks","SOCKS-2","HTTP","HTTPS","SSH","Snell","Naive","Naive-2"])")
                               .dump());
}

TEST(GoldenProfile, OutboundArray) {
    compareWithGolden(profileText(readFile(kDir + "/outbound_array.json")), "outbound_array.expected.json");
}

}  // namespace
