#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "singbox_bridge/share/share_json.h"

// Pure helpers beneath every scheme parser: percent-decoding, truthiness,
// durations, compaction, tags, lenient base64 and the method:password split.
namespace share {

using OptText = std::optional<std::string>;

// "+" reads as a space; the text comes back unchanged when it does not decode
// (a malformed escape or invalid UTF-8).
std::string decodeComponent(std::string_view text);

// None is false; the trimmed, lower-cased "", "1", "true", "yes" and "on" are true.
bool isTruthy(const OptText &value);

// None or blank gives none; bare numbers get "s" appended; anything else must be a
// Go-style duration. Throws ShareParseException.
OptText parseDuration(const OptText &value);

// The object without the entries whose value is null, false, "", the integer 0,
// an empty array or an object that is empty once compacted (nested objects are
// compacted, arrays kept as they are), in its order. Compacts the object handed
// over in place: a moved-in object is neither copied nor rebuilt.
Json compact(Json object);

// Without control characters and double quotes, white-space runs folded, trimmed
// and cut to 64 UTF-16 code units (never inside a surrogate pair).
std::string sanitizeTag(std::string_view name);

// Standard or URL-safe base64, padding optional, white space ignored; the result
// must be UTF-8. None when anything is off.
OptText decodeBase64(std::string_view text);
// The same leniency, for binary data.
std::optional<std::string> decodeBase64Bytes(std::string_view text);
std::string encodeBase64(std::string_view bytes);

// "method:password" → (method, password); the password keeps any later ":".
// Throws ShareParseException.
std::pair<std::string, std::string> splitMethodPassword(std::string_view userInfo);

// A decimal integer with an optional sign, nothing else; none when it does not fit 64 bits.
std::optional<std::int64_t> readInteger(std::string_view text);

// True for anything with ":" (IPv6) and for four dot-separated numbers 0..255.
bool looksLikeIp(std::string_view host);

// The port a link of the scheme uses when it names none.
int defaultPortForScheme(std::string_view scheme);

}  // namespace share
