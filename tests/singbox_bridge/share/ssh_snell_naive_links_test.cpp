#include "link_cases.h"

namespace sharetest {

INSTANTIATE_TEST_SUITE_P(
    Ssh, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"CredentialsInUserInfoAndHostKeys",
                     "ssh://root:se%3Acret@ssh.test:2222?user=other&hostkey=ssh-ed25519%20AAA,%20ssh-rsa%20BBB#Box",
                     R"({"type":"ssh","tag":"Box","server":"ssh.test","server_port":2222,"user":"root",
                         "password":"se:cret","host_key":["ssh-ed25519 AAA","ssh-rsa BBB"]})"},
        OutboundCase{"CredentialsAndKeysFromQuery",
                     "ssh://ssh.test?username=admin&password=pw&privatekey=PEM&key-path=/k&passphrase=pp"
                     "&host-key-algs=ssh-ed25519;rsa-sha2-512&client_version=SSH-2.0-X&tfo",
                     R"({"type":"ssh","tag":"ssh","server":"ssh.test","server_port":22,"user":"admin",
                         "password":"pw","private_key":"PEM","private_key_path":"/k","private_key_passphrase":"pp",
                         "host_key_algorithms":["ssh-ed25519","rsa-sha2-512"],"client_version":"SSH-2.0-X",
                         "tcp_fast_open":true})"},
        OutboundCase{"HostOnly", "ssh://[2001:db8::1]",
                     R"({"type":"ssh","tag":"ssh","server":"2001:db8::1","server_port":22})"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Snell, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"Version4WithObfs", "snell://psk1@s.test:443?obfs=HTTP&obfs-host=b.test&reuse=1&mode=unshaped",
                     R"({"type":"snell","tag":"snell","server":"s.test","server_port":443,"version":4,"psk":"psk1",
                         "reuse":true,"obfs_mode":"http","obfs_host":"b.test"})"},
        OutboundCase{"Version4ObfsNoneIsKept", "snell://psk1@s.test?v=4&obfs_mode=none",
                     R"({"type":"snell","tag":"snell","server":"s.test","server_port":8388,"version":4,"psk":"psk1",
                         "obfs_mode":"none"})"},
        OutboundCase{"Version6IgnoresObfsTakesMode",
                     "snell://psk1@s.test?version=6&obfs=bogus&obfs-host=b.test&mode=%20Unsafe-Raw&user-key=uk#S6",
                     R"({"type":"snell","tag":"S6","server":"s.test","server_port":8388,"version":6,"psk":"psk1",
                         "userkey":"uk","mode":"unsafe-raw"})"},
        OutboundCase{"KeyOnlyInQuery", "snell://s.test?psk=k",
                     R"({"type":"snell","tag":"snell","server":"s.test","server_port":8388,"version":4,"psk":"k"})"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Naive, LinkOutbounds,
    ::testing::Values(
        OutboundCase{"HttpsForcesTls", "naive+https://user:pa%3Ass@n.test?security=none#N",
                     R"({"type":"naive","tag":"N","server":"n.test","server_port":443,"username":"user",
                         "password":"pa:ss","tls":{"enabled":true,"server_name":"n.test"}})"},
        OutboundCase{"QuicWithEveryKey",
                     "naive+quic://u:p@1.2.3.4:8443?cc=BBR2&insecure_concurrency=2&uot=1"
                     "&headers=%7B%22X-Pad%22%3A%221%22%7D&sni=n.test",
                     R"({"type":"naive","tag":"naive","server":"1.2.3.4","server_port":8443,"username":"u",
                         "password":"p","quic":true,"insecure_concurrency":2,"extra_headers":{"X-Pad":"1"},
                         "udp_over_tcp":true,"quic_congestion_control":"bbr2",
                         "tls":{"enabled":true,"server_name":"n.test"}})"},
        OutboundCase{"IpHostWithoutServerName", "Naive+HTTPS://u:p@10.1.1.1:9443?quic_congestion_control=cubic",
                     R"({"type":"naive","tag":"naive","server":"10.1.1.1","server_port":9443,"username":"u",
                         "password":"p","quic_congestion_control":"cubic","tls":{"enabled":true}})"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    SshSnellNaive, LinkFailures,
    ::testing::Values(
        FailureCase{"SnellWithoutKey", "snell://s.test?psk=", "Snell PSK is required"},
        FailureCase{"SnellVersion5", "snell://k@s.test?version=5", "Snell outbound version must be 4 or 6, got 5"},
        FailureCase{"SnellObfs", "snell://k@s.test?obfs=%20Foo",
                    "Unknown Snell obfs_mode \" Foo\" (supported: none, http, tls)"},
        FailureCase{"SnellMode", "snell://k@s.test?version=6&mode=Fast",
                    "Unknown Snell mode \"Fast\" (supported: default, unshaped, unsafe-raw)"},
        FailureCase{"NaiveCongestion", "naive+quic://u:p@n.test?cc=Vegas",
                    "Unknown naive quic_congestion_control \"Vegas\" (supported: bbr, bbr2, cubic, reno)"},
        FailureCase{"NaiveUdpOverTcpVersion", "naive+https://u:p@n.test?uot&uot-version=7",
                    "Unknown UDP-over-TCP version 7 (supported: 1, 2)"},
        FailureCase{"SshConnectTimeout", "ssh://ssh.test?connect-timeout=1y",
                    "Invalid duration \"1y\" (expected e.g. 10s, 1h, 500ms)"},
        FailureCase{"SshMissingHost", "ssh://u@:22", "Missing host in ssh://u@:22"}),
    failureName);

}  // namespace sharetest
