#include "universal_app_tavrinor/app/logic/startup/process_uptime.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// /proc/self/stat field 22 is the start time in clock ticks after boot;
// CLOCK_BOOTTIME counts from the same moment.
std::optional<long long> millisecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat;
    if (!std::getline(file, stat)) return std::nullopt;
    const auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && (fields >> field); ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const long long startMs = static_cast<long long>(startTicks) * 1000 / ticksPerSecond;
    return nowMs - startMs;
}
