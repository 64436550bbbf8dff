/*
 * Passes debug settings and the server flavor through to AppPreferences. The flavor is stored as
 * its flavorName text. A read that matches a known flavor calls the optional reset callback, and
 * so does a write the store confirmed.
 */
#include "data/storage/repositories/debug_settings_repository_impl.h"

#include "data/storage/preference/app_preferences.h"

DebugSettingsRepositoryImpl::DebugSettingsRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                                         std::function<void()> resetApiBaseUrl)
    : m_preferences(std::move(preferences)), m_resetApiBaseUrl(std::move(resetApiBaseUrl)) {}

QCoro::Task<DebugSettingsModel> DebugSettingsRepositoryImpl::fetchDebugSettings() {
    return m_preferences->debugSettings();
}

QCoro::Task<void> DebugSettingsRepositoryImpl::updateDebugSettings(DebugSettingsModel settings) {
    return m_preferences->saveDebugSettings(std::move(settings));
}

std::optional<Flavor> DebugSettingsRepositoryImpl::fetchServerFlavor() {
    const auto stored = m_preferences->debugServerFlavor();
    if (!stored) return std::nullopt;
    // Only develop and production are recognised. A stored text matching neither reads as none and
    // leaves the base URL alone.
    for (const Flavor flavor : {Flavor::develop, Flavor::production}) {
        if (*stored != flavorName(flavor)) continue;
        if (m_resetApiBaseUrl) m_resetApiBaseUrl();
        return flavor;
    }
    return std::nullopt;
}

QCoro::Task<bool> DebugSettingsRepositoryImpl::updateServerFlavor(Flavor flavor) {
    // The shared members are copied to locals before the first co_await, so the coroutine holds
    // its own references while suspended instead of reaching them through this.
    auto preferences = m_preferences;
    auto reset = m_resetApiBaseUrl;
    const bool stored = co_await preferences->saveDebugServerFlavor(flavorName(flavor));
    // The reset runs only when the store confirmed the write. A failed write returns false and
    // leaves the base URL as it was.
    if (stored && reset) reset();
    co_return stored;
}
