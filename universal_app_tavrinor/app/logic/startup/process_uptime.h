#pragma once

#include <optional>

// Milliseconds since this process started (as the operating system counts
// it), or none where it cannot be told. Plain C++: the Windows version lives
// in process_uptime_win.cpp.
std::optional<long long> millisecondsSinceProcessStart();
