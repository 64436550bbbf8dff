#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "singbox_bridge/share/query.h"

namespace share {

// One share link split by hand: share links bend the URI rules (base64 user
// information, unescaped characters, "+" for spaces), so no general URI parser.
struct ShareUri {
    std::string raw;                      // the link, trimmed
    std::string scheme;                   // before the first "://", lower-cased
    std::optional<std::string> userInfo;  // before the authority's last "@", percent-decoded
    std::string host;                     // never empty; IPv6 without brackets
    int port = 0;                         // 1..65535, the scheme's default when absent
    std::optional<std::string> portText;  // the port as written after the host's ":", when there is one
    std::string path;                     // from the first "/" on, or empty
    Query query;
    std::string name;  // the fragment, percent-decoded

    // The user information as written, before decoding (kept so that an escaped
    // ":" inside a user name stays part of the name).
    std::optional<std::string> rawUserInfo;

    // The user information before its first ":"; the whole of it without ":".
    std::optional<std::string> user() const;
    // The user information after its first ":"; none without ":".
    std::optional<std::string> password() const;
    bool hostIsIp() const;
};

// Throws ShareParseException.
ShareUri parseShareUri(std::string_view link);

// A link written as its scheme, "://" and base64 of "credentials@host:port", with
// the query and the fragment left plain (the older Shadowsocks form, and a SOCKS
// form that other clients export).
struct Base64AuthorityLink {
    std::string credentials;  // the decoded text before its last "@", as decoded
    ShareUri uri;             // the link with the decoded host and port in place of the base64 text
};

// None when the text between "://" and the first "?" or "#" is no base64 of a
// text holding "@". Throws ShareParseException (from splitting the rebuilt link).
std::optional<Base64AuthorityLink> parseBase64AuthorityLink(std::string_view link);

}  // namespace share
