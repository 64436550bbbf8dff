#pragma once

#include <memory>

#include "data/remote/directory/directory_data_source.h"
#include "domain/repositories/directory_repository.h"

class DirectoryMockDataSource;

// The directory repository: every operation goes to the remote source. It is
// built with the mock source too (creating the mock is part of building the
// repository) but keeps no reference to it.
class DirectoryRepositoryImpl : public DirectoryRepository {
public:
    explicit DirectoryRepositoryImpl(std::shared_ptr<DirectoryDataSource> remote,
                                     const std::shared_ptr<DirectoryMockDataSource> &mock = nullptr);

    QCoro::Task<Result<QList<CountryModel>>> fetchCountries() override { return m_remote->fetchCountries(); }
    QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString language) override {
        return m_remote->fetchContent(std::move(key), std::move(language));
    }

private:
    std::shared_ptr<DirectoryDataSource> m_remote;
};
