#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

std::string socksVersion(const ShareUri &uri) {
    const auto version = uri.query.getAny({"version"});
    if (uri.scheme == "socks4") return version == "4a" ? "4a" : "4";
    if (uri.scheme == "socks5" || !version) return "5";
    const std::string v = text::lower(text::trimView(*version));
    if (v.empty()) return "5";
    if (v == "4" || v == "4a" || v == "5") return v;
    throw ShareParseException("Unknown SOCKS version \"" + *version + "\" (supported: 4, 4a, 5)");
}

}  // namespace

Json parseSocks(const std::string &link, TagAllocator &tags, ShareParseWarnings &) {
    const ShareUri uri = parseShareUri(link);
    const std::string version = socksVersion(uri);
    Json outbound = Json::object();
    outbound["type"] = "socks";
    outbound["tag"] = tags.allocate(tagName(uri), "socks");
    outbound["server"] = uri.host;
    outbound["server_port"] = uri.port;
    outbound["version"] = version;
    outbound["username"] = optionalText(uri.user());
    outbound["password"] = optionalText(uri.password());
    outbound["udp_over_tcp"] = orNull(buildUdpOverTcp(uri.query));
    outbound = compact(outbound);
    applyDialerOptions(outbound, uri.query);
    return outbound;
}

}  // namespace share
