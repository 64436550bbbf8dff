/*
 * Splits the process's command line by the shell's rules and converts the arguments after the
 * program path to UTF-8.
 */
#include "host/win32/command_line.h"

#include "host/core/entry_arguments.h"
#include "host/win32/wide_text.h"
#include "host/win32/windows_api.h"

#include <shellapi.h>

std::vector<std::string> CommandLineUtf8() {
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> arguments = entryArguments(argv, argc, WideToUtf8);
    // The array is freed once converted, and skipped when splitting failed.
    if (argv) LocalFree(argv);
    return arguments;
}
