/*
 * Turns a SOCKS share link into a sing-box "socks" outbound. Credentials come either from a base64
 * authority (the decoded "user:pass@host:port" form) or from the URI's own user information. The
 * version is taken from the scheme or a "version" query key, and the outbound head, credentials
 * and UDP-over-TCP option are filled in before finishOutbound completes it with the tag allocator.
 */
#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

std::string socksVersion(const ShareUri &uri) {
    const auto version = uri.query.getAny({"version"});
    // A "socks4" link keeps "4a" only on an exact, untrimmed match; anything else, including no
    // version key, gives "4".
    if (uri.scheme == "socks4") return version == "4a" ? "4a" : "4";
    // "socks5" ignores the query key, and any other scheme without a version key defaults to 5.
    if (uri.scheme == "socks5" || !version) return "5";
    const std::string v = text::lower(text::trimView(*version));
    if (v.empty()) return "5";
    if (v == "4" || v == "4a" || v == "5") return v;
    throw ShareParseException("Unknown SOCKS version \"" + *version + "\" (supported: 4, 4a, 5)");
}

}  // namespace

Json parseSocks(const std::string &link, TagAllocator &tags, ShareParseWarnings &) {
    ShareUri uri;
    std::optional<std::string> username;
    std::optional<std::string> password;
    if (auto whole = parseBase64AuthorityLink(link)) {
        // "socks://" and base64 of "user:pass@host:port": the decoded credentials
        // are plain text, split at their first ":".
        uri = std::move(whole->uri);
        const std::size_t colon = whole->credentials.find(':');
        username = whole->credentials.substr(0, colon);
        // With no ":" the whole decoded text becomes the username and the password stays unset.
        if (colon != std::string::npos) password = whole->credentials.substr(colon + 1);
    } else {
        uri = parseShareUri(link);
        username = uri.user();
        password = uri.password();
    }
    // Resolved first, so an unknown version throws before the outbound is assembled.
    const std::string version = socksVersion(uri);
    Json outbound = outboundHead("socks", "socks", uri);
    outbound["version"] = version;
    outbound["username"] = optionalText(username);
    outbound["password"] = optionalText(password);
    outbound["udp_over_tcp"] = orNull(buildUdpOverTcp(uri.query));
    return finishOutbound(std::move(outbound), uri.query, uri.name, tags);
}

}  // namespace share
