#pragma once

#include <nlohmann/json.hpp>

// Fixed payloads of the settings area in the backend's JSON shape, each
// parsed once on first use and never changed. The notification settings
// reach the user (the backend does not serve them); the rest feed the
// settings mock source.
class SettingsMockData {
public:
    // Twelve notification flags, all on, and the account's extra settings.
    static const nlohmann::ordered_json &successSettingsModel();
    static const nlohmann::ordered_json &successUserModel();
    // {"has_next", "page", "data": [...]} each.
    static const nlohmann::ordered_json &successTagsModel();
    static const nlohmann::ordered_json &successAccessIpModel();
    static const nlohmann::ordered_json &successFAQModel();
};
