#pragma once

#include <optional>
#include <string>
#include <string_view>

// Strict UTF-16 → UTF-8 with the system's converter: no text, an empty text or
// one with an invalid character (a lone surrogate) gives "".
std::string WideToUtf8(const wchar_t *text);

// Strict UTF-8 → UTF-16 with the system's converter; none for malformed UTF-8.
std::optional<std::wstring> Utf8ToWide(std::string_view utf8);
