/*
 * Converts one country object to and from JSON with the same five keys both ways; toJson writes
 * them in this order, since ordered_json keeps insertion order.
 */
#include "data/remote/directory/country_data.h"

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/json_writers.h"

CountryData CountryData::fromJson(const nlohmann::ordered_json &object) {
    using JsonReaders::readText;
    return CountryData{
        .code = readText(object, "code"),
        .nameEn = readText(object, "name_en"),
        .nameRu = readText(object, "name_ru"),
        .nameLocal = readText(object, "name_local"),
        .flagUrl = readText(object, "flag_url"),
    };
}

nlohmann::ordered_json CountryData::toJson() const {
    using JsonWriters::value;
    return {{"code", value(code)},
            {"name_en", value(nameEn)},
            {"name_ru", value(nameRu)},
            {"name_local", value(nameLocal)},
            {"flag_url", value(flagUrl)}};
}
