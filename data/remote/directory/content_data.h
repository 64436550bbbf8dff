#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// The body of "/content": one optional text.
struct ContentData {
    std::optional<QString> content{};

    TAVRINOR_RECORD(ContentData, content)
    TAVRINOR_JSON_KEYS(ContentData, "content")
};
