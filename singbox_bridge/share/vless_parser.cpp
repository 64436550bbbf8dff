#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/v2ray_family.h"

namespace share {

// The user information is the UUID; the query's "uuid"/"id" only stand in when
// the link has none.
Json parseVless(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    return buildV2rayOutbound(uri, tags, warnings, V2rayType::Vless, uri.userInfo);
}

}  // namespace share
