/*
 * Converts UTF-16 text to UTF-8 and checks UTF-8, rejecting malformed input instead of repairing
 * it. The strict converter and the validator do the checking; the OrEmpty wrappers turn null or
 * rejected text into an empty string, so callers always get a string.
 */
#include "host/core/utf_conversion.h"

#include <cstdint>

namespace {

// Picks 1 to 4 bytes by range; surrogates never reach here, as the strict converter rejects them
// first. Example: U+00E9 gives 0xC3 0xA9.
void appendUtf8(std::string &out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> utf16ToUtf8Strict(std::u16string_view text) {
    std::string out;
    // Three bytes is the most one unit needs; a surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A low surrogate reached here has no high surrogate before it.
        if (isLowSurrogate(unit)) return std::nullopt;
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1])) return std::nullopt;
        const char16_t low = text[++i];
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
    }
    return out;
}

std::string utf16ToUtf8OrEmpty(const char16_t *text) {
    if (!text) return {};
    // Reads up to the first zero unit; a rejected text becomes "".
    return utf16ToUtf8Strict(std::u16string_view(text)).value_or(std::string());
}

bool isValidUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::uint8_t lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Only the second byte's range depends on the lead; every later byte just needs the
        // 10xxxxxx pattern.
        std::uint8_t secondMin = 0x80, secondMax = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) secondMin = 0xA0;  // overlong
            if (lead == 0xED) secondMax = 0x9F;  // UTF-16 surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) secondMin = 0x90;  // overlong
            if (lead == 0xF4) secondMax = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        // Checked before any continuation byte is read, so a sequence cut off at the end fails
        // without reading past the text.
        if (i + length > text.size()) return false;
        if (byte(i + 1) < secondMin || byte(i + 1) > secondMax) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string utf8OrEmpty(const char *text) {
    if (!text) return {};
    const std::string_view view(text);
    return isValidUtf8(view) ? std::string(view) : std::string();
}
