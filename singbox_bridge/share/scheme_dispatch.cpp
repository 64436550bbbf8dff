/*
 * Maps lower-cased scheme words to parser functions through a fixed table. Two refusers in the
 * table throw ShareParseException with an explanation for ShadowsocksR and WireGuard links, rather
 * than letting them fail as unknown schemes. parseShareScheme trims the link, and
 * parseTrimmedShareScheme lower-cases the text before "://" to look up its parser. The link itself
 * reaches the parser unchanged. serverNameFallback is a TLS helper shared by the parsers.
 */
#include <utility>

#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

// The refusers share SchemeParser's signature so they can sit in the table beside real parsers.
Json refuseShadowsocksR(const std::string &, TagAllocator &, ShareParseWarnings &) {
    throw ShareParseException("ShadowsocksR is removed in sing-box 1.6+ and cannot be imported");
}

Json refuseWireGuard(const std::string &, TagAllocator &, ShareParseWarnings &) {
    throw ShareParseException(
        "WireGuard is a sing-box endpoint (not an outbound) and is not imported from share links");
}

// The table is searched in order by exact match, so its words must be lower-case. Several words
// map to one parser, as "hy" and "hysteria" do.
constexpr std::pair<std::string_view, SchemeParser> kSchemes[] = {
    {"ss", &parseShadowsocks},
    {"ssr", &refuseShadowsocksR},
    {"vmess", &parseVmess},
    {"vless", &parseVless},
    {"trojan", &parseTrojan},
    {"trojan-go", &parseTrojan},
    {"hysteria", &parseHysteria},
    {"hy", &parseHysteria},
    {"hysteria2", &parseHysteria2},
    {"hy2", &parseHysteria2},
    {"tuic", &parseTuic},
    {"anytls", &parseAnytls},
    {"socks", &parseSocks},
    {"socks4", &parseSocks},
    {"socks5", &parseSocks},
    {"http", &parseHttp},
    {"https", &parseHttp},
    {"ssh", &parseSsh},
    {"snell", &parseSnell},
    {"naive+https", &parseNaive},
    {"naive+quic", &parseNaive},
    {"wg", &refuseWireGuard},
    {"wireguard", &refuseWireGuard},
};

}  // namespace

std::optional<SchemeParser> schemeParserFor(std::string_view scheme) {
    for (const auto &[word, parser] : kSchemes) {
        if (word == scheme) return parser;
    }
    return std::nullopt;
}

Json parseShareScheme(std::string_view rawLink, TagAllocator &tags, ShareParseWarnings &warnings) {
    return parseTrimmedShareScheme(text::trim(rawLink), tags, warnings);
}

Json parseTrimmedShareScheme(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const std::size_t sep = link.find("://");
    const std::string scheme = text::lower(std::string_view(link).substr(0, sep));
    const auto parser = schemeParserFor(scheme);
    if (!parser) throw ShareParseException("Unsupported share scheme \"" + scheme + "\"");
    // The parser gets the link with its original case.
    return (*parser)(link, tags, warnings);
}

std::optional<std::string> serverNameFallback(const ShareUri &uri, Keys keys) {
    // A non-empty query value wins even when the host is an IP address. With none, a host name is
    // used and an IP host gives no server name.
    if (auto sni = uri.query.getAny(keys)) return sni;
    if (uri.hostIsIp()) return std::nullopt;
    return uri.host;
}

}  // namespace share
