#pragma once

#include "data/remote/directory/country_data.h"
#include "domain/entities/country_model.h"

// CountryData → CountryModel, each missing text as "".
class CountryDataMapper {
public:
    static CountryModel toModel(const CountryData &data);
};
