#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "shared/record.h"

// The body of "/content": one optional text.
struct ContentData {
    std::optional<QString> content{};

    TAVRINOR_RECORD(ContentData, content)

    // Throws JsonTypeError when "content" is not a text.
    static ContentData fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;
};
