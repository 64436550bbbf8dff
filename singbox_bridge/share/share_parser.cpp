#include "singbox_bridge/share/share_parser.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/profile_assembler.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tag_allocator.h"

namespace share {

namespace {

constexpr std::array<std::string_view, 19> kKnownOutboundTypes = {
    "anytls", "http", "hysteria", "hysteria2", "naive",  "shadowsocks", "shadowtls", "snell",   "socks", "ssh",
    "trojan", "tuic", "vless",    "vmess",     "direct", "block",       "selector",  "urltest", "tor"};

const std::set<std::string, std::less<>> &reservedTags() {
    static const std::set<std::string, std::less<>> tags = {"proxy",      "auto",       "direct", "block",
                                                            "dns-direct", "dns-remote", "tun-in", "mixed-in"};
    return tags;
}

bool isImportableType(std::string_view type) {
    return isKnownOutboundType(type) && type != "selector" && type != "urltest" && type != "direct" && type != "block";
}

std::string_view stripBom(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    return text;
}

void ensureTags(std::vector<Json> &outbounds) {
    TagAllocator tags(reservedTags());
    for (auto &outbound : outbounds) {
        const auto tag = outbound.find("tag");
        std::optional<std::string> current;
        if (tag != outbound.end() && !tag->is_null()) current = jsonTextForm(*tag);
        std::string fallback = memberText(outbound, "type");
        if (fallback.empty()) fallback = "proxy";
        outbound["tag"] = tags.allocate(current, fallback);
    }
}

ShareParseResult assembled(std::vector<Json> outbounds) {
    ensureTags(outbounds);
    return {assembleProfile(std::move(outbounds))};
}

std::optional<ShareParseResult> tryParseJson(std::string_view text) {
    if (text.empty() || (text.front() != '{' && text.front() != '[')) return std::nullopt;
    if (jsonNestingDepth(text) > kMaxJsonDepth) throw ShareParseException("JSON input is nested too deeply");
    auto decoded = decodeJson(text);
    if (!decoded) return std::nullopt;
    Json &json = *decoded;

    if (json.is_array()) {
        std::vector<Json> outbounds;
        for (const auto &element : json) {
            if (element.is_object() && isImportableType(memberText(element, "type"))) outbounds.push_back(element);
        }
        if (outbounds.empty()) throw ShareParseException("JSON array did not contain any sing-box outbounds");
        return assembled(std::move(outbounds));
    }
    if (!json.is_object()) return std::nullopt;
    if (json.contains("proxies") && !json.contains("outbounds")) {
        throw ShareParseException(
            "Clash JSON/YAML subscriptions are not supported; import a sing-box JSON config or share URIs "
            "(vmess/vless/ss/trojan/hy2/\xE2\x80\xA6)");
    }
    if (const auto it = json.find("outbounds"); it != json.end() && it->is_array()) {
        if (isCompleteSingboxConfig(json)) return ShareParseResult{std::move(json)};
        auto outbounds = extractProxyOutbounds(json);
        if (outbounds.empty()) throw ShareParseException("sing-box JSON has no proxy outbounds to import");
        return assembled(std::move(outbounds));
    }
    if (isImportableType(memberText(json, "type"))) {
        std::vector<Json> outbounds;
        outbounds.push_back(std::move(json));
        return assembled(std::move(outbounds));
    }
    return std::nullopt;
}

// What a base64 subscription (up to two layers) decodes to, trimmed; none when
// the text is taken as it is. A subscription is megabytes: the text itself is
// never copied, only what decoding makes.
std::optional<std::string> unwrapBase64(std::string_view input) {
    if (text::contains(input, "://")) return std::nullopt;
    std::string current;
    std::string_view view = input;
    for (int pass = 0; pass < 2; ++pass) {
        auto decoded = decodeBase64(view);
        if (!decoded) return std::nullopt;
        const std::string_view trimmedView = text::trimView(*decoded);
        if (trimmedView == view) return std::nullopt;
        std::string trimmed = trimmedView.size() == decoded->size() ? std::move(*decoded) : std::string(trimmedView);
        if (text::contains(trimmed, "://") || trimmed.starts_with('{') || trimmed.starts_with('[')) return trimmed;
        current = std::move(trimmed);
        view = current;
    }
    return current;
}

// The links of a text, as views into it.
std::vector<std::string_view> splitLinks(std::string_view text) {
    std::vector<std::string_view> links;
    std::size_t start = 0;
    while (start < text.size()) {
        // By hand: find_first_of asks memchr about every character of the text.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text::trimView(text.substr(start, end - start));
        if (!line.empty() && !line.starts_with('#') && !line.starts_with("//")) links.push_back(line);
        start = end + 1;
    }
    return links;
}

// One link of a list: its outbound appended, or its failure a warning.
void addParsedLink(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings,
                   std::vector<Json> &outbounds) {
    try {
        Json outbound = parseTrimmedShareScheme(link, tags, warnings);
        const auto tag = outbound.find("tag");
        const auto type = outbound.find("type");
        if (tag == outbound.end() || !tag->is_string() || type == outbound.end() || !type->is_string()) {
            throw std::logic_error("scheme parser returned an outbound without tag or type");
        }
        outbounds.push_back(std::move(outbound));
    } catch (const ShareParseException &e) {
        warnings.push_back({e.message(), link});
    }
}

ShareParseResult parseLinks(std::string_view text) {
    const std::vector<std::string_view> links = splitLinks(text);
    if (links.empty()) throw ShareParseException("No share links found in input");
    TagAllocator tags(reservedTags());
    tags.reserve(links.size());
    ShareParseWarnings warnings;
    std::vector<Json> outbounds;
    outbounds.reserve(links.size());
    // As assembleProfile() does after the loop, but while each outbound is
    // fresh in the cache: its tag for the selector and its server's name.
    Json selected = Json::array();
    auto &tagTexts = selected.get_ref<Json::array_t &>();
    tagTexts.reserve(links.size());
    HostnameList hostnames;
    std::string link;  // one buffer for every link
    for (const std::string_view line : links) {
        link.assign(line);
        const std::size_t before = outbounds.size();
        addParsedLink(link, tags, warnings, outbounds);
        if (outbounds.size() == before) continue;
        const Json &outbound = outbounds.back();
        const Json &tag = *outbound.find("tag");
        if (!tag.get_ref<const std::string &>().empty()) tagTexts.push_back(tag);
        hostnames.addServerOf(outbound);
    }
    if (outbounds.empty()) {
        std::string message;
        for (const auto &warning : warnings) {
            if (!message.empty()) message += "; ";
            message += warning.message;
        }
        throw ShareParseException(message);
    }
    // Warnings of links that parsed are notes only; a failed link is simply absent.
    Json profile = assembleProfileAround(std::move(selected), hostnames.take());
    auto &list = profile["outbounds"].get_ref<Json::array_t &>();
    list.insert(list.begin() + 1, std::make_move_iterator(outbounds.begin()), std::make_move_iterator(outbounds.end()));
    return {std::move(profile)};
}

ShareParseResult parseText(std::string_view input) {
    // Valid UTF-8 (nearly always) is read where it lies.
    std::string sanitizedCopy;
    std::string_view sanitized = input;
    if (!text::isValidUtf8(input)) {
        sanitizedCopy = text::sanitizeUtf8(input);
        sanitized = sanitizedCopy;
    }
    const std::string_view text = text::trimView(stripBom(sanitized));
    if (text.empty()) throw ShareParseException("Share input is empty");
    if (auto result = tryParseJson(text)) return std::move(*result);
    const std::optional<std::string> unwrapped = unwrapBase64(text);
    if (unwrapped && *unwrapped != text) {
        if (auto result = tryParseJson(*unwrapped)) return std::move(*result);
    }
    return parseLinks(unwrapped ? std::string_view(*unwrapped) : text);
}

// A text line that parse() would read as this one link whatever lines stand
// around it: one trimmed line, no comment, no JSON, no byte order mark.
bool isSingleLink(const std::string &line) {
    if (line.empty() || line.find_first_of("\r\n") != std::string::npos) return false;
    if (text::trimView(line).size() != line.size() || !text::isValidUtf8(line)) return false;
    return !line.starts_with('#') && !line.starts_with("//") && !line.starts_with('{') && !line.starts_with('[') &&
           !line.starts_with("\xEF\xBB\xBF");
}

// A plain link whose text parseShareUri reads back into the same host and
// port: a name of letters, digits, ".", "_" and "-", or an IPv6 address of hex
// digits, ":" and "." (it goes between brackets); a port from 1 to 65535.
bool isPlainLink(const PlainProxyLink &link) {
    if (link.host.empty() || link.port < 1 || link.port > 65535) return false;
    const bool ipv6 = link.host.find(':') != std::string::npos;
    return std::all_of(link.host.begin(), link.host.end(), [ipv6](char c) {
        const bool digit = c >= '0' && c <= '9';
        const bool hex = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (ipv6) return hex || c == ':' || c == '.';
        return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-';
    });
}

// What parseHttp and parseSocks make of the link's text: no query, so no TLS,
// headers, path or UDP over TCP; empty credentials compacted away; the name
// (percent-decoded back to itself) asks the allocator for the tag.
PlainOutbound plainLinkOutbound(PlainProxyLink link, TagAllocator &tags) {
    const std::string_view type = link.scheme == PlainProxyLink::Scheme::socks5 ? "socks" : "http";
    std::string tag =
        tags.allocate(link.name.empty() ? std::nullopt : std::optional<std::string_view>(link.name), type);
    return {std::move(link), std::move(tag)};
}

std::optional<ShareParts> parseLinesDirectly(std::vector<ShareLine> lines) {
    bool anyPlain = false;
    for (const ShareLine &line : lines) {
        if (const auto *plain = std::get_if<PlainProxyLink>(&line)) {
            if (!isPlainLink(*plain)) return std::nullopt;
            anyPlain = true;
        } else if (!isSingleLink(std::get<std::string>(line))) {
            return std::nullopt;
        }
    }
    // Without a plain link the text might be no list of links at all.
    if (!anyPlain) return std::nullopt;
    TagAllocator tags(reservedTags());
    tags.reserve(lines.size());
    ShareParseWarnings warnings;
    std::vector<Json> parsed;
    ShareParts parts;
    parts.outbounds.reserve(lines.size());
    for (ShareLine &line : lines) {
        if (auto *plain = std::get_if<PlainProxyLink>(&line)) {
            parts.outbounds.emplace_back(plainLinkOutbound(std::move(*plain), tags));
        } else {
            addParsedLink(std::get<std::string>(line), tags, warnings, parsed);
            if (!parsed.empty()) parts.outbounds.emplace_back(std::move(parsed.back()));
            parsed.clear();
        }
    }
    // As assembleProfile() over the outbounds in JSON.
    Json selected = Json::array();
    auto &tagTexts = selected.get_ref<Json::array_t &>();
    tagTexts.reserve(parts.outbounds.size());
    HostnameList hostnames;
    for (const ShareOutbound &outbound : parts.outbounds) {
        if (const auto *plain = std::get_if<PlainOutbound>(&outbound)) {
            if (!plain->tag.empty()) tagTexts.emplace_back(plain->tag);
            hostnames.add(plain->link.host);
        } else {
            const Json &json = std::get<Json>(outbound);
            const auto tag = json.find("tag");
            if (tag != json.end() && tag->is_string() && !tag->get_ref<const std::string &>().empty())
                tagTexts.push_back(*tag);
            hostnames.addServerOf(json);
        }
    }
    parts.profile = assembleProfileAround(std::move(selected), hostnames.take());
    return parts;
}

}  // namespace

bool isKnownOutboundType(std::string_view type) {
    for (const auto known : kKnownOutboundTypes) {
        if (known == type) return true;
    }
    return false;
}

}  // namespace share

namespace {

// Whatever else goes wrong inside the import (a malformed JSON payload inside a
// link, a parser's broken promise) is still an import failure for the caller,
// never a different kind of error.
template <typename Import>
auto asImportFailure(Import import) -> decltype(import()) {
    try {
        return import();
    } catch (const ShareParseException &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        throw ShareParseException(std::string("Share input could not be imported: ") + e.what());
    }
}

}  // namespace

std::optional<ShareParseResult> ShareParser::parseLines(const std::vector<ShareLine> &lines) {
    std::optional<ShareParts> parts = parseLinesInParts(lines);
    if (!parts) return std::nullopt;
    return ShareParseResult{std::move(*parts).joined()};
}

std::optional<ShareParts> ShareParser::parseLinesInParts(std::vector<ShareLine> lines) {
    return asImportFailure([&lines] { return share::parseLinesDirectly(std::move(lines)); });
}

share::Json PlainOutbound::json() const {
    const bool socks = link.scheme == PlainProxyLink::Scheme::socks5;
    const std::string_view type = socks ? "socks" : "http";
    share::Json outbound = share::outboundHead(type, tag, link.host, link.port);
    if (socks) outbound["version"] = "5";
    if (!link.user.empty()) outbound["username"] = link.user;
    if (!link.password.empty()) outbound["password"] = link.password;
    return outbound;
}

share::Json ShareParts::joined() && {
    auto &list = profile["outbounds"].get_ref<share::Json::array_t &>();
    std::vector<share::Json> inJson;
    inJson.reserve(outbounds.size());
    for (ShareOutbound &outbound : outbounds) {
        if (auto *plain = std::get_if<PlainOutbound>(&outbound))
            inJson.push_back(plain->json());
        else
            inJson.push_back(std::move(std::get<share::Json>(outbound)));
    }
    list.insert(list.begin() + 1, std::make_move_iterator(inJson.begin()), std::make_move_iterator(inJson.end()));
    return std::move(profile);
}

ShareParseResult ShareParser::parse(std::string_view input) {
    return asImportFailure([input] { return share::parseText(input); });
}
