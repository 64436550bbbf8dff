#pragma once

#include <stdexcept>
#include <string>

#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

enum class AppOS { windows, linux };

// Assigning a write-once platform value a second time.
class AlreadyInitializedError : public std::logic_error {
public:
    explicit AlreadyInitializedError(const std::string &field)
        : std::logic_error("Field '" + field + "' has already been initialized.") {}
};

// The platform the application runs on, fixed once at start-up. Every
// phone-only branch of the application checks `isDesktop()`; on this build
// the form factor is always the desktop.
class AppPlatformConfig {
public:
    // Sets the operating system of this build and the desktop form factor.
    // Only the first call does anything.
    static void init();

    // Read before init(): std::logic_error.
    static AppOS os();
    static AppFormFactor formFactor();
    static bool isDesktop() { return formFactor() == AppFormFactor::desktop; }

    // Write-once: a second assignment throws AlreadyInitializedError naming
    // the field ("os", "formFactor").
    static void setOs(AppOS os);
    static void setFormFactor(AppFormFactor formFactor);

    static void resetForTesting();
};
