#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One help entry: the question ("title") and the answer as HTML ("content").
struct FAQData {
    std::optional<QString> titleQustion{};
    std::optional<QString> titleAnswer{};
    std::optional<qint64> id{};

    TAVRINOR_RECORD(FAQData, titleQustion, titleAnswer, id)
    TAVRINOR_JSON_KEYS(FAQData, "title", "content", "id")
};
