#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

std::string snellObfs(const std::string &value) {
    // Trims and lower-cases, so " TLS " becomes "tls"; the error quotes the value as written.
    const std::string mode = text::lower(text::trimView(value));
    if (mode == "none" || mode == "http" || mode == "tls") return mode;
    throw ShareParseException("Unknown Snell obfs_mode \"" + value + "\" (supported: none, http, tls)");
}

std::string snellMode(const std::string &value) {
    const std::string mode = text::lower(text::trimView(value));
    if (mode == "default" || mode == "unshaped" || mode == "unsafe-raw") return mode;
    throw ShareParseException("Unknown Snell mode \"" + value + "\" (supported: default, unshaped, unsafe-raw)");
}

}  // namespace

// Versions 4 and 6 only; obfuscation belongs to version 4, "mode" to version 6.
Json parseSnell(const std::string &link, TagAllocator &tags, ShareParseWarnings &) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    std::optional<std::string> psk = uri.userInfo;
    // An absent or empty user information falls back to the "psk" or "password" query parameter.
    if (!psk || psk->empty()) psk = q.getAny({"psk", "password"});
    if (!psk) throw ShareParseException("Snell PSK is required");
    // A link with neither "version" nor "v" is taken as version 4.
    const std::int64_t version = q.integer({"version", "v"}).value_or(4);
    if (version != 4 && version != 6) {
        throw ShareParseException("Snell outbound version must be 4 or 6, got " + std::to_string(version));
    }

    Json outbound = outboundHead("snell", "snell", uri);
    outbound["version"] = version;
    outbound["psk"] = *psk;
    outbound["userkey"] = optionalText(q.getAny({"userkey", "user-key"}));
    outbound["reuse"] = q.flag({"reuse"});
    if (version == 4) {
        if (auto obfs = q.getAny({"obfs", "obfs_mode"})) outbound["obfs_mode"] = snellObfs(*obfs);
        if (auto host = q.getAny({"obfs-host", "obfs_host"})) outbound["obfs_host"] = *host;
    } else if (auto mode = q.getAny({"mode"})) {
        outbound["mode"] = snellMode(*mode);
    }
    return finishOutbound(std::move(outbound), q, uri.name, tags);
}

}  // namespace share
