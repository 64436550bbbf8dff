/*
 * Holds the global time factor in one atomic created on first use. ms() multiplies each duration
 * by it and rounds the result.
 */
#include "shared/time_scale.h"

#include <QString>
#include <atomic>
#include <cmath>

#include "shared/build_config_defaults.h"

namespace {
std::atomic<double> &storage() {
    static std::atomic<double> value = [] {
#if TAVRINOR_ENV_OVERRIDES
        bool ok = false;
        const double env = qEnvironmentVariable("TAVRINOR_TIME_SCALE").toDouble(&ok);
        // An unparsable or non-positive value falls back to real time.
        return ok && env > 0 ? env : 1.0;
#else
        return 1.0;  // a Release build runs at real time whatever the environment says
#endif
    }();
    return value;
}
}  // namespace

double TimeScale::factor() { return storage().load(); }

void TimeScale::setFactor(double factor) { storage().store(factor > 0 ? factor : 1.0); }

qint64 TimeScale::ms(qint64 milliseconds) {
    if (milliseconds <= 0) return 0;
    const auto scaled = static_cast<qint64>(std::llround(static_cast<double>(milliseconds) * factor()));
    // Clamps to 1 so a positive delay never collapses to zero: 3000 ms at factor 0.0001 rounds to
    // 0 and becomes 1.
    return scaled < 1 ? 1 : scaled;
}
