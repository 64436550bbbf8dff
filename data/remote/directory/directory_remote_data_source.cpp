/*
 * Fetches countries and content through DirectoryApiService and turns each reply into a Result
 * with resultOf; the countries body is unpacked here, content by ContentDataMapper.
 */
#include "data/remote/directory/directory_remote_data_source.h"

#include "data/network/mappers/json_readers.h"
#include "data/network/result_of.h"
#include "data/remote/directory/content_data_mapper.h"
#include "data/remote/directory/country_data_mapper.h"

namespace {
QList<CountryModel> countriesOf(const nlohmann::ordered_json &body) {
    const auto &object = JsonReaders::requireObject(body, "body");
    const auto it = object.find("countries");
    // A missing "countries" key or a value that is not an array throws JsonTypeError.
    if (it == object.end() || !it->is_array()) throw JsonTypeError("\"countries\": expected a list");
    QList<CountryModel> countries;
    countries.reserve(static_cast<qsizetype>(it->size()));
    // Each element goes JSON → CountryData → CountryModel in array order; an empty array gives an
    // empty list.
    for (const auto &element : *it)
        countries.append(
            CountryDataMapper::toModel(CountryData::fromJson(JsonReaders::requireObject(element, "country"))));
    return countries;
}
}  // namespace

QCoro::Task<Result<QList<CountryModel>>> DirectoryRemoteDataSource::fetchCountries() {
    return resultOf(m_service->requestGetCountries(), countriesOf);
}

QCoro::Task<Result<ContentModel>> DirectoryRemoteDataSource::fetchContent(QString key, QString lang) {
    return resultOf(m_service->requestGetContent(std::move(key), std::move(lang)), &ContentDataMapper::toModel);
}
