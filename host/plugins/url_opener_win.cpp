/*
 * Opens a link with the Windows shell's "open" verb, after a scheme check and a UTF-8 to UTF-16
 * conversion.
 */
#include "host/plugins/url_opener.h"

#include "host/win32/wide_text.h"
#include "host/win32/windows_api.h"
#include <shellapi.h>

bool openUrlWithSystem(const char *utf8Url) {
    if (!utf8Url || !hasUrlScheme(utf8Url)) return false;
    const std::optional<std::wstring> url = Utf8ToWide(utf8Url);
    // Text that cannot be converted is refused and never reaches the shell.
    if (!url) return false;
    // ShellExecute reports success with a value above 32.
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", url->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
