#include <array>

#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// The only methods shadowsocksMethod accepts, after lower-casing and mapping the two chacha
// aliases.
constexpr std::array<std::string_view, 18> kMethods = {
    "none",
    "aes-128-gcm",
    "aes-192-gcm",
    "aes-256-gcm",
    "chacha20-ietf-poly1305",
    "xchacha20-ietf-poly1305",
    "2022-blake3-aes-128-gcm",
    "2022-blake3-aes-256-gcm",
    "2022-blake3-chacha20-poly1305",
    "aes-128-ctr",
    "aes-192-ctr",
    "aes-256-ctr",
    "aes-128-cfb",
    "aes-192-cfb",
    "aes-256-cfb",
    "rc4-md5",
    "chacha20-ietf",
    "xchacha20",
};

// A text that reads as "method:password" and not as bytes mistaken for UTF-8.
bool looksLikeMethodPassword(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Both sides of the first colon must be non-empty: "aes-128-gcm:pw" passes, while ":pw" and
    // "aes-128-gcm:" do not.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return false;
    // A replacement-character sequence or a NUL byte means the base64 decoding produced something
    // other than text, so the caller falls back to the raw user info.
    return !text::contains(text, "\xEF\xBF\xBD") && !text::contains(text, std::string_view("\0", 1));
}

// Trims, lower-cases and maps aliases before matching. For example, " ChaCha20-Poly1305" becomes
// "chacha20-ietf-poly1305". The error message quotes the trimmed input as given, not the
// lower-cased form.
std::string shadowsocksMethod(std::string_view method) {
    const std::string_view trimmed = text::trimView(method);
    std::string m = text::lower(trimmed);
    if (m == "chacha20-poly1305") m = "chacha20-ietf-poly1305";
    if (m == "xchacha20-poly1305") m = "xchacha20-ietf-poly1305";
    for (const auto known : kMethods) {
        if (known == m) return m;
    }
    throw ShareParseException("Unknown Shadowsocks method \"" + std::string(trimmed) + "\"");
}

std::string normalizeSsPlugin(const std::string &name) {
    const std::string lowered = text::lower(name);
    // Unknown names come back unchanged, case included, so parseShadowsocks's check rejects them
    // with the name as the user wrote it.
    if (lowered == "obfs-local" || lowered == "simple-obfs" || lowered == "obfs") return "obfs-local";
    if (lowered == "v2ray-plugin" || lowered == "v2ray") return "v2ray-plugin";
    return name;
}

}  // namespace

Json parseShadowsocks(const std::string &link, TagAllocator &tags, ShareParseWarnings &) {
    // A bare "ss" reaches here too; it is no link and fails as its own line.
    if (link.size() < 5 || link.compare(2, 3, "://") != 0) throw ShareParseException("Not a share URI: " + link);
    const std::string_view body = std::string_view(link).substr(5);  // after "ss://"
    const std::size_t hash = body.find('#');
    // The fragment is percent-decoded. With no "#" the name is empty.
    const std::string name = hash == std::string_view::npos ? std::string() : decodeComponent(body.substr(hash + 1));
    const std::string_view main = body.substr(0, hash);

    ShareUri uri;
    std::pair<std::string, std::string> credentials;
    // Only an "@" before the fragment selects the user-info form; an "@" inside the name does not.
    if (text::contains(main, "@")) {
        uri = parseShareUri(link);
        const std::string userInfo = uri.userInfo.value_or("");
        const auto decoded = decodeBase64(userInfo);
        // The decoded text is used only if it is valid UTF-8 and has the method:password shape.
        // Otherwise a plain "aes-128-gcm:pw" is split as written.
        credentials = splitMethodPassword(decoded && looksLikeMethodPassword(*decoded) ? *decoded : userInfo);
    } else {
        auto whole = parseBase64AuthorityLink(link);
        if (!whole) throw ShareParseException("Invalid Shadowsocks URI");
        credentials = splitMethodPassword(whole->credentials);
        uri = std::move(whole->uri);
    }
    const std::string method = text::trim(credentials.first);
    const std::string password = text::trim(credentials.second);
    // Whitespace-only parts count as missing here, because both parts are trimmed first.
    if (method.empty() || password.empty()) throw ShareParseException("Shadowsocks method and password are required");

    const Query &q = uri.query;
    std::optional<std::string> plugin;
    std::string pluginOptions;
    if (const auto value = q.getAny({"plugin"})) {
        const std::size_t semicolon = value->find(';');
        // For "obfs-local;obfs=http", the plugin is "obfs-local" and the options are "obfs=http".
        // Without a ";", substr(0, npos) takes the whole value.
        plugin = normalizeSsPlugin(text::trim(std::string_view(*value).substr(0, semicolon)));
        if (*plugin != "obfs-local" && *plugin != "v2ray-plugin") {
            throw ShareParseException("Shadowsocks plugin \"" + *plugin +
                                      "\" is not built into sing-box (supported: obfs-local, v2ray-plugin)");
        }
        if (semicolon != std::string::npos) pluginOptions = value->substr(semicolon + 1);
    }

    // The keys are inserted in this order and ordered_json keeps it. A missing plugin is stored as
    // null rather than left out.
    Json outbound = outboundHead("shadowsocks", "ss", uri);
    outbound["method"] = shadowsocksMethod(method);
    outbound["password"] = password;
    outbound["plugin"] = optionalText(plugin);
    outbound["plugin_opts"] = pluginOptions;
    outbound["udp_over_tcp"] = orNull(buildUdpOverTcp(q));
    outbound["multiplex"] = orNull(buildMultiplex(q));
    return finishOutbound(std::move(outbound), q, name, tags);
}

}  // namespace share
