#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// The staff member who wrote a message.
struct MessageManagerData {
    std::optional<qint64> id{};
    std::optional<QString> name{};

    TAVRINOR_RECORD(MessageManagerData, id, name)
    TAVRINOR_JSON_KEYS(MessageManagerData, "id", "name")
};
