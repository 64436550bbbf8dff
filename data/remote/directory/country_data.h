#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "shared/record.h"

// One element of the "countries" array of "/landing/countries"; every field
// is an optional text.
struct CountryData {
    std::optional<QString> code{};
    std::optional<QString> nameEn{};
    std::optional<QString> nameRu{};
    std::optional<QString> nameLocal{};
    std::optional<QString> flagUrl{};

    TAVRINOR_RECORD(CountryData, code, nameEn, nameRu, nameLocal, flagUrl)

    // Throws JsonTypeError when a member has the wrong JSON type.
    static CountryData fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;
};
