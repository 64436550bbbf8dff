#pragma once

// Windows only: starting a console program without a window and learning when
// it ended, without blocking the caller. Plain C++ and Win32, no Qt, so that
// the cross compiler checks it on every build machine.

#include <cstdint>
#include <functional>
#include <string>

struct HiddenProcessResult {
    bool started = false;
    std::uint32_t exitCode = 0;     // when started: the process's exit code
    std::uint32_t systemError = 0;  // when not started: the system error code
    std::string message;            // when not started: what failed (UTF-8)
};

using HiddenProcessDone = std::function<void(HiddenProcessResult)>;

// Starts Windows PowerShell from the system directory (never from the current
// directory or PATH) with `commandLine` as its complete command line (UTF-16,
// argument 0 included) and no window. `done` is called exactly once: on a
// thread of its own when the process ended, or before this returns when it
// could not be started.
void startHiddenPowerShell(const std::u16string &commandLine, HiddenProcessDone done);
