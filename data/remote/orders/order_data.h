#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

#include "shared/record.h"

// One element of the "/orders" array. Every field is optional; "received" is
// read (it must be a boolean) but not carried into the entity.
struct OrderData {
    std::optional<qint64> id{};
    std::optional<QString> createDate{};
    std::optional<qint64> ipType{};
    std::optional<qint64> ipVersion{};
    std::optional<QString> countryId{};
    std::optional<qint64> proxyCount{};
    std::optional<QString> earliestDateEnd{};
    std::optional<bool> received{};

    TAVRINOR_RECORD(OrderData, id, createDate, ipType, ipVersion, countryId, proxyCount, earliestDateEnd, received)

    // Throws JsonTypeError when a member has the wrong JSON type.
    static OrderData fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;
};
