#pragma once

#include <QString>

#include "shared/record.h"

// One country of the directory; `code` is what proxies' countryId refers to.
struct CountryModel {
    QString code{};
    QString nameEn{};
    QString nameRu{};
    QString nameLocal{};
    QString flagUrl{};

    TAVRINOR_RECORD(CountryModel, code, nameEn, nameRu, nameLocal, flagUrl)
};
