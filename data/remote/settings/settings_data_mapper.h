#pragma once

#include "data/remote/settings/settings_data.h"
#include "domain/entities/settings_model.h"

class SettingsDataMapper {
public:
    // Each flag or false. The language is never carried over: the
    // application keeps its language elsewhere.
    static SettingsModel toModel(const SettingsData &data);
};
