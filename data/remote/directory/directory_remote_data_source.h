#pragma once

#include <memory>

#include "data/remote/directory/directory_api_service.h"
#include "data/remote/directory/directory_data_source.h"

// Countries and content pages from the backend.
class DirectoryRemoteDataSource : public DirectoryDataSource {
public:
    explicit DirectoryRemoteDataSource(std::shared_ptr<DirectoryApiService> service) : m_service(std::move(service)) {}

    // The "countries" array of the body, in order; any other shape: kind unknown.
    QCoro::Task<Result<QList<CountryModel>>> fetchCountries() override;
    QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString lang) override;

private:
    std::shared_ptr<DirectoryApiService> m_service;
};
