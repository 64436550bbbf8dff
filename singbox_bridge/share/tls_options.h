#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "singbox_bridge/share/query.h"
#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_warning.h"

namespace share {

// The outbound's "tls" object from a link's query, or none when the outbound has
// no TLS. `defaultTls` is true for schemes that are TLS by nature; `force` keeps
// TLS on even against "security=none" (HTTPS, Naive, the QUIC family, QUIC
// transports). Throws ShareParseException; doubtful values become warnings.
std::optional<Json> buildTls(bool defaultTls, std::string_view link, const Query &query,
                             const std::optional<std::string> &serverNameFallback, ShareParseWarnings &warnings,
                             bool force = false);

// A SHA-256 public-key pin (hex, with or without colons and "sha256/", or base64)
// as a one-element list holding it in base64; none when it is no such pin.
std::optional<Json> encodePublicKeyPin(std::string_view pin);

// "1.0" .. "1.3" from spellings such as TLS12, tls1.3 or 1.2; none for none or
// blank. Throws ShareParseException.
std::optional<std::string> tlsVersion(const std::optional<std::string> &value);

}  // namespace share
