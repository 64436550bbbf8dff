#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_parse_result.h"

// A proxy link in its parts: "<scheme>://<user>:<password>@<host>:<port>#<name>"
// with the user, the password and the name percent-encoded (every character
// but A-Z a-z 0-9 - . _ ~ ! * ' ( )) and the host as it is, an IPv6 address
// between brackets. Handed over in parts, it is not written out and read back.
struct PlainProxyLink {
    enum class Scheme { http, socks5 };
    Scheme scheme = Scheme::http;
    std::string user;
    std::string password;
    std::string host;
    std::int64_t port = 0;
    std::string name;
};

// One line of share input: a link as text or a plain proxy link in its parts.
using ShareLine = std::variant<std::string, PlainProxyLink>;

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

    // parse() of the lines written out and joined with "\n", without writing
    // out and reading back the plain proxy links; nothing when that result is
    // not certain to be parse()'s (no plain link, a text line that is not one
    // trimmed link, or a plain link whose host or port its text would not
    // carry unchanged): the caller parses the text then.
    static std::optional<ShareParseResult> parseLines(const std::vector<ShareLine> &lines);
};

namespace share {

// One of the outbound types the import knows (proxies, direct, block, selector, urltest, tor).
bool isKnownOutboundType(std::string_view type);

}  // namespace share
