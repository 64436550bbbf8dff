#pragma once

#include <functional>
#include <memory>

#include "domain/repositories/debug_settings_repository.h"

class AppPreferences;

// Developer settings and the stored server flavor. Storing a flavor, and
// reading back a stored one, puts the API clients back on the first base URL
// of their list: `resetApiBaseUrl` is that step (the data-layer registration
// passes the base-URL switcher's resetToPrimary).
class DebugSettingsRepositoryImpl : public DebugSettingsRepository {
public:
    DebugSettingsRepositoryImpl(std::shared_ptr<AppPreferences> preferences, std::function<void()> resetApiBaseUrl);

    QCoro::Task<DebugSettingsModel> fetchDebugSettings() override;
    QCoro::Task<void> updateDebugSettings(DebugSettingsModel settings) override;
    std::optional<Flavor> fetchServerFlavor() override;
    QCoro::Task<bool> updateServerFlavor(Flavor flavor) override;

private:
    std::shared_ptr<AppPreferences> m_preferences;
    std::function<void()> m_resetApiBaseUrl;
};
