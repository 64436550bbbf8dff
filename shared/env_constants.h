#pragma once

#include "shared/flavor.h"

// The build flavor, seeded from the build-time FLAVOR text and switched at
// run time by the developer tools.
class EnvConstants {
public:
    static QString FLAVOR();                   // build-time text (BuildConfig::flavor())
    static QString APP_BASIC_AUTH_NAME();      // empty; never used in a request, never logged
    static QString APP_BASIC_AUTH_PASSWORD();  // empty; never used in a request, never logged

    // First read resolves FLAVOR; an unknown name throws std::invalid_argument.
    static Flavor flavor();
    static void setFlavor(Flavor flavor);
    // Forgets the resolved value so the next read resolves FLAVOR again (tests).
    static void resetForTesting();

    // One debug entry named "FLAVOR" with the flavor's text form.
    static void init();
};

class UrlConstants {
public:
    // Built anew on every read: production = primary then fallback, develop = one URL.
    static QStringList appApiBaseUrls();
    static QString appApiBaseUrl();
    static QString apiPath() { return QStringLiteral("/api/web/v1/1"); }
};
