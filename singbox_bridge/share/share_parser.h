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

// The outbound a plain proxy link is read into, kept in its parts: in JSON
// {"type": "http" or "socks", "tag", "server", "server_port", for SOCKS
// "version": "5", then "username" and "password" when not empty}. Thousands
// of them make a profile: parts cost a fraction of as many JSON objects.
struct PlainOutbound {
    PlainProxyLink link;  // its name gave the tag
    std::string tag;

    share::Json json() const;
};

// An outbound of ShareParser::parseLinesInParts: in JSON, or in its parts.
using ShareOutbound = std::variant<share::Json, PlainOutbound>;

// A profile with the outbounds of its links kept apart: they belong in the
// profile's "outbounds" after its first element (the selector "proxy", which
// lists their tags) and before the rest ("direct").
struct ShareParts {
    share::Json profile;
    std::vector<ShareOutbound> outbounds;

    // The profile with the outbounds in their place (as JSON).
    share::Json joined() &&;
};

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

    // parseLines() with the outbounds kept apart, the plain links' in their
    // parts: ShareParts::joined() is parseLines()'s profile.
    static std::optional<ShareParts> parseLinesInParts(std::vector<ShareLine> lines);
};

namespace share {

// One of the outbound types the import knows (proxies, direct, block, selector, urltest, tor).
bool isKnownOutboundType(std::string_view type);

}  // namespace share
