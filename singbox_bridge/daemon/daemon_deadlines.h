#pragma once

#include <chrono>

// Deadlines of the daemon calls, already passed through TimeScale.
// The long-running commands get a generous bound and the quick ones a shorter
// one, so that a daemon that stops answering cannot hang the client forever; a
// passed deadline fails the call like any other gRPC failure
// (DEADLINE_EXCEEDED). The long-lived streams have none.
class DaemonDeadlines {
public:
    // Unscaled.
    static constexpr std::chrono::milliseconds kQuery{3'000};
    static constexpr std::chrono::milliseconds kCommand{60'000};
    static constexpr std::chrono::milliseconds kQuickCommand{15'000};

    static std::chrono::milliseconds getDaemonInfo();        // 3 s
    static std::chrono::milliseconds serviceStatusQuery();   // 3 s, the one-shot state query
    static std::chrono::milliseconds startService();         // 60 s
    static std::chrono::milliseconds stopService();          // 60 s
    static std::chrono::milliseconds checkConfig();          // 60 s
    static std::chrono::milliseconds selectOutbound();       // 15 s
    static std::chrono::milliseconds urlTest();              // 15 s
    static std::chrono::milliseconds closeAllConnections();  // 15 s
};
