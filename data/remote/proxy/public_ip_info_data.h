#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "shared/record.h"

// The answer of the IP-information service. Unlike the proxy records, its
// fields are never absent: a missing or null value decodes as "".
struct PublicIpInfoData {
    QString ip{};
    QString countryCode{};

    TAVRINOR_RECORD(PublicIpInfoData, ip, countryCode)

    // Throws JsonTypeError when "ip" or "country_code" is not a text.
    static PublicIpInfoData fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;
};
