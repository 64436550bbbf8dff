/*
 * Abstract source of the country list and content pages; both fetches are asynchronous and give a
 * Result. DirectoryRepositoryImpl forwards to one held through this interface.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "domain/entities/content_model.h"
#include "domain/entities/country_model.h"
#include "shared/result.h"

// Where the countries and content pages come from.
class DirectoryDataSource {
public:
    virtual ~DirectoryDataSource() = default;

    virtual QCoro::Task<Result<QList<CountryModel>>> fetchCountries() = 0;
    virtual QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString lang) = 0;
};
