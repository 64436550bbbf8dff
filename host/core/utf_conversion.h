#pragma once

#include <optional>
#include <string>
#include <string_view>

// Strict UTF-16 → UTF-8: a lone or reversed surrogate fails the whole text
// instead of being replaced, so a damaged argument can never turn into a
// different, valid one.
std::optional<std::string> utf16ToUtf8Strict(std::u16string_view text);

// The host's argument conversion: no text, an empty text or a text that fails
// the strict conversion all give "".
std::string utf16ToUtf8OrEmpty(const char16_t *text);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF, no cut-off sequence).
bool isValidUtf8(std::string_view text);

// A command-line argument as UTF-8: itself when well-formed, else "".
std::string utf8OrEmpty(const char *text);
