#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One element of the "countries" array of "/landing/countries"; every field
// is an optional text.
struct CountryData {
    std::optional<QString> code{};
    std::optional<QString> nameEn{};
    std::optional<QString> nameRu{};
    std::optional<QString> nameLocal{};
    std::optional<QString> flagUrl{};

    TAVRINOR_RECORD(CountryData, code, nameEn, nameRu, nameLocal, flagUrl)
    TAVRINOR_JSON_KEYS(CountryData, "code", "name_en", "name_ru", "name_local", "flag_url")
};
