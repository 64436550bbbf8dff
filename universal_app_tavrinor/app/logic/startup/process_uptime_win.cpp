/*
 * Returns the milliseconds since the current process was created: the difference between the
 * process's creation time and the current system time, both FILETIME counts of 100 ns units, or
 * null when the process times cannot be read.
 */
#include "universal_app_tavrinor/app/logic/startup/process_uptime.h"

#include <windows.h>

std::optional<long long> millisecondsSinceProcessStart() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return std::nullopt;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const auto value = [](const FILETIME &t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | static_cast<long long>(t.dwLowDateTime);
    };
    return (value(now) - value(created)) / 10000;  // 100 ns units
}
