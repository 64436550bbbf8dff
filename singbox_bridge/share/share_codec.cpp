/*
 * Helpers shared by the scheme parsers: percent-decoding, flag and duration reading, JSON
 * compaction, tag cleaning, lenient base64 in both directions, integer and IPv4 recognition, and
 * default ports. The functions keep no shared state. decodeBase64 wraps decodeBase64Bytes with a
 * UTF-8 check, and looksLikeIp reads each dotted part with readInteger. Bad input either comes
 * back as none, comes back unchanged (decodeComponent), or raises ShareParseException
 * (parseDuration, splitMethodPassword).
 */
#include "singbox_bridge/share/share_codec.h"

#include <algorithm>
#include <array>

#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

// Returns -1 for anything that is not a hex digit; callers test for a negative value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Matches ^[-+]?(((\d+(\.\d*)?|\.\d+)(ns|us|µs|μs|ms|s|m|h|d))+|0)$ on a
// lower-cased text, by hand: no backtracking, linear in the text.
bool isGoDuration(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // A lone "0", signed or not, is the only duration accepted without a unit.
    if (t.substr(i) == "0") return true;
    // A sign with nothing after it is rejected.
    if (i == t.size()) return false;
    static constexpr std::array<std::string_view, 9> units = {"ns", "us", "\xC2\xB5s", "\xCE\xBCs", "ms",
                                                              "s",  "m",  "h",         "d"};
    while (i < t.size()) {
        const std::size_t intStart = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        const bool hasInt = i > intStart;
        if (i < t.size() && t[i] == '.') {
            ++i;
            const std::size_t fracStart = i;
            while (i < t.size() && isDigit(t[i])) ++i;
            // "." alone fails, while "1." and ".5" are both accepted as numbers.
            if (!hasInt && i == fracStart) return false;
        } else if (!hasInt) {
            return false;
        }
        // The longest unit wins, so "1ms" reads as milliseconds rather than minutes followed by a
        // stray "s". "1h30m" is read as 1 h, then 30 m.
        std::size_t best = 0;
        for (const auto unit : units) {
            if (unit.size() > best && t.substr(i, unit.size()) == unit) best = unit.size();
        }
        // A number without a unit, such as "10" after "1h" or "5x", rejects the whole text.
        if (best == 0) return false;
        i += best;
    }
    return true;
}

// Digits with an optional fraction of at least one digit. "10" and "1.5" pass; "1.", ".5" and "-1"
// do not.
bool isBareNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == 0) return false;
    if (i == t.size()) return true;
    if (t[i] != '.') return false;
    const std::size_t fracStart = ++i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return i > fracStart && i == t.size();
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each byte in the standard and the URL-safe alphabet, -1 for none.
constexpr std::array<signed char, 256> kBase64Values = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = 'A'; c <= 'Z'; ++c) values[c] = static_cast<signed char>(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c) values[c] = static_cast<signed char>(c - 'a' + 26);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0' + 52);
    // '-' and '_' are the URL-safe spellings of 62 and 63, so both alphabets decode through one
    // table.
    values['+'] = values['-'] = 62;
    values['/'] = values['_'] = 63;
    return values;
}();

// The unsigned cast keeps bytes of 0x80 and above inside the table's range.
int base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

}  // namespace

std::string decodeComponent(std::string_view text) {
    // Text with no "%" or "+" comes back as it is, without the UTF-8 check applied to decoded
    // text.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '%' || c == '+'; })) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // An escape cut short at the end, as in "a%4", returns the whole input unchanged.
            if (i + 2 >= text.size()) return std::string(text);
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::string(text);
            // "%41" gives 4*16+1 = 65, which is "A".
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    // Escapes that decode to invalid UTF-8, such as a lone "%FF", also return the input unchanged.
    if (!text::isValidUtf8(out)) return std::string(text);
    return out;
}

bool isTruthy(const OptText &value) {
    if (!value) return false;
    const std::string v = text::lower(text::trimView(*value));
    // A present but blank value counts as true; only an absent value is false.
    return v.empty() || v == "1" || v == "true" || v == "yes" || v == "on";
}

OptText parseDuration(const OptText &value) {
    if (!value) return std::nullopt;
    const std::string_view trimmed = text::trimView(*value);
    if (trimmed.empty()) return std::nullopt;
    // "10" becomes "10s" and "1.5" becomes "1.5s". A bare number is returned unlowered, since it
    // holds only digits and a dot.
    if (isBareNumber(trimmed)) return std::string(trimmed) + "s";
    std::string lowered = text::lower(trimmed);
    // The check runs on the lower-cased text, so "10S" is returned as "10s". "10x" throws.
    if (!isGoDuration(lowered)) {
        throw ShareParseException("Invalid duration \"" + *value + "\" (expected e.g. 10s, 1h, 500ms)");
    }
    return lowered;
}

Json compact(Json object) {
    // A value that is not an object compacts to an empty object, not to itself.
    if (!object.is_object()) return Json::object();
    // In place and in one pass: the object keeps its storage (and the room
    // its maker gave it for the keys appended after compaction); each kept
    // member is rebuilt at most once in the place of a dropped one (keys are
    // const, so they cannot be moved), and the tail is cut off at the end.
    auto &members = object.get_ref<Json::object_t &>();
    auto kept = members.begin();
    for (auto it = members.begin(); it != members.end(); ++it) {
        Json &value = it->second;
        bool keep = true;
        switch (value.type()) {
            case Json::value_t::null:
            case Json::value_t::discarded:
                keep = false;
                break;
            case Json::value_t::boolean:
                // Only false is dropped; true is kept.
                keep = value.get<bool>();
                break;
            case Json::value_t::string:
                keep = !value.get_ref<const std::string &>().empty();
                break;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
                // Floating-point numbers fall to the default branch and are kept, so 0.0 survives
                // where 0 does not.
                keep = value.get<std::int64_t>() != 0;
                break;
            case Json::value_t::array:
                // Arrays are neither compacted inside nor dropped unless empty.
                keep = !value.empty();
                break;
            case Json::value_t::object:
                // A nested object is compacted first and then dropped if nothing is left in it.
                value = compact(std::move(value));
                keep = !value.empty();
                break;
            default:
                break;
        }
        if (!keep) continue;
        if (kept != it) {
            using Member = Json::object_t::value_type;
            kept->~Member();
            // The key is const, so the member is destroyed and rebuilt in place instead of
            // assigned. With {a:1, b:null, c:"x"}, c is rebuilt in b's slot and one tail member is
            // popped.
            new (&*kept) Member(std::move(*it));
        }
        ++kept;
    }
    while (members.end() != kept) members.pop_back();
    return object;
}

namespace {

// A name that cleaning leaves as it is (most are): valid UTF-8 of at most 64
// bytes (so at most 64 UTF-16 units), no control character or double quote,
// and no white space but single ASCII spaces between other characters. Every
// other white space (U+0085, U+00A0, U+1680, U+2000 to U+205F, U+3000, U+FEFF)
// starts with one of the bytes C2, E1, E2, E3 or EF: names with those bytes
// take the long way.
bool isCleanTag(std::string_view name) {
    if (name.size() > 64) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == ' ') {
            // Leading, trailing or doubled spaces send the name through sanitizeTag's slow path.
            if (i == 0 || i + 1 == name.size() || name[i - 1] == ' ') return false;
            continue;
        }
        if (c < 0x20 || c == 0x7F || c == '"') return false;
        // Lead bytes of every non-ASCII whitespace character, as listed above; some ordinary
        // characters share them and simply take the slow path.
        if (c == 0xC2 || c == 0xE1 || c == 0xE2 || c == 0xE3 || c == 0xEF) return false;
    }
    return text::isValidUtf8(name);
}

}  // namespace

// A whitespace run becomes one space, emitted only before the next kept character and never at the
// start. So "  a\t\tb  " becomes "a b".
std::string sanitizeTag(std::string_view name) {
    if (isCleanTag(name)) return std::string(name);
    std::string cleaned;
    cleaned.reserve(name.size());
    bool pendingSpace = false;
    for (std::size_t i = 0; i < name.size();) {
        char32_t cp;
        const std::size_t n = text::decodeAt(name, i, cp);
        const std::string_view piece = name.substr(i, n);
        i += n;
        if (cp <= 0x1F || cp == 0x7F || cp == '"') continue;
        if (text::isWhitespace(cp)) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !cleaned.empty()) cleaned += ' ';
        pendingSpace = false;
        cleaned.append(piece);
    }
    return std::string(text::utf16Prefix(cleaned, 64));
}

std::optional<std::string> decodeBase64Bytes(std::string_view input) {
    // One pass, white space skipped in place (a subscription is megabytes).
    // The rules: padding is added up to a multiple of four, then at most two
    // "=" may close the text, and nothing but the alphabet comes before them.
    const std::string_view text = text::trimView(input);
    // Room for every byte the text can hold; cut to what was written.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t written = 0;
    std::uint32_t buffer = 0;
    int bits = 0;
    const auto append = [&](int value) {
        // The 24-bit mask keeps only pending bits; each emitted byte is read from the top of what
        // remains.
        buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // After two characters 12 bits are in; one byte is written and 4 bits wait. Leftover
            // bits at the end are dropped without being checked.
            out[written++] = static_cast<char>((buffer >> bits) & 0xFF);
        }
    };
    std::size_t significant = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Four letters of the alphabet in a row (nearly the whole text): no
        // white space, padding or other bytes to tell apart.
        if (padding == 0 && i + 4 <= text.size()) {
            const int a = base64Value(text[i]);
            const int b = base64Value(text[i + 1]);
            const int c = base64Value(text[i + 2]);
            const int d = base64Value(text[i + 3]);
            // The OR is negative if any of the four values is -1.
            if ((a | b | c | d) >= 0) {
                append(a);
                append(b);
                append(c);
                append(d);
                significant += 4;
                i += 4;
                continue;
            }
        }
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            char32_t cp;
            i += text::decodeAt(text, i, cp);
            // A non-ASCII character is allowed only if it is Unicode whitespace; anything else
            // fails the whole text.
            if (!text::isWhitespace(cp)) return std::nullopt;
            continue;
        }
        ++i;
        // ASCII space and tab through carriage return are skipped and do not count toward the
        // length.
        if (c == ' ' || (c >= 0x09 && c <= 0x0D)) continue;
        ++significant;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = base64Value(c);
        // A letter after "=" fails, as in "QQ=A".
        if (v < 0 || padding > 0) return std::nullopt;
        append(v);
    }
    // A length of 1 mod 4 cannot encode whole bytes, as with the five characters "QUJDR".
    if (significant == 0 || significant % 4 == 1) return std::nullopt;
    // Written padding plus missing padding may total at most two. "QQ" (2 missing) and "QQ==" (2
    // written) pass; "QQ===" gives 3 + 3 and fails.
    if (padding + (4 - significant % 4) % 4 > 2) return std::nullopt;
    out.resize(written);
    return out;
}

OptText decodeBase64(std::string_view text) {
    auto bytes = decodeBase64Bytes(text);
    // The byte decoding succeeds first; invalid UTF-8 in the result still gives none.
    if (!bytes || !text::isValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

// Standard alphabet, always padded: "a" gives "YQ==" and "ab" gives "YWI=".
std::string encodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += kBase64Alphabet[(n >> 6) & 63];
        out += kBase64Alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::pair<std::string, std::string> splitMethodPassword(std::string_view userInfo) {
    const std::size_t colon = userInfo.find(':');
    // Splits at the first colon, so "aes-128-gcm:p:w" gives ("aes-128-gcm", "p:w").
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == userInfo.size()) {
        throw ShareParseException("Expected method:password in user info");
    }
    return {std::string(userInfo.substr(0, colon)), std::string(userInfo.substr(colon + 1))};
}

std::optional<std::int64_t> readInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX);
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        // Checked before multiplying: with magnitude at most limit/10+1, the value magnitude*10+9
        // still fits in 64 unsigned bits.
        if (magnitude > limit / 10 + 1) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // A negative number may reach limit+1, so "-9223372036854775808" is accepted.
        if (magnitude > limit + (negative ? 1 : 0)) return std::nullopt;
    }
    // INT64_MIN is returned directly, because negating limit+1 as a signed value would overflow.
    if (negative) return magnitude == limit + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

bool looksLikeIp(std::string_view host) {
    // Any colon is taken as IPv6 without further checks.
    if (text::contains(host, ":")) return true;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        const auto value = readInteger(part);
        // An empty part fails, as in "1..2.3". Parts outside 0..255 fail too.
        if (!value || *value < 0 || *value > 255) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        // A fifth part fails, as in "1.2.3.4.5".
        if (parts == 4) return false;
        start = dot + 1;
    }
    return parts == 4;
}

int defaultPortForScheme(std::string_view scheme) {
    if (scheme == "http") return 80;
    if (scheme == "socks" || scheme == "socks4" || scheme == "socks5") return 1080;
    if (scheme == "ssh") return 22;
    if (scheme == "ss" || scheme == "ssr" || scheme == "snell") return 8388;
    // Every scheme not listed gets 443.
    return 443;
}

}  // namespace share
