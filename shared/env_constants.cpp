/*
 * Resolves the build flavor from the build-time FLAVOR text on first read and keeps it in a
 * function-local static, which setFlavor overrides and resetForTesting clears. The API base URLs
 * are rebuilt from that flavor on every call, so they follow a run-time switch, and they throw
 * whenever the flavor cannot be resolved.
 */
#include "shared/env_constants.h"

#include <QStringList>
#include <stdexcept>

#include "shared/build_config.h"
#include "shared/log.h"

namespace {
// Empty until the first successful flavor() read or a setFlavor call.
std::optional<Flavor> &currentFlavor() {
    static std::optional<Flavor> flavor;
    return flavor;
}
}  // namespace

QString flavorName(Flavor flavor) {
    return flavor == Flavor::develop ? QStringLiteral("develop") : QStringLiteral("production");
}

std::optional<Flavor> flavorFromName(const QString &name) {
    if (name == QLatin1String("develop")) return Flavor::develop;
    if (name == QLatin1String("production")) return Flavor::production;
    return std::nullopt;
}

QString flavorText(Flavor flavor) { return QStringLiteral("Flavor.") + flavorName(flavor); }

QString EnvConstants::FLAVOR() { return BuildConfig::flavor(); }
QString EnvConstants::APP_BASIC_AUTH_NAME() { return {}; }
QString EnvConstants::APP_BASIC_AUTH_PASSWORD() { return {}; }

Flavor EnvConstants::flavor() {
    auto &current = currentFlavor();
    if (!current) {
        const auto parsed = flavorFromName(FLAVOR());
        // An unrecognised text throws and leaves the cache empty, so each later read retries and
        // throws again.
        if (!parsed) throw std::invalid_argument("FLAVOR names no Flavor value: " + FLAVOR().toStdString());
        current = parsed;
    }
    return *current;
}

void EnvConstants::setFlavor(Flavor flavor) { currentFlavor() = flavor; }

void EnvConstants::resetForTesting() { currentFlavor().reset(); }

void EnvConstants::init() { Log::d(flavorText(flavor()), QStringLiteral("FLAVOR")); }

QStringList UrlConstants::appApiBaseUrls() {
    const auto url = [](const QString &host) { return QStringLiteral("https://") + host + apiPath(); };
    // Production yields the primary host first, which is the one appApiBaseUrl returns; develop
    // yields a single URL.
    if (EnvConstants::flavor() == Flavor::production)
        return {url(BuildConfig::apiHostPrimary()), url(BuildConfig::apiHostFallback())};
    return {url(BuildConfig::apiHostDevelop())};
}

QString UrlConstants::appApiBaseUrl() { return appApiBaseUrls().first(); }
