/*
 * Converts between UTF-8 and UTF-16 with the Windows converters, each in two passes: a size query,
 * then a conversion into a buffer of exactly that size. Invalid input gives "" in one direction
 * and nullopt in the other.
 */
#include "host/win32/wide_text.h"

#include <cwchar>

#include "host/win32/windows_api.h"

std::string WideToUtf8(const wchar_t *text) {
    if (!text) return {};
    // The length with the terminator; invalid characters fail the query.
    const int lengthWithTerminator =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // With the terminator counted, 1 means an empty text and 0 a failed query; both give "".
    if (lengthWithTerminator <= 1) return {};
    std::string utf8(static_cast<std::size_t>(lengthWithTerminator - 1), '\0');
    // The explicit length leaves the terminator out, so the buffer needs no room for it.
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(std::wcslen(text)),
                                            utf8.data(), lengthWithTerminator - 1, nullptr, nullptr);
    if (written == 0) return {};
    return utf8;
}

std::optional<std::wstring> Utf8ToWide(std::string_view utf8) {
    // An empty input counts as valid and never reaches the converter.
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length) != length)
        return std::nullopt;
    return wide;
}
