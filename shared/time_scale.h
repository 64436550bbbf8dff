#pragma once

#include <QtGlobal>
#include <chrono>

// Every delay, time-out and periodic timer of the client takes its duration
// through here, so tests can run the 3 s, 10 s, 15 s and 20 s paths in
// milliseconds. The factor is 1.0 in production; tests set it (or, in a build
// with TAVRINOR_ENV_OVERRIDES, the environment variable TAVRINOR_TIME_SCALE,
// read once at first use).
class TimeScale {
public:
    static double factor();
    static void setFactor(double factor);

    // Scaled duration in milliseconds (at least 1 ms for a positive input).
    static qint64 ms(qint64 milliseconds);
    static std::chrono::milliseconds scaled(std::chrono::milliseconds d) {
        return std::chrono::milliseconds(ms(d.count()));
    }
};
