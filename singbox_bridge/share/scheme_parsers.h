#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "singbox_bridge/share/query.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_warning.h"
#include "singbox_bridge/share/share_uri.h"
#include "singbox_bridge/share/tag_allocator.h"

// The scheme parsers of the share-link import. Each takes the trimmed link, the
// import's tag allocator and its warnings list, and returns one compacted sing-box
// outbound (at least "type" and "tag") or throws ShareParseException.
//
// One source file per scheme family; parseShareScheme (scheme_dispatch.cpp) maps
// every scheme word onto these functions.
namespace share {

using SchemeParser = Json (*)(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);

// Shadowsocks (SIP002 and whole-base64 forms): shadowsocks_parser.cpp.
Json parseShadowsocks(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
// "socks", "socks4", "socks5": socks_parser.cpp.
Json parseSocks(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
// "http", "https": http_parser.cpp.
Json parseHttp(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);

// V2Ray family: "vless", "vmess", "trojan"/"trojan-go".
Json parseVless(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseVmess(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseTrojan(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
// "ssh", "snell", "naive+https"/"naive+quic".
Json parseSsh(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseSnell(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseNaive(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
// QUIC family and AnyTLS: "hysteria"/"hy", "hysteria2"/"hy2", "tuic", "anytls".
Json parseHysteria(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseHysteria2(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseTuic(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);
Json parseAnytls(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);

// Sends a link to its scheme's parser (scheme matched without regard to case).
// Throws ShareParseException for refused and unknown schemes.
Json parseShareScheme(std::string_view link, TagAllocator &tags, ShareParseWarnings &warnings);
// The same for a link without white space around it (as the import's lines
// are), taken as it is instead of copied.
Json parseTrimmedShareScheme(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings);

// The parser of a scheme word (lower-cased), or none when the scheme is not imported.
std::optional<SchemeParser> schemeParserFor(std::string_view scheme);

// Helpers shared by the parsers.

// The TLS server-name fallback most parsers use: the first of `keys` in the
// query, else the link's host unless it is an IP address.
std::optional<std::string> serverNameFallback(const ShareUri &uri, Keys keys);

}  // namespace share
