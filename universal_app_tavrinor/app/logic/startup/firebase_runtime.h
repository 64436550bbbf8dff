#pragma once

#include <QString>
#include <functional>
#include <optional>

// The crash-report hook. Crash reporting is never available on this build:
// every call completes at once and nothing leaves the machine (the error
// guards have already logged the error locally).
class FirebaseRuntime {
public:
    static bool isCrashReportingAvailable() { return false; }

    static void recordError(const QString &error, const QString &stackTrace,
                            const std::optional<QString> &reason = std::nullopt);

    // Tests see every call through this observer (empty: none).
    using Observer =
        std::function<void(const QString &error, const QString &stackTrace, const std::optional<QString> &reason)>;
    static void setObserverForTesting(Observer observer);
};
