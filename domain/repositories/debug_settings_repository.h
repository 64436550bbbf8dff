#pragma once

#include <QCoroTask>
#include <optional>

#include "domain/entities/debug_settings_model.h"
#include "shared/flavor.h"

// Developer settings and the stored server flavor. Failures are thrown.
class DebugSettingsRepository {
public:
    virtual ~DebugSettingsRepository() = default;

    virtual QCoro::Task<DebugSettingsModel> fetchDebugSettings() = 0;
    virtual QCoro::Task<void> updateDebugSettings(DebugSettingsModel settings) = 0;
    virtual std::optional<Flavor> fetchServerFlavor() = 0;  // synchronous
    virtual QCoro::Task<bool> updateServerFlavor(Flavor flavor) = 0;
};
