#include "data/mock/directory_mock_data_source.h"

#include "data/mock/general_error_mocks.h"
#include "data/mock/mock_payload.h"
#include "data/remote/directory/country_data_mapper.h"

DirectoryMockDataSource::DirectoryMockDataSource(const nlohmann::ordered_json &payload)
    : m_countries(MockPayload::build(QStringLiteral("DirectoryDataSource"), [&] {
          GeneralErrorMocks::error500();
          return MockPayload::readDataList<CountryData>(payload, &CountryDataMapper::toModel);
      })) {}
