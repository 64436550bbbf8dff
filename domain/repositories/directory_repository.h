/*
 * Declares the asynchronous directory lookups, each wrapped in a Result: the country list, and one
 * content page chosen by key and language.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "domain/entities/content_model.h"
#include "domain/entities/country_model.h"
#include "shared/result.h"

// Countries and content pages.
class DirectoryRepository {
public:
    virtual ~DirectoryRepository() = default;

    virtual QCoro::Task<Result<QList<CountryModel>>> fetchCountries() = 0;
    virtual QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString language) = 0;
};
