#include "host/win32/command_line.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "host/core/entry_arguments.h"

std::string WideToUtf8(const wchar_t *text) {
    if (!text) return {};
    // The length with the terminator; invalid characters fail the query.
    const int lengthWithTerminator =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (lengthWithTerminator <= 1) return {};
    std::string utf8(static_cast<std::size_t>(lengthWithTerminator - 1), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(std::wcslen(text)),
                                            utf8.data(), lengthWithTerminator - 1, nullptr, nullptr);
    if (written == 0) return {};
    return utf8;
}

std::vector<std::string> CommandLineUtf8() {
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> arguments = entryArguments(argv, argc, WideToUtf8);
    if (argv) LocalFree(argv);
    return arguments;
}
