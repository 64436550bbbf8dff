#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/v2ray_family.h"

namespace share {

// "trojan" and "trojan-go": TLS unless the link switches it off; a "password"
// in the query wins over the user information.
Json parseTrojan(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    return buildV2rayOutbound(uri, tags, warnings, V2rayType::Trojan, std::nullopt, /*defaultTls=*/true);
}

}  // namespace share
