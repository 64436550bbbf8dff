#pragma once

#include <QList>
#include <nlohmann/json.hpp>

#include "data/mock/proxy_mock_data.h"
#include "domain/entities/country_model.h"

// Sample countries read from a fixed payload when the mock is created,
// without any network traffic; they never change. The directory repository's
// registration creates it beside the remote source, which serves every call.
class DirectoryMockDataSource {
public:
    // Reads the payload's "data" list with the country record reader and
    // mapper. A payload that does not read logs two error entries and the
    // failure is rethrown, so whatever needed the mock is not built.
    explicit DirectoryMockDataSource(const nlohmann::ordered_json &payload = ProxyMockData::successCountriesModel());

    const QList<CountryModel> &countries() const { return m_countries; }

private:
    QList<CountryModel> m_countries;
};
