#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 text helpers of the share-link import. Every text that reaches the
// import is valid UTF-8 (see sanitizeUtf8), and the helpers below keep it so:
// they cut only at ASCII delimiters or whole code points.
namespace share::text {

// Replaces every byte that does not start a well-formed UTF-8 sequence (and
// every overlong form, surrogate or value above U+10FFFF) with U+FFFD.
std::string sanitizeUtf8(std::string_view input);
bool isValidUtf8(std::string_view input);

// Unicode white space (the set that trimming removes), U+FEFF included.
bool isWhitespace(char32_t codePoint);

std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);
// Lower-cases ASCII letters and the upper-case letters of Latin-1, Greek and Cyrillic.
std::string lower(std::string_view text);
std::string removeWhitespace(std::string_view text);

// Length of the text in UTF-16 code units.
std::size_t utf16Length(std::string_view text);
// The longest prefix that fits in `units` UTF-16 code units without splitting a
// character (a surrogate pair is kept whole or left out whole).
std::string_view utf16Prefix(std::string_view text, std::size_t units);

bool contains(std::string_view text, std::string_view part);
// Splits at every character of `separators`; pieces are trimmed and empty ones dropped.
std::vector<std::string> splitTrimmed(std::string_view text, std::string_view separators);

// Decodes the code point at `pos` of a valid UTF-8 text; returns its byte length.
std::size_t decodeAt(std::string_view text, std::size_t pos, char32_t &codePoint);
void appendUtf8(std::string &out, char32_t codePoint);

}  // namespace share::text
