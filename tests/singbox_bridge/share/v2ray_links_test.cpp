/*
 * Tests the conversion of vless, trojan and vmess share links, the vmess form including a base64
 * JSON payload, into sing-box outbound JSON. Rows are fed to the LinkOutbounds and LinkFailures
 * suites from link_cases.h, named by caseName and failureName. An outbound row pairs a link with
 * its expected outbound, and a failure row pairs one with the exact error text. The last test
 * checks that warnings let parsing go on and keep the link apart from the message.
 */
#include "link_cases.h"
#include "singbox_bridge/share/share_codec.h"

namespace sharetest {

namespace {

// Full-length UUID for the Reality row; the other rows use short ids such as u, which come through
// unchanged.
const std::string kUuid = "11111111-2222-3333-4444-555555555555";

// Builds the JSON form of a vmess link: only the payload is base64-encoded through
// share::encodeBase64, and the fragment is appended as is, outside it, so a #name survives to
// become the tag.
std::string vmessJsonLink(const std::string &payload, const std::string &fragment = "") {
    return "vmess://" + share::encodeBase64(payload) + fragment;
}

}  // namespace

// Without a fragment the tag is the scheme name and the port defaults to 443; a fragment is
// percent-decoded into the tag. fp is lower-cased, and a Reality link without sni or fp takes the
// host as server_name and chrome as fingerprint. flow=none leaves flow out, but
// packetEncoding=none writes an empty packet_encoding. type=quic forces TLS despite security=none.
// With ws and tls, the host key gives the server_name over the server address. The UUID comes from
// userinfo first and from the id or uuid key only without it, and the scheme is matched
// case-insensitively.
INSTANTIATE_TEST_SUITE_P(
    Vless, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"Reality",
                     "vless://" + kUuid +
                         "@vless.test:8443?security=reality&pbk=PUBKEY&sid=6ba8&fp=FireFox"
                         "&flow=xtls-rprx-vision&sni=www.cover.test&type=tcp#Main%20node",
                     R"({"type":"vless","tag":"Main node","server":"vless.test","server_port":8443,
                         "uuid":"11111111-2222-3333-4444-555555555555","flow":"xtls-rprx-vision",
                         "tls":{"enabled":true,"server_name":"www.cover.test",
                                "utls":{"enabled":true,"fingerprint":"firefox"},
                                "reality":{"enabled":true,"public_key":"PUBKEY","short_id":"6ba8"}}})"},
        OutboundCase{"RealityServerNameFromHost", "vless://u@r.test?security=reality&pbk=K",
                     R"({"type":"vless","tag":"vless","server":"r.test","server_port":443,"uuid":"u",
                         "tls":{"enabled":true,"server_name":"r.test","utls":{"enabled":true,"fingerprint":"chrome"},
                                "reality":{"enabled":true,"public_key":"K"}}})"},
        OutboundCase{"PlainIpNoTls", "vless://u@10.0.0.1",
                     R"({"type":"vless","tag":"vless","server":"10.0.0.1","server_port":443,"uuid":"u"})"},
        OutboundCase{"FlowNoneAndPacketEncodingNone", "vless://u@h.test:1?flow=none&packetEncoding=none",
                     R"({"type":"vless","tag":"vless","server":"h.test","server_port":1,"uuid":"u",
                         "packet_encoding":""})"},
        OutboundCase{"PacketEncodingLowerCased", "vless://u@h.test?packet_encoding=XUDP",
                     R"({"type":"vless","tag":"vless","server":"h.test","server_port":443,"uuid":"u",
                         "packet_encoding":"xudp"})"},
        OutboundCase{"QuicForcesTls", "vless://u@q.test?type=quic&security=none",
                     R"({"type":"vless","tag":"vless","server":"q.test","server_port":443,"uuid":"u",
                         "tls":{"enabled":true,"server_name":"q.test"},"transport":{"type":"quic"}})"},
        OutboundCase{"WebSocketEarlyDataAndHostAsServerName",
                     "vless://u@1.2.3.4:80?type=ws&host=cdn.test&path=%2Fws%3Fed%3D2048&security=tls",
                     R"({"type":"vless","tag":"vless","server":"1.2.3.4","server_port":80,"uuid":"u",
                         "tls":{"enabled":true,"server_name":"cdn.test"},
                         "transport":{"type":"ws","path":"/ws","headers":{"Host":"cdn.test"},"max_early_data":2048,
                                      "early_data_header_name":"Sec-WebSocket-Protocol"}})"},
        OutboundCase{"GrpcMultiplexAndDialer",
                     "vless://u@h.test?type=grpc&serviceName=svc&mux=1&mux_protocol=SMUX&tfo=1&connect_timeout=5",
                     R"({"type":"vless","tag":"vless","server":"h.test","server_port":443,"uuid":"u",
                         "transport":{"type":"grpc","service_name":"svc"},
                         "multiplex":{"enabled":true,"protocol":"smux"},"tcp_fast_open":true,"connect_timeout":"5s"})"},
        OutboundCase{"UuidFromQueryWithoutUserInfo", "VLESS://h.test?id=q-id",
                     R"({"type":"vless","tag":"vless","server":"h.test","server_port":443,"uuid":"q-id"})"},
        OutboundCase{"UserInfoBeforeQuery", "vless://link-id@h.test?uuid=q-id",
                     R"({"type":"vless","tag":"vless","server":"h.test","server_port":443,"uuid":"link-id"})"}),
    caseName);

// TLS is on by default for trojan, and security=none turns it off. Userinfo is percent-decoded,
// pass%40word giving pass@word, and the trojan-go scheme maps to the same trojan outbound, with
// the ws host used as server_name. Unlike vless, a password key in the query beats the userinfo,
// and packetEncoding writes nothing for trojan.
INSTANTIATE_TEST_SUITE_P(
    Trojan, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"TlsByDefault", "trojan://pass%40word@t.test:443#T",
                     R"({"type":"trojan","tag":"T","server":"t.test","server_port":443,"password":"pass@word",
                         "tls":{"enabled":true,"server_name":"t.test"}})"},
        OutboundCase{"SecurityNone", "trojan://pw@t.test?security=none",
                     R"({"type":"trojan","tag":"trojan","server":"t.test","server_port":443,"password":"pw"})"},
        OutboundCase{"TrojanGoWebSocket", "trojan-go://pw@t.test:8443?type=ws&path=%2Fgo&host=cdn.test",
                     R"({"type":"trojan","tag":"trojan","server":"t.test","server_port":8443,"password":"pw",
                         "tls":{"enabled":true,"server_name":"cdn.test"},
                         "transport":{"type":"ws","path":"/go","headers":{"Host":"cdn.test"}}})"},
        OutboundCase{"QueryPasswordBeforeUserInfo", "trojan://user@t.test?password=qpw&packetEncoding=xudp",
                     R"({"type":"trojan","tag":"trojan","server":"t.test","server_port":443,"password":"qpw",
                         "tls":{"enabled":true,"server_name":"t.test"}})"}),
    caseName);

// Security is auto unless given; alterId=0 is left out while aid=4 is kept. The encryption value
// is lower-cased, with CHACHA20-IETF-POLY1305 mapped to chacha20-poly1305, and scy is read as a
// security key too. packetEncoding is lower-cased, and none omits the key where vless writes an
// empty string. type=h2 becomes http with the comma list split into hosts.
INSTANTIATE_TEST_SUITE_P(
    VmessUri, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"DefaultsAndH2Hosts", "vmess://uid@v.test:10086?alterId=0&type=h2&host=a.test,b.test&path=/h2",
                     R"({"type":"vmess","tag":"vmess","server":"v.test","server_port":10086,"uuid":"uid",
                         "security":"auto","transport":{"type":"http","host":["a.test","b.test"],"path":"/h2"}})"},
        OutboundCase{"SecurityAlterIdPacketEncodingTls",
                     "vmess://uid@v.test?encryption=CHACHA20-IETF-POLY1305&aid=4&packetEncoding=PacketAddr"
                     "&security=tls",
                     R"({"type":"vmess","tag":"vmess","server":"v.test","server_port":443,"uuid":"uid",
                         "security":"chacha20-poly1305","alter_id":4,"tls":{"enabled":true,"server_name":"v.test"},
                         "packet_encoding":"packetaddr"})"},
        OutboundCase{"PacketEncodingNoneLeavesKeyOut", "vmess://uid@v.test?scy=zero&packetEncoding=none",
                     R"({"type":"vmess","tag":"vmess","server":"v.test","server_port":443,"uuid":"uid",
                         "security":"zero"})"}),
    caseName);

// ps names the tag, but a fragment after the payload wins over it. port may be a number or a
// numeric string. With tls set and sni empty, host becomes server_name; with host empty too, no
// server_name is written, not even from add. Without net, the network is read from type. tls
// reality reads pbk, sid, fp and sni; mux true becomes an enabled multiplex, globalPadding becomes
// global_padding, and authenticatedLength false writes nothing. For grpc, path names the service
// unless serviceName is present. An empty tls key ends the security lookup, so the later security
// key adds no reality block. The last row uses the URL-safe alphabet without padding.
INSTANTIATE_TEST_SUITE_P(
    VmessJson, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"WebSocketTlsNameFromPs",
                     vmessJsonLink(R"({"v":"2","ps":"JSON node","add":"vm.test","port":"443","id":"uuid-1",
                                      "aid":"0","scy":"auto","net":"ws","type":"none","host":"cdn.test",
                                      "path":"/ray","tls":"tls","sni":""})"),
                     R"({"type":"vmess","tag":"JSON node","server":"vm.test","server_port":443,"uuid":"uuid-1",
                         "security":"auto","tls":{"enabled":true,"server_name":"cdn.test"},
                         "transport":{"type":"ws","path":"/ray","headers":{"Host":"cdn.test"}}})"},
        OutboundCase{"NetworkOnlyInTypeAndFragmentName",
                     vmessJsonLink(R"({"add":"1.2.3.4","port":8080,"id":"x","type":"ws","path":"/p","ps":"PS"})",
                                   "#Frag%20name"),
                     R"({"type":"vmess","tag":"Frag name","server":"1.2.3.4","server_port":8080,"uuid":"x",
                         "security":"auto","transport":{"type":"ws","path":"/p"}})"},
        OutboundCase{"GrpcRealityAndFlags",
                     vmessJsonLink(R"({"add":"g.test","port":443,"id":"x","aid":2,"scy":"aes-128-gcm","net":"grpc",
                                      "serviceName":"g","tls":"reality","pbk":"PK","sid":"01","fp":"safari",
                                      "sni":"cover.test","packetEncoding":"xudp","mux":true,"globalPadding":true,
                                      "authenticatedLength":false})"),
                     R"({"type":"vmess","tag":"vmess","server":"g.test","server_port":443,"uuid":"x",
                         "security":"aes-128-gcm","alter_id":2,
                         "tls":{"enabled":true,"server_name":"cover.test",
                                "utls":{"enabled":true,"fingerprint":"safari"},
                                "reality":{"enabled":true,"public_key":"PK","short_id":"01"}},
                         "transport":{"type":"grpc","service_name":"g"},"packet_encoding":"xudp",
                         "global_padding":true,"multiplex":{"enabled":true}})"},
        // The widespread form names the gRPC service in "path"; "serviceName" still wins.
        OutboundCase{"GrpcServiceNameFromPath",
                     vmessJsonLink(R"({"v":"2","ps":"gRPC","add":"g.test","port":"443","id":"x","aid":"0",
                                      "net":"grpc","type":"gun","host":"","path":"tunnel","tls":"tls"})"),
                     R"({"type":"vmess","tag":"gRPC","server":"g.test","server_port":443,"uuid":"x",
                         "security":"auto","tls":{"enabled":true},
                         "transport":{"type":"grpc","service_name":"tunnel"}})"},
        OutboundCase{"GrpcServiceNameFieldBeforePath",
                     vmessJsonLink(R"({"add":"g.test","port":443,"id":"x","net":"grpc","serviceName":"svc",
                                      "path":"other"})"),
                     R"({"type":"vmess","tag":"vmess","server":"g.test","server_port":443,"uuid":"x",
                         "security":"auto","transport":{"type":"grpc","service_name":"svc"}})"},
        OutboundCase{"EmptyTlsFieldStopsTheSecurityRow",
                     vmessJsonLink(R"({"add":"e.test","port":1,"id":"x","scy":"auto","tls":"",
                                      "security":"reality","net":"tcp","path":"/ignored"})"),
                     R"({"type":"vmess","tag":"vmess","server":"e.test","server_port":1,"uuid":"x",
                         "security":"auto","tls":{"enabled":true}})"},
        OutboundCase{
            "UrlSafeBase64WithoutPadding",
            "vmess://eyJhZGQiOiJ1LnRlc3QiLCJwb3J0Ijo0NDMsImlkIjoiPz4-In0",  // {"add":"u.test","port":443,"id":"?>>"}
            R"({"type":"vmess","tag":"vmess","server":"u.test","server_port":443,"uuid":"?>>",
                         "security":"auto"})"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    V2ray, LinkFailures,
    ::testing::Values(
        FailureCase{"VlessWithoutUuid", "vless://h.test", "vless UUID/password is required"},
        FailureCase{"VlessEmptyUserInfo", "vless://@h.test?uuid=x", "vless UUID/password is required"},
        FailureCase{"TrojanWithoutPassword", "trojan-go://t.test", "trojan UUID/password is required"},
        FailureCase{"VmessUriWithoutUuid", "vmess://v.test:443", "vmess UUID/password is required"},
        FailureCase{"BareVmessWord", "VMESS", "Not a share URI: VMESS"},
        FailureCase{"VmessBase64NotJsonIsUriForm", "vmess://dXVpZA", "vmess UUID/password is required"},
        FailureCase{"VmessSecurity", "vmess://u@v.test?encryption=RC4",
                    "Unknown VMess security \"RC4\" (supported: auto, none, zero, aes-128-cfb, aes-128-gcm, "
                    "chacha20-poly1305)"},
        FailureCase{"VmessPacketEncoding", "vmess://u@v.test?packetEncoding=Foo",
                    "Unknown VMess packet_encoding \"Foo\" (supported: packetaddr, xudp)"},
        FailureCase{"VlessPacketEncoding", "vless://u@h.test?packetEncoding=Foo",
                    "Unknown VLESS packet_encoding \"Foo\" (supported: packetaddr, xudp, none)"},
        FailureCase{"RealityWithoutKey",
                    "vless://u@h.test?security=reality&pbk=", "Reality TLS requires public key (pbk)"},
        FailureCase{"UnsupportedTransport", "vless://u@h.test?type=xhttp",
                    "Transport \"xhttp\" is not supported by sing-box"},
        FailureCase{"UnknownFingerprint", "trojan://p@t.test?fp=Netscape",
                    "Unknown uTLS fingerprint \"netscape\". Supported: chrome, firefox, edge, safari, 360, qq, ios, "
                    "android, random, randomized, chrome_psk, chrome_psk_shuffle, chrome_padding_psk_shuffle, "
                    "chrome_pq, chrome_pq_psk"},
        FailureCase{"BadPort", "vless://u@h.test:65536", "Invalid port in vless://u@h.test:65536"},
        FailureCase{"BadConnectTimeout", "trojan://p@t.test?connect_timeout=soon",
                    "Invalid duration \"soon\" (expected e.g. 10s, 1h, 500ms)"},
        FailureCase{"VmessJsonZeroPort", vmessJsonLink(R"({"add":"a.test","port":0,"id":"x"})"),
                    "VMess JSON is missing add/port/id"},
        FailureCase{"VmessJsonPortNotANumber", vmessJsonLink(R"({"add":"a.test","port":"https","id":"x"})"),
                    "VMess JSON is missing add/port/id"},
        FailureCase{"VmessJsonBlankId", vmessJsonLink(R"({"add":"a.test","port":443,"id":"  "})"),
                    "VMess JSON is missing add/port/id"},
        FailureCase{"VmessJsonSecurity", vmessJsonLink(R"({"add":"a.test","port":443,"id":"x","scy":"rc4"})"),
                    "Unknown VMess security \"rc4\" (supported: auto, none, zero, aes-128-cfb, aes-128-gcm, "
                    "chacha20-poly1305)"},
        FailureCase{"VmessJsonTransport", vmessJsonLink(R"({"add":"a.test","port":443,"id":"x","net":"kcp"})"),
                    "Transport \"kcp\" is not supported by sing-box"},
        // Sound behaviour: a broken payload costs only its own link.
        FailureCase{"VmessJsonSyntaxError", vmessJsonLink(R"({"add":"a.test","port":443,)"),
                    "VMess JSON payload is not valid JSON"},
        FailureCase{"VmessJsonPortAboveRange",
                    "vmess://eyJhZGQiOiJhLnRlc3QiLCJwb3J0Ijo3MDAwMCwiaWQiOiJ4In0",  // port 70000
                    "Invalid port in vmess://eyJhZGQiOiJhLnRlc3QiLCJwb3J0Ijo3MDAwMCwiaWQiOiJ4In0"}),
    failureName);

// Both warnings come through and parsing still yields a plain TLS vless outbound: xtls is
// downgraded to regular TLS and headerType=http to raw TCP.
TEST(V2rayLinkNotes, XtlsAndTcpHeaderWarnButParse) {
    ShareParseWarnings warnings;
    EXPECT_EQ(outboundOf("vless://u@h.test?security=xtls&headerType=http", &warnings),
              canonical(R"({"type":"vless","tag":"vless","server":"h.test","server_port":443,"uuid":"u",
                            "tls":{"enabled":true,"server_name":"h.test"}})"));
    ASSERT_EQ(warnings.size(), 2u);
    // The TCP header warning is listed first, and its message carries no link suffix.
    EXPECT_EQ(warnings[0].message, "TCP HTTP header obfuscation is not supported by sing-box; using raw TCP");
    EXPECT_EQ(warnings[1].message, "XTLS is not supported by sing-box; using regular TLS");
    // link holds the whole input text, query included.
    EXPECT_EQ(warnings[1].link, "vless://u@h.test?security=xtls&headerType=http");
}

}  // namespace sharetest
