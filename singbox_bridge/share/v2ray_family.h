#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_warning.h"
#include "singbox_bridge/share/share_uri.h"
#include "singbox_bridge/share/tag_allocator.h"

// The builder shared by the V2Ray-style schemes ("vless", "vmess" in its URI
// form, "trojan"/"trojan-go"): credential, transport, TLS and multiplexing of a
// split link combined into one sing-box outbound.
namespace share {

enum class V2rayType { Vless, Vmess, Trojan };

// `credential` is the UUID or password already taken from the link (VLESS passes
// its user information); without it the query ("uuid", "id", "password") and then
// the user information are tried. `defaultTls` is true for Trojan only.
// Throws ShareParseException.
Json buildV2rayOutbound(const ShareUri &uri, TagAllocator &tags, ShareParseWarnings &warnings, V2rayType type,
                        const std::optional<std::string> &credential, bool defaultTls = false);

// VMess "security": one of auto, none, zero, aes-128-cfb, aes-128-gcm,
// chacha20-poly1305 (chacha20-ietf-poly1305 is taken for the last). Throws.
std::string vmessSecurity(std::string_view value);

// VMess "packet_encoding": none for empty or "none", else packetaddr or xudp. Throws.
std::optional<std::string> vmessPacketEncoding(std::string_view value);

}  // namespace share
