#include "host/plugins/url_opener.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>

bool openUrlWithSystem(const char *utf8Url) {
    if (!utf8Url || !hasUrlScheme(utf8Url)) return false;
    const int length = static_cast<int>(std::strlen(utf8Url));
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Url, length, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring url(static_cast<std::size_t>(wideLength), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Url, length, url.data(), wideLength) != wideLength)
        return false;
    // ShellExecute reports success with a value above 32.
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
