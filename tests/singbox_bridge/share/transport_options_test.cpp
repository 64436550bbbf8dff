/*
 * Tests the query-string builders behind share-link parsing. buildTransport maps the type, net or
 * transport key and its options to a sing-box transport object, or to none for plain TCP.
 * buildMultiplex, buildUdpOverTcp, parseExtraHeaders, applyDialerOptions and applyQuicOptions
 * cover the remaining keys. Every case parses its text with query() and checks the dumped JSON,
 * mostly against canonical() of the expected text, while failures are read as messages through
 * failureOf.
 */
#include <gtest/gtest.h>

#include "share_test_util.h"
#include "singbox_bridge/share/transport_options.h"

using namespace share;
using namespace sharetest;

namespace {

struct TransportCase {
    const char *name;
    // Raw query text, percent-escapes included, handed to query().
    const char *query;
    const char *expected;  // "null" for plain TCP
    // Expected isQuic flag; among the rows below only the quic one sets it.
    bool quic;
};

class BuildTransport : public ::testing::TestWithParam<TransportCase> {};

TEST_P(BuildTransport, GivesTheExpectedObject) {
    const TransportCase &c = GetParam();
    ShareParseWarnings warnings;
    const TransportBuild built = buildTransport("link", query(c.query), warnings);
    // An empty transport is compared as the literal null, so canonical("null") has to give back
    // "null" for the plain-TCP rows.
    EXPECT_EQ(built.transport ? built.transport->dump() : "null", canonical(c.expected));
    EXPECT_EQ(built.isQuic, c.quic);
    // No row may warn: even the row whose headers value is not JSON drops it silently.
    EXPECT_TRUE(warnings.empty());
}

// Type names are case-folded and aliased: websocket to ws, gun to grpc, h2 to http, http-upgrade
// to httpupgrade. A decoded ws path "/ws?ed=2048" splits into path "/ws" and max_early_data 2048
// with the default header name, but a separate ed key beats the path's ed (100 over 2048). JSON
// headers replace host, turn 5 into "5" and drop the empty name. A bare 15 gains the s unit. The
// h2 host list is split on commas and trimmed and its path loses ?ed, while httpupgrade keeps the
// host string whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildTransport,
    ::testing::Values(
        TransportCase{"None", "", "null", false}, TransportCase{"Tcp", "type=TCP", "null", false},
        TransportCase{"Raw", "net=raw", "null", false},
        TransportCase{"WsEarlyDataInPath", "type=websocket&path=%2Fws%3Fed%3D2048",
                      R"({"type":"ws","path":"/ws","max_early_data":2048,
                          "early_data_header_name":"Sec-WebSocket-Protocol"})",
                      false},
        TransportCase{"WsEdKeyWinsAndEh", "type=ws&path=/ws?ed=2048&ed=100&eh=X-Early",
                      R"({"type":"ws","path":"/ws","max_early_data":100,"early_data_header_name":"X-Early"})", false},
        // an early-data size of 0 vanishes in compaction, its header name stays
        TransportCase{"WsEmptyPathBeforeQuestion", "type=ws&path=%3Fed%3D0",
                      R"({"type":"ws","path":"/","early_data_header_name":"Sec-WebSocket-Protocol"})", false},
        TransportCase{"WsHostThenJsonHeaders",
                      "type=ws&host=h.test&headers=%7B%22Host%22%3A%22j.test%22%2C%22X-N%22%3A5%2C%22%22%3A1%7D",
                      R"({"type":"ws","headers":{"Host":"j.test","X-N":"5"}})", false},
        TransportCase{"WsHost", "type=ws&host=h.test&path=/p",
                      R"({"type":"ws","path":"/p","headers":{"Host":"h.test"}})", false},
        TransportCase{"GrpcBare", "type=grpc", R"({"type":"grpc"})", false},
        TransportCase{"Grpc", "type=gun&serviceName=svc&idle_timeout=15&ping-timeout=2s&permit_without_stream",
                      R"({"type":"grpc","service_name":"svc","idle_timeout":"15s","ping_timeout":"2s",
                          "permit_without_stream":true})",
                      false},
        TransportCase{"H2TwoHosts", "type=h2&host=a.test,%20b.test&path=/x?ed=5&method=PUT",
                      R"({"type":"http","host":["a.test","b.test"],"path":"/x","method":"PUT"})", false},
        TransportCase{"HttpUpgrade", "transport=http-upgrade&host=a.test,b.test&path=/u&header=%7B%22A%22%3A%22b%22%7D",
                      R"({"type":"httpupgrade","host":"a.test,b.test","path":"/u","headers":{"A":"b"}})", false},
        TransportCase{"Quic", "type=quic&path=/ignored", R"({"type":"quic"})", true},
        TransportCase{"HeadersNotJsonIgnored", "type=httpupgrade&headers=Host:x", R"({"type":"httpupgrade"})", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BuildTransportNotes, TcpHttpHeaderWarns) {
    ShareParseWarnings warnings;
    const TransportBuild built = buildTransport("the-link", query("type=tcp&headerType=HTTP"), warnings);
    // headerType=HTTP on TCP leaves the transport empty, falling back to raw TCP.
    EXPECT_FALSE(built.transport);
    ASSERT_EQ(warnings.size(), 1u);
    // toString appends the link in parentheses to the warning message.
    EXPECT_EQ(warnings[0].toString(),
              "TCP HTTP header obfuscation is not supported by sing-box; using raw TCP (the-link)");
}

TEST(BuildTransportOverrides, GivenValuesReplaceTheQuery) {
    ShareParseWarnings warnings;
    TransportOverrides overrides;
    overrides.network = "ws";
    // An empty override still counts as given: the query's /q is dropped and the result carries no
    // path.
    overrides.path = "";
    overrides.host = "json.test";
    // Network ws replaces the query's grpc, and host json.test replaces q.test.
    const TransportBuild built = buildTransport("l", query("type=grpc&path=/q&host=q.test"), warnings, overrides);
    EXPECT_EQ(built.transport->dump(), canonical(R"({"type":"ws","headers":{"Host":"json.test"}})"));
}

TEST(TransportFailures, Messages) {
    // Runs every builder on one query and failureOf yields the message of the failure that
    // escapes, so each query below is written to trip just one builder.
    const auto fails = [](const char *q) {
        return failureOf([&] {
            ShareParseWarnings warnings;
            buildTransport("l", query(q), warnings);
            buildMultiplex(query(q));
            buildUdpOverTcp(query(q));
            Json outbound = Json::object();
            applyDialerOptions(outbound, query(q));
            applyQuicOptions(outbound, query(q));
        });
    };
    EXPECT_EQ(fails("type=xhttp"), "Transport \"xhttp\" is not supported by sing-box");
    // The type is trimmed and lower-cased before lookup: the decoded " KCP" is reported as kcp.
    EXPECT_EQ(fails("type=%20KCP"), "Transport \"kcp\" is not supported by sing-box");
    EXPECT_EQ(fails("type=foo"), "Unknown transport \"foo\"");
    // The multiplex protocol is reported lower-cased, followed by the supported list.
    EXPECT_EQ(fails("mux&mux_protocol=Mplex"), "Unknown multiplex protocol \"mplex\" (supported: h2mux, smux, yamux)");
    EXPECT_EQ(fails("uot=1&uot_version=3"), "Unknown UDP-over-TCP version 3 (supported: 1, 2)");
    EXPECT_EQ(fails("connect_timeout=x"), "Invalid duration \"x\" (expected e.g. 10s, 1h, 500ms)");
    EXPECT_EQ(fails("keepalive=1y"), "Invalid duration \"1y\" (expected e.g. 10s, 1h, 500ms)");
    // ping_timeout is checked as a duration on the h2 transport too.
    EXPECT_EQ(fails("type=h2&ping_timeout=never"), "Invalid duration \"never\" (expected e.g. 10s, 1h, 500ms)");
}

TEST(Multiplex, Forms) {
    // No mux key, or mux=0, gives no multiplex object.
    EXPECT_FALSE(buildMultiplex(query("")));
    EXPECT_FALSE(buildMultiplex(query("mux=0")));
    // A bare mux key counts as on; these two rows compare against dump() directly, without
    // canonical().
    EXPECT_EQ(buildMultiplex(query("mux"))->dump(), R"({"enabled":true})");
    EXPECT_EQ(buildMultiplex(query("multiplex=on&mux_protocol=SMUX"))->dump(), R"({"enabled":true,"protocol":"smux"})");
    // Dash and underscore spellings are both read. mux-brutal alone enables the brutal block, and
    // brutal up 0 is left out while down 100 stays.
    EXPECT_EQ(buildMultiplex(query("mux=1&mux-brutal&mux_brutal_down=100&mux-padding&mux-max-streams=8"
                                   "&mux_min_streams=2&mux-max-connections=4&mux-brutal-up=0"))
                  ->dump(),
              canonical(R"({"enabled":true,"max_connections":4,"min_streams":2,"max_streams":8,"padding":true,
                            "brutal":{"enabled":true,"down_mbps":100}})"));
}

TEST(UdpOverTcp, Forms) {
    // uot=0 gives nothing; a bare uot=1 is plain true, and a version turns it into an object.
    EXPECT_FALSE(buildUdpOverTcp(query("uot=0")));
    EXPECT_EQ(buildUdpOverTcp(query("uot=1"))->dump(), "true");
    EXPECT_EQ(buildUdpOverTcp(query("udp-over-tcp&udp_over_tcp_version=2"))->dump(), R"({"enabled":true,"version":2})");
}

TEST(ExtraHeaders, OnlyJsonObjects) {
    // Only a JSON object counts: an absent key, an array or broken JSON gives none rather than an
    // error.
    EXPECT_FALSE(parseExtraHeaders(query("")));
    EXPECT_FALSE(parseExtraHeaders(query("headers=%5B1%5D")));
    EXPECT_FALSE(parseExtraHeaders(query("headers=%7Bbroken")));
    // Whitespace before the object is accepted.
    EXPECT_EQ(parseExtraHeaders(query("headers=%20%7B%7D"))->dump(), "{}");
    EXPECT_EQ(
        parseExtraHeaders(query("headers=%7B%22a%22%3Atrue%2C%22b%22%3A%5B1%2C%22x%22%5D%2C%22c%22%3Anull%7D"))->dump(),
        R"({"a":"true","b":"[1, x]","c":"null"})");
    // Nesting beyond the bound is treated as no JSON.
    EXPECT_FALSE(
        parseExtraHeaders(query("headers=%7B%22a%22%3A" + std::string(500, '[') + std::string(500, ']') + "%7D")));
}

TEST(ConnectionOptions, DialerAndQuicKeysAreAppended) {
    Json outbound = {{"type", "x"}};
    const Query q = query(
        "idle=30&keepalive=10s&recvwindow=0&recvWindowConn=5&disable-mtu-discovery"
        "&max_concurrent_streams=3&initial_packet_size=1200&tfo&mptcp=1&udp_fragment=0"
        "&connect-timeout=5");
    // QUIC keys are applied before dialer keys, and the expected object lists them in that order.
    applyQuicOptions(outbound, q);
    applyDialerOptions(outbound, q);
    // idle 30 gains the s unit; recvwindow=0 is written as connection_receive_window 0 while
    // recvWindowConn feeds stream_receive_window; udp_fragment=0 writes nothing.
    EXPECT_EQ(outbound.dump(),
              canonical(R"({"type":"x","idle_timeout":"30s","keep_alive_period":"10s","stream_receive_window":5,
                            "connection_receive_window":0,"disable_path_mtu_discovery":true,
                            "max_concurrent_streams":3,"initial_packet_size":1200,"tcp_fast_open":true,
                            "tcp_multi_path":true,"connect_timeout":"5s"})"));
    Json untouched = {{"type", "x"}};
    // A false flag such as tfo=0 writes no key rather than false.
    applyDialerOptions(untouched, query("tfo=0"));
    EXPECT_EQ(untouched.dump(), R"({"type":"x"})");
}

}  // namespace
