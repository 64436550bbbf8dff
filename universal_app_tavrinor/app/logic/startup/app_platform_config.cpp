/*
 * Holds the write-once platform values in one function-local State. init() sets the operating
 * system chosen at compile time and then the form factor; the getters throw until then.
 * resetForTesting() clears all three fields, so init() can run again.
 */
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"

#include <QtGlobal>
#include <optional>

namespace {
struct State {
    bool initialized = false;
    std::optional<AppOS> os;
    std::optional<AppFormFactor> formFactor;
};

// A function-local static is built on first use, whatever the static initialisation order.
State &state() {
    static State s;
    return s;
}

AppFormFactor detectFormFactor() {
    // The form factor is derived after the operating system, so init() must call setOs first.
    if (!state().os) throw std::logic_error("AppPlatformConfig: the operating system is not set");
    return AppFormFactor::desktop;
}
}  // namespace

void AppPlatformConfig::init() {
    if (state().initialized) return;
    // The flag is set before the setters run, so if a setter throws, init() still counts as done
    // and a later call returns at once.
    state().initialized = true;
#ifdef Q_OS_WIN
    setOs(AppOS::windows);
#else
    setOs(AppOS::linux);
#endif
    setFormFactor(detectFormFactor());
}

AppOS AppPlatformConfig::os() {
    if (!state().os) throw std::logic_error("AppPlatformConfig: 'os' read before init()");
    return *state().os;
}

AppFormFactor AppPlatformConfig::formFactor() {
    if (!state().formFactor) throw std::logic_error("AppPlatformConfig: 'formFactor' read before init()");
    return *state().formFactor;
}

void AppPlatformConfig::setOs(AppOS os) {
    if (state().os) throw AlreadyInitializedError("os");
    state().os = os;
}

void AppPlatformConfig::setFormFactor(AppFormFactor formFactor) {
    if (state().formFactor) throw AlreadyInitializedError("formFactor");
    state().formFactor = formFactor;
}

void AppPlatformConfig::resetForTesting() { state() = State{}; }
