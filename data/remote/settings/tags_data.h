#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One tag as the backend sends it; also nested in the proxy records.
struct TagsData {
    std::optional<QString> color{};  // the wire text of a TagsColor
    std::optional<QString> value{};
    std::optional<qint64> id{};

    TAVRINOR_RECORD(TagsData, color, value, id)
    TAVRINOR_JSON_KEYS(TagsData, "color", "value", "id")
};
