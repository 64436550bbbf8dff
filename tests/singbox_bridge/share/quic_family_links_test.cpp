/*
 * Registers case tables for Hysteria2, Hysteria, TUIC and AnyTLS links with the shared
 * LinkOutbounds and LinkFailures tests. Those tests require the exact outbound with no warnings,
 * or the exact failure message. Two standalone tests follow: one pins how hopping-port lists
 * become "low:high" ranges, and one covers the single Hysteria case that warns but still parses.
 */
#include "link_cases.h"

namespace sharetest {

// Without a fragment the tag is "hy2"; the port defaults to 443. server_name is taken from the
// host only when the host is not an IP, so the IPv6 case has none. Keys are read in dash or
// underscore spelling, and obfs and bbr_profile values are lowercased. A bare "30" interval
// becomes "30s", and a zero receive window is kept as 0. "auth" supplies the password when there
// is no user info, and "security=none" leaves TLS enabled. An "mport" key replaces the authority's
// port list, and "obfs=none" drops obfs together with its password. With an authority list, the
// first entry's low end becomes server_port (20000 in the IPv6 case).
INSTANTIATE_TEST_SUITE_P(
    Hysteria2, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"PasswordAndHostOnly", "hy2://secret@h2.test",
                     R"({"type":"hysteria2","tag":"hy2","server":"h2.test","server_port":443,"password":"secret",
                         "tls":{"enabled":true,"server_name":"h2.test"}})"},
        OutboundCase{"SalamanderPortsAndZeroWindow",
                     "hysteria2://pw@1.2.3.4:443?obfs=Salamander&obfs-password=op&mport=20000-30000,%20443"
                     "&hop-interval=30&hop_interval_max=2m&up=50&down=100&sni=s.test&insecure=1&recvwindow=0"
                     "&bbr_profile=Aggressive&alpn=h3&disable_chrome_parrot#H",
                     R"({"type":"hysteria2","tag":"H","server":"1.2.3.4","server_port":443,
                         "server_ports":["20000:30000","443:443"],"hop_interval":"30s","hop_interval_max":"2m",
                         "up_mbps":50,"down_mbps":100,"obfs":{"type":"salamander","password":"op"},"password":"pw",
                         "tls":{"enabled":true,"server_name":"s.test","insecure":true,"alpn":["h3"]},
                         "bbr_profile":"aggressive","disable_chrome_parrot":true,"connection_receive_window":0})"},
        OutboundCase{"GeckoAuthFromQueryAndSecurityNone",
                     "hy2://h2.test?auth=a&obfs=GECKO&obfs_password=g&obfs-min-packet-size=100&max_packet_size=1200"
                     "&security=none&ports=1000-2000/3000",
                     R"({"type":"hysteria2","tag":"hy2","server":"h2.test","server_port":443,
                         "server_ports":["1000:2000","3000:3000"],
                         "obfs":{"type":"gecko","password":"g","min_packet_size":100,"max_packet_size":1200},
                         "password":"a","tls":{"enabled":true,"server_name":"h2.test"}})"},
        // The protocol's own URI form lists hopping ports in the authority.
        OutboundCase{"PortListInAuthority", "hysteria2://pw@h2.test:8443,20000-30000#L",
                     R"({"type":"hysteria2","tag":"L","server":"h2.test","server_port":8443,
                         "server_ports":["8443:8443","20000:30000"],"password":"pw",
                         "tls":{"enabled":true,"server_name":"h2.test"}})"},
        OutboundCase{"RangeFirstInIpv6Authority", "hy2://pw@[2001:db8::2]:20000-30000,443",
                     R"({"type":"hysteria2","tag":"hy2","server":"2001:db8::2","server_port":20000,
                         "server_ports":["20000:30000","443:443"],"password":"pw","tls":{"enabled":true}})"},
        OutboundCase{"MportBeforeAuthorityList", "hy2://pw@h2.test:443,5000-6000?mport=7000-8000",
                     R"({"type":"hysteria2","tag":"hy2","server":"h2.test","server_port":443,
                         "server_ports":["7000:8000"],"password":"pw",
                         "tls":{"enabled":true,"server_name":"h2.test"}})"},
        OutboundCase{"ObfsNoneAndNoPassword", "hy2://h2.test?obfs=none&obfs-password=x",
                     R"({"type":"hysteria2","tag":"hy2","server":"h2.test","server_port":443,
                         "tls":{"enabled":true,"server_name":"h2.test"}})"}),
    caseName);

// "peer" becomes server_name, upmbps and downmbps become up_mbps and down_mbps, and obfs stays a
// plain string. "auth" (or the user info, under the "hy" alias) becomes auth_str. "keepalive=0"
// becomes "0s", recv_window_conn maps to stream_receive_window, and the bare "mptcp" key sets
// tcp_multi_path. "protocol=UDP" must not warn, since LinkOutbounds requires an empty warning
// list.
INSTANTIATE_TEST_SUITE_P(
    Hysteria, LinkOutbounds,
    ::testing::Values(OutboundCase{"QueryAuthPeerAndQuicOptions",
                                   "hysteria://h.test:36712?auth=tok&peer=p.test&upmbps=10&downmbps=50&obfs=xplus"
                                   "&mport=1-5&idle=30s&keepalive=0&recv_window_conn=0&max_concurrent_streams=0&mptcp",
                                   R"({"type":"hysteria","tag":"hysteria","server":"h.test","server_port":36712,
                         "server_ports":["1:5"],"up_mbps":10,"down_mbps":50,"obfs":"xplus","auth_str":"tok",
                         "tls":{"enabled":true,"server_name":"p.test"},"idle_timeout":"30s",
                         "keep_alive_period":"0s","stream_receive_window":0,"max_concurrent_streams":0,
                         "tcp_multi_path":true})"},
                      OutboundCase{
                          "HyAliasUserInfoAndUdp", "hy://tok@h.test?protocol=UDP&hop-interval=10s#Old",
                          R"({"type":"hysteria","tag":"Old","server":"h.test","server_port":443,"hop_interval":"10s",
                         "auth_str":"tok","tls":{"enabled":true,"server_name":"h.test"}})"}),
    caseName);

// Congestion values NewReno and New-Reno, under either key name, both map to "new_reno", and relay
// modes are lowercased. Both "zero_rtt_handshake=1" and the bare "reduce_rtt" key turn on
// zero_rtt_handshake. recvwindow and disable_mtu_discovery are renamed. An empty password after
// the colon is left out, and the user info is split at its first colon, so "id:a:b" gives password
// "a:b".
INSTANTIATE_TEST_SUITE_P(
    Tuic, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"EveryKey",
                     "tuic://uuid-1:pw@t.test:8443?congestion_control=NewReno&udp_relay_mode=QUIC"
                     "&zero_rtt_handshake=1&heartbeat=10s&alpn=h3&recvwindow=1000&disable_mtu_discovery#T",
                     R"({"type":"tuic","tag":"T","server":"t.test","server_port":8443,"uuid":"uuid-1","password":"pw",
                         "congestion_control":"new_reno","udp_relay_mode":"quic","zero_rtt_handshake":true,
                         "heartbeat":"10s","tls":{"enabled":true,"server_name":"t.test","alpn":["h3"]},
                         "connection_receive_window":1000,"disable_path_mtu_discovery":true})"},
        OutboundCase{"NoRelayModeEmptyPassword", "tuic://uuid-1:@1.2.3.4?cc=New-Reno&udp-over-stream&reduce_rtt",
                     R"({"type":"tuic","tag":"tuic","server":"1.2.3.4","server_port":443,"uuid":"uuid-1",
                         "congestion_control":"new_reno","udp_over_stream":true,"zero_rtt_handshake":true,
                         "tls":{"enabled":true}})"},
        OutboundCase{"PasswordKeepsLaterColons", "tuic://id:a:b@t.test?udp-relay-mode=Native&security=none",
                     R"({"type":"tuic","tag":"tuic","server":"t.test","server_port":443,"uuid":"id","password":"a:b",
                         "udp_relay_mode":"native","tls":{"enabled":true,"server_name":"t.test"}})"}),
    caseName);

// Interval values get a unit or are lowercased ("30" to "30s", "1M" to "1m"). min_idle_session,
// recvwindow and idle do not appear in the output. "fp" becomes a uTLS fingerprint, "auth"
// supplies the password, and "sni" overrides the host as server_name.
INSTANTIATE_TEST_SUITE_P(
    AnyTls, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"EveryKeyAndNoQuicOptions",
                     "anytls://pw@a.test?idle_session_check_interval=30&idle_session_timeout=1M&min_idle_session=0"
                     "&client_metadata=m&recvwindow=5&idle=9s&fp=chrome#A",
                     R"({"type":"anytls","tag":"A","server":"a.test","server_port":443,"password":"pw",
                         "idle_session_check_interval":"30s","idle_session_timeout":"1m","client_metadata":"m",
                         "tls":{"enabled":true,"server_name":"a.test","utls":{"enabled":true,"fingerprint":"chrome"}}})"},
        OutboundCase{"PasswordFromQuery", "anytls://a.test:8443?auth=q&sni=s.test",
                     R"({"type":"anytls","tag":"anytls","server":"a.test","server_port":8443,"password":"q",
                         "tls":{"enabled":true,"server_name":"s.test"}})"}),
    caseName);

// Unknown obfs is reported lowercased ("foo"), while bbr_profile, congestion and relay mode keep
// the spelling given ("Fast", "Vegas", "Tcp"). A bad port in an authority list reports the whole
// link. A TUIC user info without a colon is taken as a v4 token and refused. Percent escapes are
// decoded before a duration is checked, so "5%20sec" is reported as "5 sec".
INSTANTIATE_TEST_SUITE_P(
    QuicFamily, LinkFailures,
    ::testing::Values(
        FailureCase{"Hy2UnknownObfs", "hy2://p@h.test?obfs=Foo",
                    "Unknown Hysteria2 obfs \"foo\" (supported: salamander, gecko)"},
        FailureCase{"Hy2GeckoWithoutPassword", "hy2://p@h.test?obfs=gecko", "Hysteria2 obfs requires obfs-password"},
        FailureCase{"Hy2BbrProfile", "hy2://p@h.test?bbr-profile=Fast",
                    "Unknown Hysteria2 bbr_profile \"Fast\" (supported: standard, conservative, aggressive)"},
        FailureCase{"Hy2PortListOutOfRange", "hy2://p@h.test:443,60000-70000",
                    "Invalid port in hy2://p@h.test:443,60000-70000"},
        FailureCase{"Hy2HopInterval", "hy2://p@h.test?hop-interval=soon",
                    "Invalid duration \"soon\" (expected e.g. 10s, 1h, 500ms)"},
        FailureCase{"HysteriaIdle", "hysteria://h.test?idle=forever",
                    "Invalid duration \"forever\" (expected e.g. 10s, 1h, 500ms)"},
        FailureCase{"TuicWithoutUserInfo", "tuic://t.test", "TUIC UUID and password are required"},
        FailureCase{"TuicV4Token", "tuic://token@t.test",
                    "TUIC v4 token URIs are not supported; sing-box requires TUIC v5 (uuid:password)"},
        FailureCase{"TuicEmptyUuid", "tuic://:pw@t.test", "TUIC UUID is required"},
        FailureCase{"TuicCongestion", "tuic://u:p@t.test?cc=Vegas",
                    "Unknown TUIC congestion_control \"Vegas\" (supported: cubic, new_reno, bbr)"},
        FailureCase{"TuicRelayMode", "tuic://u:p@t.test?udp_relay_mode=Tcp",
                    "Unknown TUIC udp_relay_mode \"Tcp\" (supported: native, quic)"},
        FailureCase{"AnyTlsWithoutPassword", "anytls://a.test?password=", "AnyTLS password is required"},
        FailureCase{"AnyTlsFingerprint", "anytls://p@a.test?fp=mosaic",
                    "Unknown uTLS fingerprint \"mosaic\". Supported: chrome, firefox, edge, safari, 360, qq, ios, "
                    "android, random, randomized, chrome_psk, chrome_psk_shuffle, chrome_padding_psk_shuffle, "
                    "chrome_pq, chrome_pq_psk"},
        FailureCase{"AnyTlsIdleTimeout", "anytls://p@a.test?idle_session_timeout=5%20sec",
                    "Invalid duration \"5 sec\" (expected e.g. 10s, 1h, 500ms)"}),
    failureName);

// The engine reads every entry of "server_ports" as "low:high" and refuses the
// whole profile over one without the colon: a single port is written as a
// range of one, in the list's order, from "mport" and from the authority.
TEST(HysteriaPortLists, ASinglePortIsARangeOfOneAndTheOrderIsKept) {
    // The link and the expected "server_ports" array as JSON text.
    struct Case {
        const char *link;
        const char *ports;
    };
    // Covers comma and slash separators, ranges written with "-" or ":", spaces around entries,
    // the "ports" and "server_ports" key names, and authority lists behind a bracketed IPv6 host.
    // Both Hysteria and Hysteria2 schemes are included.
    const Case cases[] = {
        {"hysteria2://pw@h2.test?mport=443", R"(["443:443"])"},
        {"hy2://pw@h2.test?mport=443,20000-30000,8443", R"(["443:443","20000:30000","8443:8443"])"},
        {"hy2://pw@h2.test?mport=20000:30000/443", R"(["20000:30000","443:443"])"},
        {"hy2://pw@h2.test?server_ports=%20443%20,1000-2000", R"(["443:443","1000:2000"])"},
        {"hysteria2://pw@h2.test:443,20000-30000", R"(["443:443","20000:30000"])"},
        {"hy2://pw@h2.test:20000-30000,443,8443", R"(["20000:30000","443:443","8443:8443"])"},
        {"hy2://pw@[2001:db8::2]:443,1000-2000", R"(["443:443","1000:2000"])"},
        {"hysteria://h.test?auth=a&mport=443", R"(["443:443"])"},
        {"hysteria://h.test?auth=a&mport=443,20000-30000", R"(["443:443","20000:30000"])"},
        {"hy://h.test?auth=a&ports=20000-30000/443", R"(["20000:30000","443:443"])"},
    };
    for (const Case &c : cases) {
        // outboundOf returns serialized text, so it is parsed again here to read a single key.
        const Json outbound = Json::parse(outboundOf(c.link));
        // A missing "server_ports" reads as null and fails the comparison instead of throwing.
        EXPECT_EQ(outbound.value("server_ports", Json()).dump(), canonical(c.ports)) << c.link;
    }
}

// "faketcp" gives exactly one warning yet yields the same outbound as with no protocol at all; the
// warning also carries the link it came from.
TEST(HysteriaLinkNotes, OtherProtocolWarnsAndStillParses) {
    ShareParseWarnings warnings;
    const std::string link = "hysteria://tok@h.test?protocol=faketcp";
    EXPECT_EQ(outboundOf(link, &warnings),
              canonical(R"({"type":"hysteria","tag":"hysteria","server":"h.test","server_port":443,"auth_str":"tok",
                            "tls":{"enabled":true,"server_name":"h.test"}})"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "Hysteria protocol \"faketcp\" is not supported by sing-box; using QUIC");
    EXPECT_EQ(warnings[0].link, link);
}

}  // namespace sharetest
