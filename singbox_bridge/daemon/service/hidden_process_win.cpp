/*
 * Starts PowerShell from the system directory with no window and reports its end through a
 * callback. Startup failures are reported synchronously, as a result that carries the failing
 * step's name and the system's message in UTF-8. Once the process runs, a heap-held Waiter with
 * the process handle and the callback goes to a new thread. That thread blocks until the process
 * exits, closes the handle and calls the callback with the exit code.
 */
#include "singbox_bridge/daemon/service/hidden_process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Measures first, then converts; the lengths are explicit, so no terminator is written or counted.
std::string utf8(const std::wstring &text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string systemMessage(DWORD error) {
    wchar_t *buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return utf8(text);
}

HiddenProcessResult notStarted(const char *step, DWORD error) {
    HiddenProcessResult result;
    result.systemError = error;
    result.message = std::string(step) + ": " + systemMessage(error);
    return result;
}

std::wstring powerShellPath(DWORD *error) {
    std::vector<wchar_t> directory(MAX_PATH + 1);
    // A return at least as large as the buffer is the size needed, terminator included, so the
    // buffer grows once and the call is repeated.
    UINT length = GetSystemDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
    if (length >= directory.size()) {
        directory.resize(length + 1);
        length = GetSystemDirectoryW(directory.data(), static_cast<UINT>(directory.size()));
    }
    // Zero, or a second result that is still too large, counts as failure, with the code taken
    // from GetLastError.
    if (length == 0 || length >= directory.size()) {
        *error = GetLastError();
        return {};
    }
    return std::wstring(directory.data(), length) + L"\\WindowsPowerShell\\v1.0\\powershell.exe";
}

struct Waiter {
    HANDLE process;
    HiddenProcessDone done;
};

DWORD WINAPI waitForExit(LPVOID parameter) {
    std::unique_ptr<Waiter> waiter(static_cast<Waiter *>(parameter));
    HiddenProcessResult result;
    result.started = true;
    DWORD exitCode = 0;
    if (WaitForSingleObject(waiter->process, INFINITE) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(waiter->process, &exitCode)) {
        result.exitCode = exitCode;
    } else {
        // A failed wait or exit-code query still reports started, with exit code 0xFFFFFFFF.
        result.exitCode = static_cast<std::uint32_t>(-1);
    }
    CloseHandle(waiter->process);
    // The handle is closed before the callback runs; the Waiter, and the callback with it, is
    // freed when this function returns.
    waiter->done(std::move(result));
    return 0;
}

}  // namespace

void startHiddenPowerShell(const std::u16string &commandLine, HiddenProcessDone done) {
    DWORD error = 0;
    const std::wstring application = powerShellPath(&error);
    if (application.empty()) {
        done(notStarted("GetSystemDirectoryW", error));
        return;
    }

    // CreateProcessW may write into the command line buffer.
    std::wstring line(commandLine.begin(), commandLine.end());
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION info{};
    // Passing the full path as the application name keeps Windows from searching the current
    // directory or PATH; the command line still supplies argument 0. No handles are inherited.
    if (!CreateProcessW(application.c_str(), buffer.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &info)) {
        done(notStarted("CreateProcessW", GetLastError()));
        return;
    }
    // Only the process handle is waited on, so the thread handle is closed at once.
    CloseHandle(info.hThread);

    auto waiter = std::make_unique<Waiter>(Waiter{info.hProcess, std::move(done)});
    HANDLE thread = CreateThread(nullptr, 0, &waitForExit, waiter.get(), 0, nullptr);
    if (!thread) {
        // The process runs, but nobody could watch it: report that starting
        // failed rather than leave the caller waiting for ever.
        const DWORD threadError = GetLastError();
        CloseHandle(waiter->process);
        waiter->done(notStarted("CreateThread", threadError));
        return;
    }
    // Released only after the thread exists; on the failure path above, the unique_ptr still frees
    // the Waiter.
    waiter.release();  // owned by the thread now
    CloseHandle(thread);
}
