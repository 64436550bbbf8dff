/*
 * Passes each recorded error to a test observer when one is set, and otherwise does nothing.
 */
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"

namespace {
FirebaseRuntime::Observer &observer() {
    static FirebaseRuntime::Observer instance;
    return instance;
}
}  // namespace

void FirebaseRuntime::recordError(const QString &error, const QString &stackTrace,
                                  const std::optional<QString> &reason) {
    // An empty std::function tests false, so with no observer the call returns at once.
    if (observer()) observer()(error, stackTrace, reason);
}

void FirebaseRuntime::setObserverForTesting(Observer newObserver) { observer() = std::move(newObserver); }
