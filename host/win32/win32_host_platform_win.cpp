/*
 * Implements the host platform on Windows as thin calls into the Win32 and COM APIs. Only two
 * methods hold logic: finding the executable's folder, and the message loop, which runs until the
 * quit message and returns its exit code.
 */
#include "host/win32/win32_host_platform.h"

#include "host/win32/windows_api.h"
#include <objbase.h>

#include "host/win32/command_line.h"
#include "host/win32/debug_console.h"
#include "host/win32/host_window.h"
#include "host/win32/wide_text.h"

bool Win32HostPlatform::attachToParentConsole() { return AttachConsole(ATTACH_PARENT_PROCESS) != 0; }

bool Win32HostPlatform::debuggerPresent() { return IsDebuggerPresent() != 0; }

void Win32HostPlatform::openDebugConsole() { OpenDebugConsole(); }

void Win32HostPlatform::initializeCom() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

void Win32HostPlatform::uninitializeCom() { CoUninitialize(); }

std::string Win32HostPlatform::executableDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the path was cut off, so the buffer doubles
        // (260, 520, ...) and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut off: a longer path
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    // Keeps the folder without its trailing separator; a path with no separator gives "".
    path.resize(separator == std::wstring::npos ? 0 : separator);
    return WideToUtf8(path.c_str());
}

std::vector<std::string> Win32HostPlatform::commandLineUtf8() { return CommandLineUtf8(); }

std::unique_ptr<HostMainWindow> Win32HostPlatform::createMainWindow(const EngineProject &project) {
    return std::make_unique<HostWindow>(project, m_engines);
}

int Win32HostPlatform::runMessageLoop() {
    MSG message{};
    // GetMessage gives 0 for the quit message and -1 on an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Returns the code given to PostQuitMessage, or 1 when the loop ended on an error.
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}
