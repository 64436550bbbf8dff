#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// Tells an HTTP proxy from a link to a remote configuration file: credentials,
// an IP address or an unusual port mean a proxy; a path on the default port
// means a file.
bool looksLikeHttpProxy(const ShareUri &uri) {
    if (uri.userInfo && !uri.userInfo->empty()) return true;
    if (uri.hostIsIp()) return true;
    if (uri.port != (uri.scheme == "https" ? 443 : 80)) return true;
    if (!uri.path.empty() && uri.path != "/") return false;
    return true;
}

}  // namespace

Json parseHttp(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    if (!looksLikeHttpProxy(uri)) {
        throw ShareParseException(
            "This looks like a remote config URL, not an HTTP proxy share link. Use Remote URL import instead.");
    }
    const bool https = uri.scheme == "https";
    auto tls = https ? buildTls(true, link, uri.query, serverNameFallback(uri, {"sni"}), warnings, /*force=*/true)
                     : buildTls(false, link, uri.query, serverNameFallback(uri, {}), warnings);
    Json outbound = outboundHead("http", "http", uri);
    outbound["username"] = optionalText(uri.user());
    outbound["password"] = optionalText(uri.password());
    outbound["path"] = uri.path == "/" ? std::string() : uri.path;
    outbound["headers"] = orNull(parseExtraHeaders(uri.query));
    outbound["tls"] = orNull(std::move(tls));
    return finishOutbound(std::move(outbound), uri.query, uri.name, tags);
}

}  // namespace share
