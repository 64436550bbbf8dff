#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One access IP as the backend sends it; also nested in the proxy records.
struct AccessIpData {
    std::optional<QString> value{};  // the address
    std::optional<QString> name{};
    std::optional<qint64> id{};

    TAVRINOR_RECORD(AccessIpData, value, name, id)
    TAVRINOR_JSON_KEYS(AccessIpData, "value", "name", "id")
};
