#pragma once

#include <string>
#include <string_view>

#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_parse_result.h"

// Turns one block of text into a complete sing-box profile: share links one per
// line (comments and blank lines skipped), a base64 subscription (up to two
// layers), or sing-box JSON (a complete configuration, an outbound array or one
// outbound). Pure computation; every call starts from nothing.
class ShareParser {
public:
    // Links that fail are dropped when at least one parses; when none does, the
    // failures' messages joined with "; " are the ShareParseException's message.
    // Any input yields a result or a ShareParseException.
    static ShareParseResult parse(std::string_view input);
};

namespace share {

// One of the outbound types the import knows (proxies, direct, block, selector, urltest, tor).
bool isKnownOutboundType(std::string_view type);

}  // namespace share
