/*
 * UTF-8 text helpers built on two decoders. sequenceLength strictly checks whether a well-formed
 * sequence starts at a position, and sanitizeUtf8 and isValidUtf8 rely on it. decodeAt reads code
 * points without checking them, and the trimming, case, white-space and UTF-16 helpers use it, so
 * they expect text that has already passed through sanitizeUtf8. Trimming and splitting cut only
 * at code-point boundaries, and lower re-encodes each changed code point through appendUtf8.
 */
#include "singbox_bridge/share/share_text.h"

#include <cstdint>
#include <cstring>

namespace share::text {

namespace {

// Length of the well-formed sequence that starts at `pos`, or 0 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t pos) {
    // Callers pass pos < s.size(); later bytes are read only after `left` shows they exist.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    const std::size_t left = s.size() - pos;
    if (b0 < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because every two-byte form they start encodes a value below
    // 0x80.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        return left >= 2 && (byte(pos + 1) & 0xC0) == 0x80 ? 2 : 0;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3) return 0;
        const unsigned char b1 = byte(pos + 1);
        if (b0 == 0xE0 && (b1 < 0xA0 || b1 > 0xBF)) return 0;  // overlong
        if (b0 == 0xED && (b1 < 0x80 || b1 > 0x9F)) return 0;  // surrogates
        if ((b1 & 0xC0) != 0x80 || (byte(pos + 2) & 0xC0) != 0x80) return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4) return 0;
        const unsigned char b1 = byte(pos + 1);
        if (b0 == 0xF0 && (b1 < 0x90 || b1 > 0xBF)) return 0;  // overlong
        if (b0 == 0xF4 && (b1 < 0x80 || b1 > 0x8F)) return 0;  // above U+10FFFF
        if ((b1 & 0xC0) != 0x80 || (byte(pos + 2) & 0xC0) != 0x80 || (byte(pos + 3) & 0xC0) != 0x80) return 0;
        return 4;
    }
    // Continuation bytes 0x80..0xBF used as a lead, 0xC0, 0xC1 and 0xF5..0xFF all end here.
    return 0;
}

char32_t lowerCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, not a letter, so it is kept; U+00C9 becomes U+00E9.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;                       // Latin-1
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                                  // Cyrillic
    // These capitals sit 80 places below their small letters: U+0401 becomes U+0451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

}  // namespace

std::string sanitizeUtf8(std::string_view input) {
    // Valid input, the usual case, is copied whole without the byte-by-byte pass.
    if (isValidUtf8(input)) return std::string(input);
    std::string out;
    out.reserve(input.size() + 16);
    for (std::size_t i = 0; i < input.size();) {
        const std::size_t n = sequenceLength(input, i);
        // Only one byte is replaced and skipped, so a truncated E2 82 followed by ASCII becomes
        // two U+FFFD, one per byte.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(input.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view input) {
    for (std::size_t i = 0; i < input.size();) {
        // Eight ASCII bytes at a time: nearly the whole of a subscription.
        if (std::uint64_t word; i + 8 <= input.size()) {
            // memcpy avoids an unaligned load; the mask tests the top bit of all eight bytes at
            // once, and a set bit drops to the byte-wise checks for just one step.
            std::memcpy(&word, input.data() + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(input[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = sequenceLength(input, i);
        // This is the same strict check sanitizeUtf8 uses, so a text that passes here is returned
        // unchanged there.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool isWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
           c == 0xFEFF;
}

// Trusts the text: continuation bytes are not checked. C3 A9 gives ((0xC3 & 0x1F) << 6) | (0xA9 &
// 0x3F) = 0xE9, length 2.
std::size_t decodeAt(std::string_view s, std::size_t pos, char32_t &cp) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    const char32_t b0 = b(pos);
    // A lead byte with nothing after it is returned as its own value with length 1, so every
    // caller still advances.
    if (b0 < 0x80 || pos + 1 >= s.size()) {
        cp = b0;
        return 1;
    }
    if (b0 < 0xE0) {
        cp = ((b0 & 0x1F) << 6) | (b(pos + 1) & 0x3F);
        return 2;
    }
    if (b0 < 0xF0 && pos + 2 < s.size()) {
        cp = ((b0 & 0x0F) << 12) | ((b(pos + 1) & 0x3F) << 6) | (b(pos + 2) & 0x3F);
        return 3;
    }
    if (pos + 3 < s.size()) {
        cp = ((b0 & 0x07) << 18) | ((b(pos + 1) & 0x3F) << 12) | ((b(pos + 2) & 0x3F) << 6) | (b(pos + 3) & 0x3F);
        return 4;
    }
    // A three- or four-byte lead with too few bytes left also falls back to one byte.
    cp = b0;
    return 1;
}

// Inverse of decodeAt: U+00E9 gives 0xC0 | (0xE9 >> 6) = C3, then 0x80 | 0x29 = A9.
void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Returns a view into `text`, which must outlive it.
std::string_view trimView(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        char32_t cp;
        const std::size_t n = decodeAt(text, begin, cp);
        if (!isWhitespace(cp)) break;
        begin += n;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        char32_t cp;
        decodeAt(text, start, cp);
        if (!isWhitespace(cp)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t n = decodeAt(text, i, cp);
        appendUtf8(out, lowerCodePoint(cp));
        i += n;
    }
    return out;
}

std::string removeWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {  // ASCII, the whole of a subscription's base64
            // Drops space and 0x09..0x0D, the ASCII part of isWhitespace.
            if (c != ' ' && (c < 0x09 || c > 0x0D)) out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t n = decodeAt(text, i, cp);
        // Non-ASCII white space such as U+00A0 or U+FEFF is dropped; other code points are copied
        // as written.
        if (!isWhitespace(cp)) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += decodeAt(text, i, cp);
        // Code points from U+10000 up take a surrogate pair: "a" followed by U+1F600 counts 3.
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string_view utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        const std::size_t n = decodeAt(text, i, cp);
        const std::size_t width = cp >= 0x10000 ? 2 : 1;
        // With units = 2 on that same text the pair would make 3, so the prefix is just "a".
        if (used + width > units) break;
        used += width;
        i += n;
    }
    return text.substr(0, i);
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::vector<std::string> splitTrimmed(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // `<=` lets the text after the last separator, or an empty text, form a final piece; empty
    // pieces, as after a trailing separator, are then dropped.
    while (start <= text.size()) {
        // Separators are matched byte by byte, so only ASCII separators keep the cuts on
        // code-point boundaries.
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = trimView(text.substr(start, end - start));
        if (!piece.empty()) pieces.emplace_back(piece);
        start = end + 1;
    }
    return pieces;
}

}  // namespace share::text
